/*
 * Holds a calculating combo box's text, selection, history list and the value in m_anser. The key
 * handlers decide which characters pass. Enter and a click evaluate the text with CalcText,
 * replace it with the shown number, select it all and store that number. Enter also moves the text
 * to the front of the history through Atai_Set. CalcText may throw CalcError, and it does so
 * before anything here is changed.
 */
#include "input/ComboCalcLogic.h"

#include "input/Formula.h"
#include "input/Number.h"

#include <Qt>

#include <cmath>

using namespace Qt::StringLiterals;

void ComboCalcLogic::setSelection(int start, int length)
{
    m_selStart = start;
    m_selLength = length;
}

void ComboCalcLogic::selectAll()
{
    setSelection(0, kSelectAll);
}

double ComboCalcLogic::valueOf(const QString &text)
{
    double v = 0;
    return Number::tryDouble(text, &v) ? v : 0;
}

bool ComboCalcLogic::keyPress(QChar ch)
{
    // Ctrl+A selects the whole text on the press, whichever key is let go first.
    if (ch == QChar(1)) {
        selectAll();
        return false;
    }
    const bool digit = ch >= u'0' && ch <= u'9';
    // In the integer mode only digits and a minus pass, so even backspace is refused.
    if (m_seisu)
        return digit || ch == u'-';
    return digit || ch == QChar(8) || ch == u'(' || ch == u')' || ch == u'*' || ch == u'+' || ch == u'-'
        || ch == u'.' || ch == u'/';
}

void ComboCalcLogic::keyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        m_enterKai = 0;
        return;
    }

    double v = CalcText(m_text);
    if (m_wenter) {
        // Repeated Enter shows the value, 1000 times it, the value again, ...
        if (v != 0) {
            // Starting from text "2", Enter shows 2, then 2000, then reads 2000 and shows 2 again.
            if (m_enterKai % 2 == 1)
                v *= 1000;
            else if (m_enterKai > 1)
                v *= 0.001;
        }
        ++m_enterKai;
    }
    const double b = m_mainasu ? v : std::fabs(v);
    // From 0.999 up the value is rounded to a whole number, so 2.5 becomes "3". Below that it
    // keeps two places, so 0.5 becomes "0.50".
    if (m_seisu)
        m_text = Number::format(b >= 0.999 ? "%1.0f" : "%2.2f", b);
    else
        m_text = Number::general(b);
    selectAll();
    m_anser = valueOf(m_text);
    if (m_zerokyohi && m_anser == 0) {
        m_anser = 1;
        m_text = Number::general(1);
        selectAll();
    }
    Atai_Set();
}

void ComboCalcLogic::enter()
{
    m_maxLength = kSelectAll;
    click();
}

void ComboCalcLogic::click()
{
    // Entering an emptied box is no request to calculate.
    if (m_text.trimmed().isEmpty()) {
        selectAll();
        return;
    }
    const double v = CalcText(m_text);
    const double shown = m_mainasu ? v : std::fabs(v);
    m_text = Number::general(shown);
    selectAll();
    // The value is the one shown: without Mainasu a typed "-5" stands for 5 here as on Enter.
    m_anser = shown;
    if (m_zerokyohi && v == 0) {
        m_anser = 1;
        m_text = Number::general(1);
    }
}

bool ComboCalcLogic::change()
{
    if (m_text.isEmpty())
        return false;
    // A formula still waiting to be calculated leaves m_anser as it was.
    for (QChar c : QStringView(u"*/-,.()+")) {
        if (m_text.contains(c))
            return false;
    }
    m_anser = valueOf(m_text);
    if (m_zerokyohi && m_anser == 0)
        m_anser = 1;
    return true;
}

void ComboCalcLogic::select(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const QString item = m_items.at(index);
    m_items.insert(0, item);
    // The insert moved the chosen item to index + 1.
    m_items.removeAt(index + 1);
    m_itemIndex = 0;
    m_text = item;
    m_anser = valueOf(item);
}

void ComboCalcLogic::Atai_Set()
{
    const QString t = m_text;
    // Walking backwards lets every copy be removed without skipping one.
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i) == t)
            m_items.removeAt(i);
    }
    m_items.insert(0, t);
    // Deduplication leaves at most one new item, so one removal restores the cap.
    if (m_items.size() > kMaxItems)
        m_items.removeLast();
    m_itemIndex = 0;
    m_anser = valueOf(t);
    m_text = t;
}
