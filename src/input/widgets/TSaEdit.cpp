#include "input/widgets/TSaEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>

TSaEdit::TSaEdit(QWidget *parent) : QLineEdit(parent) {}

void TSaEdit::setNumberOnly(bool on)
{
    m_numberOnly = on;
    // Numbers are typed directly; an input method would bypass the filter.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    setInputMethodHints(on ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
}

void TSaEdit::setLimitInteger(int digits)
{
    if (digits >= 0)
        m_limitInteger = digits;
}

void TSaEdit::setLimitDecimal(int digits)
{
    if (digits >= 0)
        m_limitDecimal = digits;
}

void TSaEdit::caretToEnd()
{
    deselect();
    setCursorPosition(text().size());
}

void TSaEdit::keyPressEvent(QKeyEvent *event)
{
    QLineEdit::keyPressEvent(event);
}

void TSaEdit::keyReleaseEvent(QKeyEvent *event)
{
    QLineEdit::keyReleaseEvent(event);
}

void TSaEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
}

void TSaEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
}
