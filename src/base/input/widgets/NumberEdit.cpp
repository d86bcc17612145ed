#include "input/widgets/NumberEdit.h"

#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>

#include <memory>

NumberEdit::NumberEdit(QWidget *parent) : QLineEdit(parent) { }

void NumberEdit::setNumberOnly(bool on)
{
    m_filter.setNumberOnly(on);
    // Numbers are typed directly; an input method would bypass the filter.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
    setInputMethodHints(on ? Qt::ImhFormattedNumbersOnly : Qt::ImhNone);
    // A dropped text would pass round the rules; pasting goes through them.
    setAcceptDrops(!on);
}

void NumberEdit::pasteNumber(QClipboard::Mode mode)
{
    if (isReadOnly())
        return;
    const NumberEditState s = m_filter.pasted(state(), QGuiApplication::clipboard()->text(mode));
    if (s.text == text())
        return;
    // As an edit of the person's (textEdited is raised, one undo step).
    selectAll();
    insert(s.text);
    setCursorPosition(s.selStart);
}

void NumberEdit::contextMenuEvent(QContextMenuEvent *event)
{
    if (!numberOnly()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The standard menu's paste item is the one that shows the paste shortcut.
    const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *paste : menu->actions()) {
        if (paste->objectName() != u"edit-paste" && !paste->text().endsWith(key))
            continue;
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, [this] { pasteNumber(QClipboard::Clipboard); });
    }
    menu->exec(event->globalPos());
    event->accept();
}

NumberEditState NumberEdit::state() const
{
    NumberEditState s;
    s.text = text();
    if (hasSelectedText()) {
        s.selStart = selectionStart();
        s.selLength = int(selectedText().size());
    } else {
        s.selStart = cursorPosition();
    }
    return s;
}

bool NumberEdit::apply(const NumberEditAction &action)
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

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    if (!apply(m_filter.keyDown(event->key()))) {
        event->accept();
        return;
    }
    if (numberOnly()) {
        // Ctrl+V and Shift+Insert paste by the typing rules, never round them.
        if (event->matches(QKeySequence::Paste)) {
            pasteNumber(QClipboard::Clipboard);
            event->accept();
            return;
        }
        QChar ch;
        const int key = event->key();
        // Esc is no character: it goes on to the dialog or window, which closes.
        if (key == Qt::Key_Escape) {
            event->ignore();
            return;
        }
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
        // A full-width digit or point that passed goes in half-width.
        if (!ch.isNull() && NumberFilter::halfWidth(ch) != ch) {
            insert(QString(NumberFilter::halfWidth(ch)));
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

void NumberEdit::keyReleaseEvent(QKeyEvent *event)
{
    apply(m_filter.keyUp(event->key(), event->modifiers()));
    QLineEdit::keyReleaseEvent(event);
}

void NumberEdit::focusInEvent(QFocusEvent *event)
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

void NumberEdit::mouseReleaseEvent(QMouseEvent *event)
{
    // The selection paste of the middle button follows the typing rules too.
    if (numberOnly() && event->button() == Qt::MiddleButton
        && QGuiApplication::clipboard()->supportsSelection()) {
        pasteNumber(QClipboard::Selection);
        event->accept();
        return;
    }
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

void NumberEdit::mouseDoubleClickEvent(QMouseEvent *event)
{
    QLineEdit::mouseDoubleClickEvent(event);
    m_afterDoubleClick = event->button() == Qt::LeftButton;
}
