#pragma once

#include <QComboBox>

// An editable combo box for one number: a typed value or small expression
// is evaluated on Enter, on a click and on entering the box, and the typed
// values form a most-recently-used list at the top. The evaluation and the
// list rules live in ComboCalcLogic; this class applies them to events.
class TComboCalc : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(bool Mainasu READ mainasu WRITE setMainasu)
    Q_PROPERTY(bool seisu READ seisu WRITE setSeisu)
    Q_PROPERTY(bool Wenter READ wenter WRITE setWenter)
    Q_PROPERTY(bool zerokyohi READ zerokyohi WRITE setZerokyohi)

public:
    explicit TComboCalc(QWidget *parent = nullptr);

    bool mainasu() const { return m_mainasu; }
    bool seisu() const { return m_seisu; }
    bool wenter() const { return m_wenter; }
    bool zerokyohi() const { return m_zerokyohi; }
    void setMainasu(bool on) { m_mainasu = on; }
    void setSeisu(bool on) { m_seisu = on; }
    void setWenter(bool on) { m_wenter = on; }
    void setZerokyohi(bool on) { m_zerokyohi = on; }

    // The current numeric value of the box.
    double anser() const { return m_anser; }
    void setAnser(double value) { m_anser = value; }

    // Puts the current text at the top of the list (at most 15 entries).
    void Atai_Set();
    // What a released Enter key does: evaluate, show, remember.
    void evaluateEnter();

signals:
    // After the text was evaluated on a click, on entering or on a choice.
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

private:
    bool m_mainasu = false;
    bool m_seisu = false;
    bool m_wenter = false;
    bool m_zerokyohi = false;
    int m_enterKai = 0;
    double m_anser = 0;
};
