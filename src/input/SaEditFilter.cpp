/*
 * Decides, apart from any widget, what a single-line edit does with each key, click and paste.
 * keyPress, keyDown, keyUp, enter and click return an SaEditAction telling the caller whether to
 * let the key through and whether to clear, select, copy, move the caret or move focus. typed and
 * pasted apply those same decisions to an SaEditState of text and selection. In the number-only
 * mode the text is held to a leading minus, digits and one point typed at the end, with optional
 * digit limits on each side of the point.
 */
#include "input/SaEditFilter.h"

namespace {

constexpr char16_t kBackspace = 8;
constexpr char16_t kReturn = 13;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

void SaEditFilter::setLimitInteger(int digits)
{
    // A negative count is ignored and the previous limit stays.
    if (digits >= 0)
        m_limitInteger = digits;
}

void SaEditFilter::setLimitDecimal(int digits)
{
    if (digits >= 0)
        m_limitDecimal = digits;
}

QChar SaEditFilter::halfWidth(QChar ch)
{
    const char16_t u = ch.unicode();
    // Full-width digits map onto ASCII: U+FF15 becomes '5'.
    if (u >= 0xFF10 && u <= 0xFF19) // full-width digits
        return QChar(char16_t(u'0' + (u - 0xFF10)));
    if (u == 0xFF0E) // full-width point
        return QChar(u'.');
    return ch;
}

SaEditAction SaEditFilter::keyPress(const SaEditState &state, QChar ch) const
{
    SaEditAction action;
    if (m_numberOnly) {
        // Digits typed with the input method in full-width mode count as digits.
        ch = halfWidth(ch);
        int length = int(state.text.size());
        bool minus = state.text.contains(u'-');
        const qsizetype point = state.text.indexOf(u'.');
        bool dot = point >= 0;
        // For "-12.5": length 5, point at 3, one decimal, and 5 - 1 - 1 - 1 = 2 integer digits.
        // The minus is counted wherever it stands.
        int decimals = dot ? length - int(point) - 1 : 0;
        int integers = length - (minus ? 1 : 0) - (dot ? 1 : 0) - decimals;
        int caret = state.selStart;

        const bool allowed
            = ch == QChar(kBackspace) || ch == QChar(kReturn) || ch == u'-' || ch == u'.' || isDigit(ch);
        if (!allowed) {
            action.pass = false;
            return action;
        }

        // Typing over a fully selected text (as after Tab) starts afresh.
        const bool wholeSelected = length > 0 && state.selStart == 0 && state.selLength >= length;
        const bool overtypes = (ch == u'-' && m_minusEnabled) || (ch == u'.' && m_dotEnabled)
            || (isDigit(ch) && (!m_limitEnabled || m_limitInteger > 0));
        // The counts are reset so the rules below judge the key against an empty text.
        if (wholeSelected && overtypes) {
            action.clearText = true;
            length = integers = decimals = caret = 0;
            minus = dot = false;
        }

        // The minus is allowed only at the very start and the point only at the end. Once a point
        // exists, every digit counts against the decimal limit, wherever the caret is.
        if (ch == u'-' && !(m_minusEnabled && !minus && caret == 0))
            action.pass = false;
        else if (ch == u'.' && !(m_dotEnabled && !dot && caret == length))
            action.pass = false;
        else if (isDigit(ch) && m_limitEnabled
            && (dot ? decimals >= m_limitDecimal : integers >= m_limitInteger))
            action.pass = false;

        if (!action.pass) {
            // Clearing goes only with a key that is let through.
            action.clearText = false;
            return action;
        }
    }
    // This holds in either mode: when focus moves on, Return itself is swallowed.
    if (m_enterFocusMove && ch == QChar(kReturn)) {
        action.focusNext = true;
        action.pass = false;
    }
    return action;
}

SaEditAction SaEditFilter::keyDown(int key) const
{
    SaEditAction action;
    if (!m_numberOnly)
        return action;
    switch (key) {
    case Qt::Key_Delete:
        action.pass = false;
        break;
    case Qt::Key_End:
    case Qt::Key_Home:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // Caret movement inside a number is replaced by a jump to its end.
        action.caretToEnd = true;
        action.pass = false;
        break;
    default:
        break;
    }
    return action;
}

SaEditAction SaEditFilter::keyUp(int key, Qt::KeyboardModifiers modifiers) const
{
    SaEditAction action;
    if (!(modifiers & Qt::ControlModifier))
        return action;
    if (key == Qt::Key_A) {
        action.selectAll = true;
    } else if (m_numberOnly && key == Qt::Key_C) {
        action.copySelection = true;
    } else if (m_numberOnly && key == Qt::Key_X) {
        // The whole text goes, not only the selection.
        action.copySelection = true;
        action.clearText = true;
    }
    return action;
}

SaEditAction SaEditFilter::enter(bool autoSelect) const
{
    SaEditAction action;
    action.selectAll = autoSelect;
    return action;
}

SaEditAction SaEditFilter::click() const
{
    SaEditAction action;
    action.caretToEnd = m_numberOnly;
    return action;
}

SaEditState SaEditFilter::typed(const SaEditState &state, QChar ch) const
{
    // keyPress converts only its own copy, so converting here makes the half-width character the
    // one inserted.
    if (m_numberOnly)
        ch = halfWidth(ch);
    const SaEditAction action = keyPress(state, ch);
    SaEditState s = state;
    if (action.clearText)
        s = SaEditState();
    if (!action.pass)
        return s;

    const int length = int(s.text.size());
    const int start = qBound(0, s.selStart, length);
    // Selection values outside the text are clamped before editing.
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
        // With a limit of 5 and text "12345", a key with nothing selected is refused, while one
        // typed over a single selected character fits.
        if (m_maxLength > 0 && length - selected + 1 > m_maxLength)
            return s;
        s.text.replace(start, selected, ch);
        s.selStart = start + 1;
    }
    // Every key that gets this far, Return included, leaves no selection.
    s.selLength = 0;
    return s;
}

SaEditState SaEditFilter::pasted(const SaEditState &state, const QString &text) const
{
    if (!m_numberOnly) {
        SaEditState s = state;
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
    SaEditState s = state;
    for (QChar ch : text) {
        // Line breaks and other control characters of the clipboard are no keys.
        if (ch.unicode() >= 0x20)
            s = typed(s, ch);
    }
    return s;
}
