#pragma once

#include <QString>

#include <exception>

// Raised by a handler's conversion or arithmetic step. The handler stops
// where it was; the frame (or the batch tool) shows the message and goes on.
class CalcError : public std::exception
{
public:
    enum class Kind { Conversion, DivisionByZero, InvalidOperation, Overflow, TooDeep, Other };

    CalcError(Kind kind, QString message) : m_kind(kind), m_message(std::move(message)) { }

    Kind kind() const { return m_kind; }
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return "CalcError"; }

private:
    Kind m_kind;
    QString m_message;
};
