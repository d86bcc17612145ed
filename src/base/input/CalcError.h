#pragma once

#include <QString>

#include <exception>

// Raised by a handler's conversion or arithmetic step. The handler stops
// where it was; the frame (or the batch tool) shows the message and goes on.
class CalcError : public std::exception
{
public:
    enum class Kind { Conversion, DivisionByZero, InvalidOperation, Overflow, TooDeep, Unreadable, Other };

    // fieldForm is the message as one field's, its first "%1" standing for
    // the caption (quoted input later in it stays as typed); without one,
    // inField() puts the caption in front.
    CalcError(Kind kind, QString message, QString fieldForm = QString())
        : m_kind(kind), m_message(std::move(message)), m_fieldForm(std::move(fieldForm))
    {
    }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "CalcError"; }

    // The same error told of the field a person sees under this caption.
    CalcError inField(const QString &caption) const
    {
        if (m_fieldForm.isEmpty())
            return CalcError(m_kind, QStringLiteral("「%1」: ").arg(caption) + m_message);
        QString named = m_fieldForm;
        const qsizetype at = named.indexOf(QStringLiteral("%1"));
        if (at >= 0)
            named.replace(at, 2, caption);
        return CalcError(m_kind, named);
    }

private:
    Kind m_kind;
    QString m_message;
    QString m_fieldForm;
};

// Runs f; a CalcError from it comes out naming the field.
template <typename F> auto inField(const QString &caption, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const CalcError &e) {
        throw e.inField(caption);
    }
}
