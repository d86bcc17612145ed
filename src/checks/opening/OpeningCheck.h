#pragma once

#include "input/CalcError.h"
#include "sheet/SentSheet.h"

#include <QList>
#include <QString>

#include <cmath>
#include <exception>
#include <optional>

// What the three opening checks (daylight, ventilation, smoke exhaust) share:
// the layout and lines of their sheets, the verdict, the missing-data
// message and the error that names a field without knowing its caption.
namespace OpeningCheck {

// Where the lines of a sheet go: labels at X, values at X + V, row r at
// Y - r * P.
struct SheetLayout
{
    double X = 0, Y = 0, P = 0, V = 0;
    double labelX() const { return X; }
    double valueX() const { return X + V; }
    double row(int r) const { return Y - r * P; }
};

// Appends a sheet line; an empty text makes none, as the stock buffer
// takes it.
void addLine(QList<SheetLine> &lines, const QString &text, double x, double y);

// A formula as the sheet writes it: "*" shown as "X".
QString withX(QString formula);

// How the effective area must compare with the required one: fire-access
// windows must exceed 1/30 of the floor area, the other rules ask for at least
// their share.
enum class Comparison { AtLeast, Exceeds };
// Decided on the exact values, never on printed ones.
bool passes(double required, double effective, Comparison comparison = Comparison::AtLeast);
// "*NG" when the effective area falls short of the rule, else "*OK".
QString verdictText(double required, double effective, Comparison comparison = Comparison::AtLeast);
// "≧" or "＞".
QString sign(Comparison comparison);
// An area as a sheet or result label prints it: a required one rounded up,
// an effective one rounded down at the printed digits, so that neither
// figure hides a shortfall.
QString requiredFigure(double area, const char *spec = "%3.2f");
QString effectiveFigure(double area, const char *spec = "%3.2f");
// The heading line of a sheet: the check, the article it applies and its
// rule, "採光　建築基準法第28条第1項…　有効面積 ≧ 床面積×1/7".
QString heading(const QString &check, const QString &article, const QString &ratio, Comparison comparison);

// The message box of every opening check whose input is incomplete,
// naming the first field that is missing.
QString missingDataMessage(const QString &caption = QString());
// The daylight height H typed as 0: no coefficient can be worked out; says what to type.
QString zeroHeightMessage(const QString &caption);

// A calculation stopped by what one or two of its fields hold. The check
// names the fields by its own field enum; the tab's bindings put in the
// captions a person sees beside them.
template <typename Field> class FieldError : public std::exception
{
public:
    // The error of one field's number or formula, told as
    // CalcError::inField tells it.
    FieldError(Field field, CalcError error) : m_first(field), m_error(std::move(error)) { }
    // A message about the fields together: each "%1" in form stands for
    // 「A」, or 「A」と「B」 for two fields.
    FieldError(CalcError::Kind kind, QString form, Field first, std::optional<Field> second = std::nullopt)
        : m_first(first), m_second(second), m_error(kind, QString()), m_form(std::move(form))
    {
    }

    const char *what() const noexcept override { return "FieldError"; }

    // The error as a person reads it; captionOf(Field) gives a field's caption.
    template <typename CaptionOf> CalcError named(CaptionOf &&captionOf) const
    {
        if (m_form.isEmpty())
            return m_error.inField(captionOf(m_first));
        QString fields = QStringLiteral("「%1」").arg(captionOf(m_first));
        if (m_second)
            fields = QStringLiteral("「%1」と「%2」").arg(captionOf(m_first), captionOf(*m_second));
        return CalcError(m_error.kind(), m_form.arg(fields));
    }

private:
    Field m_first;
    std::optional<Field> m_second;
    CalcError m_error;
    QString m_form;
};

// v itself; a value beyond the Double range stops the calculation with a
// message naming the quantity and the fields it came from.
template <typename Field>
double finite(double v, const QString &quantity, Field first, std::optional<Field> second = std::nullopt)
{
    if (std::isfinite(v))
        return v;
    throw FieldError<Field>(CalcError::Kind::Overflow,
        QStringLiteral("%1から求めた") + quantity + QStringLiteral("が大きすぎて計算できません。\r\n%1の値を確認してください。"),
        first, second);
}

// f(), its CalcError told of field.
template <typename Field, typename F> auto inField(Field field, F &&f) -> decltype(f())
{
    try {
        return f();
    } catch (const CalcError &e) {
        throw FieldError<Field>(field, e);
    }
}

} // namespace OpeningCheck
