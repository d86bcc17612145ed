#include "input/CalcComboLogic.h"

#include "input/Formula.h"
#include "input/Number.h"

#include <Qt>

#include <cmath>

using namespace Qt::StringLiterals;

void CalcComboLogic::setSelection(int start, int length)
{
    m_selStart = start;
    m_selLength = length;
}

void CalcComboLogic::selectAll()
{
    setSelection(0, kSelectAll);
}

double CalcComboLogic::valueOf(const QString &text)
{
    double v = 0;
    return Number::tryDouble(text, &v) ? v : 0;
}

bool CalcComboLogic::keyPress(QChar ch)
{
    // Ctrl+A selects the whole text on the press, whichever key is let go first.
    if (ch == QChar(1)) {
        selectAll();
        return false;
    }
    const bool digit = ch >= u'0' && ch <= u'9';
    if (m_integerOnly)
        return digit || ch == u'-';
    return digit || ch == QChar(8) || ch == u'(' || ch == u')' || ch == u'*' || ch == u'+' || ch == u'-'
        || ch == u'.' || ch == u'/';
}

void CalcComboLogic::keyUp(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter) {
        m_enterCount = 0;
        return;
    }

    double v = CalcText(m_text);
    if (m_evaluateOnEnter) {
        // Repeated Enter shows the value, 1000 times it, the value again, ...
        if (v != 0) {
            if (m_enterCount % 2 == 1)
                v *= 1000;
            else if (m_enterCount > 1)
                v *= 0.001;
        }
        ++m_enterCount;
    }
    const double b = m_minusAllowed ? v : std::fabs(v);
    if (m_integerOnly)
        m_text = Number::format(b >= 0.999 ? "%1.0f" : "%2.2f", b);
    else
        m_text = Number::general(b);
    selectAll();
    m_value = valueOf(m_text);
    if (m_zeroRefused && m_value == 0) {
        m_value = 1;
        m_text = Number::general(1);
        selectAll();
    }
    pushTextToList();
}

void CalcComboLogic::enter()
{
    m_maxLength = kSelectAll;
    click();
}

void CalcComboLogic::click()
{
    // Entering an emptied box is no request to calculate.
    if (m_text.trimmed().isEmpty()) {
        selectAll();
        return;
    }
    const double v = CalcText(m_text);
    const double shown = m_minusAllowed ? v : std::fabs(v);
    m_text = Number::general(shown);
    selectAll();
    // The value is the one shown: without minusAllowed a typed "-5" stands for 5 here as on Enter.
    m_value = shown;
    if (m_zeroRefused && v == 0) {
        m_value = 1;
        m_text = Number::general(1);
    }
}

bool CalcComboLogic::change()
{
    if (m_text.isEmpty())
        return false;
    for (QChar c : QStringView(u"*/-,.()+")) {
        if (m_text.contains(c))
            return false;
    }
    m_value = valueOf(m_text);
    if (m_zeroRefused && m_value == 0)
        m_value = 1;
    return true;
}

void CalcComboLogic::select(int index)
{
    if (index < 0 || index >= m_items.size())
        return;
    const QString item = m_items.at(index);
    m_items.insert(0, item);
    m_items.removeAt(index + 1);
    m_itemIndex = 0;
    m_text = item;
    m_value = valueOf(item);
}

void CalcComboLogic::pushTextToList()
{
    const QString t = m_text;
    for (qsizetype i = m_items.size() - 1; i >= 0; --i) {
        if (m_items.at(i) == t)
            m_items.removeAt(i);
    }
    m_items.insert(0, t);
    if (m_items.size() > kMaxItems)
        m_items.removeLast();
    m_itemIndex = 0;
    m_value = valueOf(t);
    m_text = t;
}
