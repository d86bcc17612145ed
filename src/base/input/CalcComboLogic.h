#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The calculating combo box CalcComboBox without a widget: its text, items,
// selection, value Anser and the Enter counter, changed by the box's events.
//
// The widget keeps one CalcComboLogic, mirrors the user's edits into it
// (setText) and after each call copies text(), items(), itemIndex(),
// the selection and maxLength() back onto the QComboBox:
//
//   keyPress(ch)   a typed character (Ctrl+letter as its control character;
//                  Ctrl+A 0x01 selects the whole text); false: swallow it.
//   keyUp(key)     a released key (Qt::Key); Enter evaluates the text.
//   enter()        the box receives the focus (then raise the enter event
//                  first, as the base box does, before calling this).
//   click()        a click; also after a choice from the list, before select().
//   change()       after the user edited the text; true: raise the change event.
//   select(i)      item i was chosen from the list (its text already set and
//                  click() already called).
//   pushTextToList()     put the current text at the top of the list.
//
// keyUp, enter and click evaluate the text with CalcText and let its
// CalcError through (also for a text it cannot read whole); the event stops
// there and the state stays as it was. enter and click leave an empty text
// alone.
class CalcComboLogic
{
public:
    // A selection of this length selects the whole text.
    static constexpr int kSelectAll = 250;
    static constexpr int kMaxItems = 15;

    bool minusAllowed() const { return m_minusAllowed; }
    void setMinusAllowed(bool on) { m_minusAllowed = on; }
    bool integerOnly() const { return m_integerOnly; }
    void setIntegerOnly(bool on) { m_integerOnly = on; }
    bool evaluateOnEnter() const { return m_evaluateOnEnter; }
    void setEvaluateOnEnter(bool on) { m_evaluateOnEnter = on; }
    bool zeroRefused() const { return m_zeroRefused; }
    void setZeroRefused(bool on) { m_zeroRefused = on; }

    const QString &text() const { return m_text; }
    void setText(const QString &text) { m_text = text; }
    const QStringList &items() const { return m_items; }
    void setItems(const QStringList &items) { m_items = items; }
    // The chosen item, -1 for none.
    int itemIndex() const { return m_itemIndex; }
    void setItemIndex(int index) { m_itemIndex = index; }

    int selStart() const { return m_selStart; }
    int selLength() const { return m_selLength; }
    void setSelection(int start, int length);
    // 0 means no limit; entering the box sets 250.
    int maxLength() const { return m_maxLength; }

    double value() const { return m_value; }
    void setValue(double value) { m_value = value; }
    int enterCount() const { return m_enterCount; }

    bool keyPress(QChar ch);
    void keyUp(int key);
    void enter();
    void click();
    bool change();
    void select(int index);
    void pushTextToList();

    // The value of a text as the box reads it: a number, or 0.
    static double valueOf(const QString &text);

private:
    void selectAll();

    bool m_minusAllowed = false;
    bool m_integerOnly = false;
    bool m_evaluateOnEnter = false;
    bool m_zeroRefused = false;
    QString m_text;
    QStringList m_items;
    int m_itemIndex = -1;
    int m_selStart = 0;
    int m_selLength = 0;
    int m_maxLength = 0;
    int m_enterCount = 0;
    double m_value = 0;
};
