#pragma once

#include <QChar>
#include <QString>
#include <Qt>

// The key rules of the numeric edit field NumberEdit, without a widget.
//
// The widget keeps one NumberFilter holding its properties, asks it what to
// do with each event, and applies the answer. Nothing here touches a
// clipboard or a focus chain: the answer says what the widget must do.
//
//   keyPress(state, ch)   a typed character (QKeyEvent::text()); backspace
//                         is u'\b', Enter u'\r', Ctrl+letter the control
//                         character (Ctrl+A 0x01 selects all, Ctrl+C 0x03,
//                         Ctrl+V 0x16, Ctrl+X 0x18), so a number-only field
//                         drops keyboard paste. A character typed over a
//                         selection replaces it when the result keeps the limits.
//   keyDown(key)          a key pressed (Qt::Key).
//   keyUp(key, mods)      a key released; Ctrl+C / Ctrl+X act here.
//   enter(autoSelect)     the field receives the focus by keyboard or program.
//   click(state, entering, autoSelect)
//                         a mouse click into the field; entering: it brought the focus.

// The field's text and selection; with selLength 0, selStart is the caret.
struct NumberEditState
{
    QString text;
    int selStart = 0;
    int selLength = 0;
};

// What the widget does, in this order:
//   1. copySelection: put the selected text on the clipboard;
//   2. clearText:     empty the whole text (caret at 0);
//   3. caretToEnd:    caret after the last character, nothing selected;
//      selectAll:     select the whole text;
//   4. focusNext:     move the focus to the next control;
//   5. pass:          hand the event on to the base control unchanged
//                     (for keyPress: insert the character); false: swallow it.
struct NumberEditAction
{
    bool pass = true;
    bool clearText = false;
    bool caretToEnd = false;
    bool selectAll = false;
    bool copySelection = false;
    bool focusNext = false;
};

class NumberFilter
{
public:
    bool numberOnly() const { return m_numberOnly; }
    void setNumberOnly(bool on) { m_numberOnly = on; }
    bool dotEnabled() const { return m_dotEnabled; }
    void setDotEnabled(bool on) { m_dotEnabled = on; }
    bool minusEnabled() const { return m_minusEnabled; }
    void setMinusEnabled(bool on) { m_minusEnabled = on; }
    bool limitEnabled() const { return m_limitEnabled; }
    void setLimitEnabled(bool on) { m_limitEnabled = on; }
    bool enterFocusMove() const { return m_enterFocusMove; }
    void setEnterFocusMove(bool on) { m_enterFocusMove = on; }

    // Digits allowed before / after the point; a negative value is ignored.
    int limitInteger() const { return m_limitInteger; }
    void setLimitInteger(int digits);
    int limitDecimal() const { return m_limitDecimal; }
    void setLimitDecimal(int digits);

    // The base control's length limit; 0 means none. Only typed() uses it,
    // the widget's own maximum length does the same work there.
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int length) { m_maxLength = qMax(0, length); }

    NumberEditAction keyPress(const NumberEditState &state, QChar ch) const;
    NumberEditAction keyDown(int key) const;
    NumberEditAction keyUp(int key, Qt::KeyboardModifiers modifiers) const;
    NumberEditAction enter(bool autoSelect) const;
    NumberEditAction click(const NumberEditState &state, bool entering, bool autoSelect) const;

    // The field after typing ch, as keyPress and the base control together
    // leave it (insertion over the selection, backspace, maximum length).
    NumberEditState typed(const NumberEditState &state, QChar ch) const;
    // The field after pasting text: in a number field each character as if
    // typed, so the usual rules and limits hold and what they drop is dropped.
    NumberEditState pasted(const NumberEditState &state, const QString &text) const;

    // A full-width digit or point as a number field takes it: half-width.
    // Other characters stay.
    static QChar halfWidth(QChar ch);

private:
    bool m_enterFocusMove = false;
    bool m_numberOnly = false;
    bool m_dotEnabled = false;
    bool m_minusEnabled = false;
    bool m_limitEnabled = false;
    int m_limitInteger = 9;
    int m_limitDecimal = 3;
    int m_maxLength = 0;
};
