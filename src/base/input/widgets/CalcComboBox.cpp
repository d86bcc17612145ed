#include "input/widgets/CalcComboBox.h"

#include "form/widgets/DialogPort.h"
#include "input/CalcError.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalBlocker>

CalcComboBox::CalcComboBox(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    // The box keeps its own list of recent values; inline completion would
    // turn a typed "2" into "20".
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    connect(this, &QComboBox::activated, this, &CalcComboBox::onActivated);
    connect(lineEdit(), &QLineEdit::textEdited, this, &CalcComboBox::onTextEdited);
    lineEdit()->installEventFilter(this);
}

bool CalcComboBox::eventFilter(QObject *watched, QEvent *event)
{
    // The press that brought the focus has put the caret where it fell; its
    // release gives back the selection the box made on entry, as Tab leaves it.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonRelease && m_clickEntering) {
        m_clickEntering = false;
        QLineEdit *edit = lineEdit();
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton && !edit->hasSelectedText()
            && m_logic.selLength() > 0)
            edit->setSelection(m_logic.selStart(), m_logic.selLength());
    }
    return QComboBox::eventFilter(watched, event);
}

void CalcComboBox::focusOutEvent(QFocusEvent *event)
{
    m_clickEntering = false;
    QComboBox::focusOutEvent(event);
}

void CalcComboBox::showPopup()
{
    m_clickEntering = false;
    QComboBox::showPopup();
}

void CalcComboBox::pull()
{
    m_logic.setText(currentText());
    QStringList items;
    items.reserve(count());
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    m_logic.setItems(items);
    m_logic.setItemIndex(currentIndex());
    const QLineEdit *edit = lineEdit();
    if (edit->hasSelectedText())
        m_logic.setSelection(edit->selectionStart(), int(edit->selectedText().size()));
    else
        m_logic.setSelection(edit->cursorPosition(), 0);
}

void CalcComboBox::push()
{
    ++m_pushing;
    const QString textBefore = currentText();
    const int indexBefore = currentIndex();
    {
        // Rebuilding the list empties the box for a moment; whoever listens
        // hears only the outcome, once.
        const QSignalBlocker block(this);
        const QStringList &items = m_logic.items();
        bool same = items.size() == count();
        for (int i = 0; same && i < count(); ++i)
            same = itemText(i) == items.at(i);
        if (!same) {
            clear();
            addItems(items);
        }
        const int index = m_logic.itemIndex();
        if (index != currentIndex() && index < count())
            setCurrentIndex(index);
        if (currentText() != m_logic.text())
            setEditText(m_logic.text());
    }
    if (currentIndex() != indexBefore)
        emit currentIndexChanged(currentIndex());
    if (currentText() != textBefore) {
        emit editTextChanged(currentText());
        emit currentTextChanged(currentText());
    }
    QLineEdit *edit = lineEdit();
    edit->setMaxLength(m_logic.maxLength() > 0 ? m_logic.maxLength() : 32767);
    if (m_logic.selLength() > 0)
        edit->setSelection(m_logic.selStart(), m_logic.selLength());
    else
        edit->setCursorPosition(m_logic.selStart());
    --m_pushing;
}

bool CalcComboBox::run(const std::function<void()> &step)
{
    pull();
    try {
        step();
    } catch (const CalcError &e) {
        const QString caption = accessibleName();
        dialogs().error(this, caption.isEmpty() ? e.message() : e.inField(caption).message());
        return false;
    }
    push();
    return true;
}

void CalcComboBox::pushTextToList()
{
    run([this] { m_logic.pushTextToList(); });
}

bool CalcComboBox::evaluateEnter()
{
    return run([this] { m_logic.keyUp(Qt::Key_Return); });
}

void CalcComboBox::keyPressEvent(QKeyEvent *event)
{
    QChar ch;
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        ch = QChar(u'\r');
    else if ((event->modifiers() & Qt::ControlModifier) && key >= Qt::Key_A && key <= Qt::Key_Z)
        ch = QChar(char16_t(key - Qt::Key_A + 1)); // the control character Ctrl+letter types
    // X11 gives Delete the text "\x7f", but Delete types no character.
    else if (key != Qt::Key_Delete && !event->text().isEmpty())
        ch = event->text().at(0);
    m_clickEntering = false;
    // Enter is swallowed here too: the box evaluates on its release instead.
    if (!ch.isNull()) {
        pull();
        if (!m_logic.keyPress(ch)) {
            push(); // a key may have changed the selection (Ctrl+A)
            event->accept();
            return;
        }
    }
    QComboBox::keyPressEvent(event);
}

void CalcComboBox::keyReleaseEvent(QKeyEvent *event)
{
    // A held key repeats its press only, as one release ends it.
    if (!event->isAutoRepeat()) {
        const int key = event->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            evaluateEnter();
        else
            m_logic.keyUp(key); // any other key starts the Enter count afresh
    }
    QComboBox::keyReleaseEvent(event);
    if (!event->isAutoRepeat())
        emit keyReleased(event->key(), event->modifiers());
}

void CalcComboBox::focusInEvent(QFocusEvent *event)
{
    QComboBox::focusInEvent(event);
    // Coming back to the window or from the drop-down list is no entry.
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    m_clickEntering = reason == Qt::MouseFocusReason;
    if (run([this] { m_logic.enter(); }))
        emit clicked();
}

void CalcComboBox::onActivated(int index)
{
    if (m_pushing)
        return;
    // The list has set the text to the item: evaluate it, then move it up.
    if (!run([this] { m_logic.click(); }))
        return;
    emit clicked();
    if (!run([this, index] { m_logic.select(index); }))
        return;
    emit selected();
}

void CalcComboBox::onTextEdited()
{
    if (m_pushing)
        return;
    pull();
    if (m_logic.change())
        emit changed();
}
