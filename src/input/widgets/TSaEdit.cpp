#include "input/widgets/TSaEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>

TSaEdit::TSaEdit(QWidget *parent) : QLineEdit(parent) { }

void TSaEdit::setNumberOnly(bool on)
{
    m_filter.setNumberOnly(on);
    // Numbers are typed directly; an input method would bypass the filter.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    setInputMethodHints(on ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
}

SaEditState TSaEdit::state() const
{
    SaEditState s;
    s.text = text();
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        s.selStart = cursorPosition();
    }
    return s;
}

bool TSaEdit::apply(const SaEditAction &action)
{
    if (action.copySelection && hasSelectedText())
        copy();
    // A read-only field shows a result; no key may wipe it.
    if (action.clearText && !isReadOnly() && !text().isEmpty()) {
        // As an edit of the person's (textEdited is raised), not a reset.
        selectAll();
        del();
    }
    if (action.caretToEnd) {
        deselect();
        setCursorPosition(int(text().size()));
    }
    if (action.selectAll)
        selectAll();
    if (action.focusNext)
        focusNextPrevChild(true);
    return action.pass;
}

void TSaEdit::keyPressEvent(QKeyEvent *event)
{
    if (!apply(m_filter.keyDown(event->key()))) {
        event->accept();
        return;
    }
    if (numberOnly()) {
        // The character filter drops Ctrl+V; Shift+Insert must not get round it.
        if (event->matches(QKeySequence::Paste)) {
            event->accept();
            return;
        }
        QChar ch;
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            ch = QChar(u'\r');
        else if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
            ch = QChar(char16_t(key - Qt::Key_A + 1)); // the control character Ctrl+letter types
        else if (!event->text().isEmpty())
            ch = event->text().at(0);
        if (!ch.isNull() && !apply(m_filter.keyPress(state(), ch))) {
            event->accept();
            return;
        }
    } else if (enterFocusMove() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        if (!apply(m_filter.keyPress(state(), QChar(u'\r')))) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TSaEdit::keyReleaseEvent(QKeyEvent *event)
{
    apply(m_filter.keyUp(event->key(), event->modifiers()));
    QLineEdit::keyReleaseEvent(event);
}

void TSaEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    // Entering by keyboard or by program selects all; a click does so when
    // it is released, and coming back to the window or from a popup is no entry.
    const Qt::FocusReason reason = event->reason();
    m_clickEntering = reason == Qt::MouseFocusReason;
    if (reason == Qt::MouseFocusReason || reason == Qt::ActiveWindowFocusReason
        || reason == Qt::PopupFocusReason)
        return;
    if (!m_autoSelect)
        deselect(); // the base control selects on Tab by itself
    apply(m_filter.enter(m_autoSelect));
}

void TSaEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const bool entering = m_clickEntering;
    m_clickEntering = false;
    // The release that ends a double click keeps the word it selected.
    if (m_afterDoubleClick) {
        m_afterDoubleClick = false;
        return;
    }
    apply(m_filter.click(state(), entering, m_autoSelect));
    emit clicked();
}

void TSaEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    m_afterDoubleClick = event->button() == Qt::LeftButton;
}
