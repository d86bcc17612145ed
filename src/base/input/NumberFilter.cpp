/*
 * Decides what a number field does with each key press, key release, focus entry, click and paste,
 * returning a NumberEditAction of flags rather than editing a widget. typed and pasted apply those
 * decisions to a NumberEditState (text, selection start and length), so the outcome can be worked
 * out without a widget. keyPress holds the typing rules. In number-only mode, full-width digits
 * and point count as half-width, and the text is judged with any selection removed. A minus passes
 * only at the caret's start, a point only at the end, and digits only within the integer or
 * decimal limit.
 */
#include "input/NumberFilter.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;
constexpr char16_t kCtrlA = 1;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void NumberFilter::setLimitInteger(int digits)
{
    if (digits >= 0)
        m_limitInteger = digits;
}

void NumberFilter::setLimitDecimal(int digits)
{
    if (digits >= 0)
        m_limitDecimal = digits;
}

QChar NumberFilter::halfWidth(QChar ch)
{
    const char16_t u = ch.unicode();
    // The full-width digits run in order from U+FF10, so U+FF15 becomes '0' + 5, that is '5'.
    if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    if (u == 0xFF0E) // full-width point
        return QChar(u'.');
    return ch;
}

NumberEditAction NumberFilter::keyPress(const NumberEditState &state, QChar ch) const
{
    NumberEditAction action;
    if (ch == QChar(kCtrlA)) {
        action.selectAll = true;
        action.pass = false;
        return action;
    }
    if (m_numberOnly) {
        // Digits typed with the input method in full-width mode count as digits.
        ch = halfWidth(ch);
        // Typing over a selection replaces it: the rules judge the text without it.
        QString rest = state.text;
        if (state.selLength > 0)
            rest.remove(state.selStart, state.selLength);
        const int length = int(rest.size());
        const bool minus = rest.contains(u'-');
        const qsizetype point = rest.indexOf(u'.');
        const bool dot = point >= 0;
        // For a remaining text "-12.34": length 6 and point 3 give decimals 6 - 3 - 1 = 2, and
        // integers 6 - 1 - 1 - 2 = 2.
        const int decimals = dot ? length - int(point) - 1 : 0;
        const int integers = length - (minus ? 1 : 0) - (dot ? 1 : 0) - decimals;
        // Clamped so that a selection start past the remaining text counts as the end, where a
        // point may still go.
        const int caret = qMin(state.selStart, length);

        const bool allowed
            = ch == QChar(kBackspace) || ch == QChar(kReturn) || ch == u'-' || ch == u'.' || isDigit(ch);
        if (!allowed) {
            action.pass = false;
            return action;
        }

        // Typing over a fully selected text (as after Tab) starts afresh.
        const int whole = int(state.text.size());
        const bool wholeSelected = whole > 0 && state.selStart == 0 && state.selLength >= whole;
        action.clearText = wholeSelected && (ch == u'-' || ch == u'.' || isDigit(ch));

        // Once a point is present, a digit counts against the decimal limit wherever the caret is.
        if (ch == u'-' && !(m_minusEnabled && !minus && caret == 0))
            action.pass = false;
        else if (ch == u'.' && !(m_dotEnabled && !dot && caret == length))
            action.pass = false;
        else if (isDigit(ch) && m_limitEnabled
            && (dot ? decimals >= m_limitDecimal : integers >= m_limitInteger))
            action.pass = false;

        if (!action.pass) {
            // A refused key must never empty the field, even when the whole text was selected.
            action.clearText = false;
            return action;
        }
    }
    // Runs whether or not number-only is set, so Return can move the focus in any field.
    if (m_enterFocusMove && ch == QChar(kReturn)) {
        action.focusNext = true;
        action.pass = false;
    }
    return action;
}

NumberEditAction NumberFilter::keyDown(int key) const
{
    NumberEditAction action;
    if (!m_numberOnly)
        return action;
    // In number-only mode Delete is refused and every other key passes.
    switch (key) {
    case Qt::Key_Delete:
        action.pass = false;
        break;
    default:
        break;
    }
    return action;
}

NumberEditAction NumberFilter::keyUp(int key, Qt::KeyboardModifiers modifiers) const
{
    NumberEditAction action;
    if (!(modifiers & Qt::ControlModifier))
        return action;
    // Ctrl+A acts on the press (keyPress), whichever key is let go first.
    if (m_numberOnly && key == Qt::Key_C) {
        action.copySelection = true;
    } else if (m_numberOnly && key == Qt::Key_X) {
        // The whole text goes, not only the selection.
        action.copySelection = true;
        action.clearText = true;
    }
    return action;
}

NumberEditAction NumberFilter::enter(bool autoSelect) const
{
    NumberEditAction action;
    action.selectAll = autoSelect;
    return action;
}

NumberEditAction NumberFilter::click(const NumberEditState &state, bool entering, bool autoSelect) const
{
    // The click that brings the focus selects all, as Tab does, unless it
    // dragged a selection of its own; later clicks leave the caret where it fell.
    NumberEditAction action;
    action.selectAll = entering && autoSelect && state.selLength == 0;
    return action;
}

NumberEditState NumberFilter::typed(const NumberEditState &state, QChar ch) const
{
    // keyPress converts only its own copy, so the character is turned here as well and the field
    // receives the half-width form.
    if (m_numberOnly)
        ch = halfWidth(ch);
    const NumberEditAction action = keyPress(state, ch);
    NumberEditState s = state;
    // A cleared state starts empty with the caret at 0, so the accepted character becomes the
    // whole text.
    if (action.clearText)
        s = NumberEditState();
    if (!action.pass)
        return s;

    const int length = int(s.text.size());
    const int start = qBound(0, s.selStart, length);
    const int selected = qBound(0, s.selLength, length - start);
    if (ch == QChar(kBackspace)) {
        if (selected > 0) {
            s.text.remove(start, selected);
            s.selStart = start;
        } else if (start > 0) {
            s.text.remove(start - 1, 1);
            s.selStart = start - 1;
        }
    } else if (ch != QChar(kReturn) && ch.unicode() >= 0x20) {
        // The length is counted after the selection is replaced: with a limit of 5, text "12345"
        // and 2 selected, 5 - 2 + 1 = 4 passes.
        if (m_maxLength > 0 && length - selected + 1 > m_maxLength)
            return s;
        s.text.replace(start, selected, ch);
        s.selStart = start + 1;
    }
    s.selLength = 0;
    return s;
}

NumberEditState NumberFilter::pasted(const NumberEditState &state, const QString &text) const
{
    if (!m_numberOnly) {
        NumberEditState s = state;
        const int length = int(s.text.size());
        const int start = qBound(0, s.selStart, length);
        const int selected = qBound(0, s.selLength, length - start);
        QString insert = text;
        if (m_maxLength > 0)
            insert.truncate(qMax(0, m_maxLength - (length - selected)));
        s.text.replace(start, selected, insert);
        s.selStart = start + int(insert.size());
        s.selLength = 0;
        return s;
    }
    NumberEditState s = state;
    // Each character sees the state the previous one left. With the point enabled and no limit
    // reached, "1.2.3" ends as "1.23", since the second point is refused.
    for (QChar ch : text) {
        // Line breaks and other control characters of the clipboard are no keys.
        if (ch.unicode() >= 0x20)
            s = typed(s, ch);
    }
    return s;
}
