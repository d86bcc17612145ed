#pragma once

#include "input/CalcComboLogic.h"

#include <QComboBox>

#include <functional>

// An editable combo box for one number: a typed value or small expression
// is evaluated on Enter, on a choice and on entering the box, and the typed
// values form a most-recently-used list at the top. The evaluation and the
// list rules live in CalcComboLogic; this class applies them to events.
// An arithmetic error (1/0) is shown by the error display and the box goes on.
class CalcComboBox : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool minusAllowed READ minusAllowed WRITE setMinusAllowed)
    Q_PROPERTY(bool integerOnly READ integerOnly WRITE setIntegerOnly)
    Q_PROPERTY(bool evaluateOnEnter READ evaluateOnEnter WRITE setEvaluateOnEnter)
    Q_PROPERTY(bool zeroRefused READ zeroRefused WRITE setZeroRefused)

public:
    explicit CalcComboBox(QWidget *parent = nullptr);

    bool minusAllowed() const { return m_logic.minusAllowed(); }
    bool integerOnly() const { return m_logic.integerOnly(); }
    bool evaluateOnEnter() const { return m_logic.evaluateOnEnter(); }
    bool zeroRefused() const { return m_logic.zeroRefused(); }
    void setMinusAllowed(bool on) { m_logic.setMinusAllowed(on); }
    void setIntegerOnly(bool on) { m_logic.setIntegerOnly(on); }
    void setEvaluateOnEnter(bool on) { m_logic.setEvaluateOnEnter(on); }
    void setZeroRefused(bool on) { m_logic.setZeroRefused(on); }

    // The current numeric value of the box (Anser).
    double value() const { return m_logic.value(); }
    void setValue(double value) { m_logic.setValue(value); }

    // Puts the current text at the top of the list (at most 15 entries).
    void pushTextToList();
    // What a released Enter key does: evaluate, show, remember. False when
    // the evaluation failed (the error has been shown).
    bool evaluateEnter();

signals:
    // After the text was evaluated on entering the box or on a choice.
    void clicked();
    // A plain number was typed (no operator, sign or point in the text).
    void changed();
    // An item was chosen from the list and moved to the top.
    void selected();
    // A key was released, after the box's own handling of it.
    void keyReleased(int key, Qt::KeyboardModifiers modifiers);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void showPopup() override;

protected:
private:
    void pull();
    void push();
    // Runs one step of the logic on the current state and shows the result;
    // false when it raised an arithmetic error.
    bool run(const std::function<void()> &step);
    void onActivated(int index);
    void onTextEdited();

    CalcComboLogic m_logic;
    int m_pushing = 0;
    bool m_clickEntering = false; // a mouse press brought the focus
};
