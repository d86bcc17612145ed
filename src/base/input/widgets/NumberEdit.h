#pragma once

#include "input/NumberFilter.h"

#include <QClipboard>
#include <QLineEdit>

// The number field of the check frames: a line edit that, with NumberOnly,
// lets only a well-formed decimal number be typed. The character rules live
// in NumberFilter; this class only applies them to key events.
class NumberEdit : public QLineEdit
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
    explicit NumberEdit(QWidget *parent = nullptr);

    bool enterFocusMove() const { return m_filter.enterFocusMove(); }
    bool numberOnly() const { return m_filter.numberOnly(); }
    bool dotEnabled() const { return m_filter.dotEnabled(); }
    bool minusEnabled() const { return m_filter.minusEnabled(); }
    bool limitEnabled() const { return m_filter.limitEnabled(); }
    int limitInteger() const { return m_filter.limitInteger(); }
    int limitDecimal() const { return m_filter.limitDecimal(); }
    bool autoSelect() const { return m_autoSelect; }

    void setEnterFocusMove(bool on) { m_filter.setEnterFocusMove(on); }
    void setNumberOnly(bool on);
    void setDotEnabled(bool on) { m_filter.setDotEnabled(on); }
    void setMinusEnabled(bool on) { m_filter.setMinusEnabled(on); }
    void setLimitEnabled(bool on) { m_filter.setLimitEnabled(on); }
    // Negative limits are ignored: the previous value stays.
    void setLimitInteger(int digits) { m_filter.setLimitInteger(digits); }
    void setLimitDecimal(int digits) { m_filter.setLimitDecimal(digits); }
    // Select the whole text when the field is entered (on by default).
    void setAutoSelect(bool on) { m_autoSelect = on; }

signals:
    // A left click into the field, after the caret rule has been applied.
    void clicked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    NumberEditState state() const;
    // Carries out an answer of the filter; returns whether the event passes.
    bool apply(const NumberEditAction &action);
    // Pastes into a number field by the typing rules (full-width digits turned).
    void pasteNumber(QClipboard::Mode mode);

    NumberFilter m_filter;
    bool m_autoSelect = true;
    bool m_afterDoubleClick = false;
    bool m_clickEntering = false; // the pressed button brought the focus
};
