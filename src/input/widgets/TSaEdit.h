#pragma once

#include <QLineEdit>

// The number field of the check frames: a line edit that, with NumberOnly,
// lets only a well-formed decimal number be typed. The character rules live
// in SaEditFilter; this class only applies them to key events.
class TSaEdit : public QLineEdit
{
    Q_OBJECT
    Q_PROPERTY(bool EnterFocusMove READ enterFocusMove WRITE setEnterFocusMove)
    Q_PROPERTY(bool NumberOnly READ numberOnly WRITE setNumberOnly)
    Q_PROPERTY(bool DotEnabled READ dotEnabled WRITE setDotEnabled)
    Q_PROPERTY(bool MinusEnabled READ minusEnabled WRITE setMinusEnabled)
    Q_PROPERTY(bool LimitEnabled READ limitEnabled WRITE setLimitEnabled)
    Q_PROPERTY(int LimitInteger READ limitInteger WRITE setLimitInteger)
    Q_PROPERTY(int LimitDecimal READ limitDecimal WRITE setLimitDecimal)
    Q_PROPERTY(bool AutoSelect READ autoSelect WRITE setAutoSelect)

public:
    explicit TSaEdit(QWidget *parent = nullptr);

    bool enterFocusMove() const { return m_enterFocusMove; }
    bool numberOnly() const { return m_numberOnly; }
    bool dotEnabled() const { return m_dotEnabled; }
    bool minusEnabled() const { return m_minusEnabled; }
    bool limitEnabled() const { return m_limitEnabled; }
    int limitInteger() const { return m_limitInteger; }
    int limitDecimal() const { return m_limitDecimal; }
    bool autoSelect() const { return m_autoSelect; }

    void setEnterFocusMove(bool on) { m_enterFocusMove = on; }
    void setNumberOnly(bool on);
    void setDotEnabled(bool on) { m_dotEnabled = on; }
    void setMinusEnabled(bool on) { m_minusEnabled = on; }
    void setLimitEnabled(bool on) { m_limitEnabled = on; }
    // Negative limits are ignored: the previous value stays.
    void setLimitInteger(int digits);
    void setLimitDecimal(int digits);
    void setAutoSelect(bool on) { m_autoSelect = on; }

signals:
    // A left click into the field, after the caret rule has been applied.
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void caretToEnd();

    bool m_enterFocusMove = false;
    bool m_numberOnly = false;
    bool m_dotEnabled = false;
    bool m_minusEnabled = false;
    bool m_limitEnabled = false;
    int m_limitInteger = 9;
    int m_limitDecimal = 3;
    bool m_autoSelect = true;
};
