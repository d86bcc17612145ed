#pragma once

#include "input/ComboCalcLogic.h"

#include <QComboBox>

#include <functional>

// An editable combo box for one number: a typed value or small expression
// is evaluated on Enter, on a choice and on entering the box, and the typed
// values form a most-recently-used list at the top. The evaluation and the
// list rules live in ComboCalcLogic; this class applies them to events.
// An arithmetic error (1/0) is shown by the error display and the box goes on.
class TComboCalc : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool Mainasu READ mainasu WRITE setMainasu)
    Q_PROPERTY(bool seisu READ seisu WRITE setSeisu)
    Q_PROPERTY(bool Wenter READ wenter WRITE setWenter)
    Q_PROPERTY(bool zerokyohi READ zerokyohi WRITE setZerokyohi)

public:
    explicit TComboCalc(QWidget *parent = nullptr);

    bool mainasu() const { return m_logic.mainasu(); }
    bool seisu() const { return m_logic.seisu(); }
    bool wenter() const { return m_logic.wenter(); }
    bool zerokyohi() const { return m_logic.zerokyohi(); }
    void setMainasu(bool on) { m_logic.setMainasu(on); }
    void setSeisu(bool on) { m_logic.setSeisu(on); }
    void setWenter(bool on) { m_logic.setWenter(on); }
    void setZerokyohi(bool on) { m_logic.setZerokyohi(on); }

    // The current numeric value of the box (Anser).
    double anser() const { return m_logic.anser(); }
    void setAnser(double value) { m_logic.setAnser(value); }

    // Puts the current text at the top of the list (at most 15 entries).
    void Atai_Set();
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

    ComboCalcLogic m_logic;
    int m_pushing = 0;
    bool m_clickEntering = false; // a mouse press brought the focus
};
