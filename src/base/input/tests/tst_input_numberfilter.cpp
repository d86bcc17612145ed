/*
 * Tests NumberFilter, which decides how a single-line edit reacts to each typed character,
 * key-down, key-up, focus entry, click and paste. The filter holds only options and limits. Each
 * call takes a NumberEditState (text, selection start, selection length) and returns either a
 * NumberEditAction of flags (pass, clearText, focusNext, selectAll, caretToEnd, copySelection) or,
 * from typed and pasted, the state that results, so every decision can be checked without a
 * widget. makeFilter builds a filter from a letter string to keep table rows short. The typing
 * rows check keyPress for its flags and typed for the resulting text on the same input.
 */
#include "input/NumberFilter.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Options as letters: n NumberOnly, d DotEnabled, m MinusEnabled, l LimitEnabled, e EnterFocusMove.
NumberFilter makeFilter(const QString &options, int limitInteger = 9, int limitDecimal = 3, int maxLength = 0)
{
    // Every setter is called, including those for options left off, so each row states its filter
    // in full and does not rely on defaults.
    NumberFilter f;
    f.setNumberOnly(options.contains(u'n'));
    f.setDotEnabled(options.contains(u'd'));
    f.setMinusEnabled(options.contains(u'm'));
    f.setLimitEnabled(options.contains(u'l'));
    f.setEnterFocusMove(options.contains(u'e'));
    f.setLimitInteger(limitInteger);
    f.setLimitDecimal(limitDecimal);
    f.setMaxLength(maxLength);
    return f;
}

} // namespace

// Each data row gives a starting state and one input, and the paired slot builds the filter and
// checks the action or state that comes back.
class TestInputSaEditFilter : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void negativeLimitsIgnored();
    void typing_data();
    void typing();
    void enterKey_data();
    void enterKey();
    void keyDown_data();
    void keyDown();
    void keyUp_data();
    void keyUp();
    void enterAndClick();
    void ctrlASelectsAll();
    void pasted_data();
    void pasted();
};

void TestInputSaEditFilter::defaults()
{
    const NumberFilter f;
    QVERIFY(!f.numberOnly());
    QVERIFY(!f.dotEnabled());
    QVERIFY(!f.minusEnabled());
    QVERIFY(!f.limitEnabled());
    QVERIFY(!f.enterFocusMove());
    // The limits default to 9 integer digits and 3 decimal digits; the typing rows show they are
    // enforced only once LimitEnabled is set.
    QCOMPARE(f.limitInteger(), 9);
    QCOMPARE(f.limitDecimal(), 3);
}

void TestInputSaEditFilter::negativeLimitsIgnored()
{
    NumberFilter f;
    // A negative limit is ignored and keeps the previous value, while zero is accepted as a real
    // limit.
    f.setLimitInteger(4);
    f.setLimitInteger(-1);
    QCOMPARE(f.limitInteger(), 4);
    f.setLimitDecimal(1);
    f.setLimitDecimal(-5);
    QCOMPARE(f.limitDecimal(), 1);
    f.setLimitInteger(0);
    QCOMPARE(f.limitInteger(), 0);
}

void TestInputSaEditFilter::typing_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<int>("limitInteger");
    QTest::addColumn<int>("limitDecimal");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("cleared");
    QTest::addColumn<QString>("after");

    // Backspace is fed as character 8, the control code that a key press carries for it.
    const QString bs(QChar(8));
    // Decimal point: only with DotEnabled, once, at the end.
    QTest::newRow("dot at end") << u"nd"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << u"."_s << true << false
                                << u"12."_s;
    // A point may only be added at the end of the text, so a caret at 1 in "12" is refused.
    QTest::newRow("dot inside") << u"nd"_s << 9 << 3 << 0 << u"12"_s << 1 << 0 << u"."_s << false << false
                                << u"12"_s;
    QTest::newRow("dot disabled") << u"n"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << u"."_s << false << false
                                  << u"12"_s;
    QTest::newRow("second dot") << u"nd"_s << 9 << 3 << 0 << u"1.5"_s << 3 << 0 << u"."_s << false << false
                                << u"1.5"_s;
    QTest::newRow("dot into empty") << u"nd"_s << 9 << 3 << 0 << QString() << 0 << 0 << u"."_s << true
                                    << false << u"."_s;
    // A typed key that replaces the whole text sets clearText; a partial selection is replaced
    // without it, as the "partial selection replaced" row shows.
    QTest::newRow("dot over selection")
        << u"nd"_s << 9 << 3 << 0 << u"12"_s << 0 << 2 << u"."_s << true << true << u"."_s;
    QTest::newRow("dot over selection disabled")
        << u"n"_s << 9 << 3 << 0 << u"12"_s << 0 << 2 << u"."_s << false << false << u"12"_s;

    // Digits after the point, wherever the caret stands.
    QTest::newRow("decimal limit at end")
        << u"ndl"_s << 9 << 1 << 0 << u"12.5"_s << 4 << 0 << u"3"_s << false << false << u"12.5"_s;
    // The caret sits before the point, yet the digit is still refused, because "12.5" already
    // holds the single decimal allowed.
    QTest::newRow("decimal limit caret 0")
        << u"ndl"_s << 9 << 1 << 0 << u"12.5"_s << 0 << 0 << u"3"_s << false << false << u"12.5"_s;
    QTest::newRow("decimal limit caret 1")
        << u"ndl"_s << 9 << 1 << 0 << u"12.5"_s << 1 << 0 << u"3"_s << false << false << u"12.5"_s;
    QTest::newRow("decimal within limit")
        << u"ndl"_s << 9 << 1 << 0 << u"12."_s << 3 << 0 << u"5"_s << true << false << u"12.5"_s;
    // With limitInteger 1, "12.5" already exceeds the integer limit, yet a digit after the point
    // is judged only against the decimal limit, so it passes.
    QTest::newRow("decimal counts whole text")
        << u"ndl"_s << 1 << 3 << 0 << u"12.5"_s << 4 << 0 << u"6"_s << true << false << u"12.56"_s;

    // Digits before the point.
    QTest::newRow("integer limit") << u"nl"_s << 4 << 3 << 0 << u"1234"_s << 4 << 0 << u"5"_s << false
                                   << false << u"1234"_s;
    QTest::newRow("integer limit overtyped")
        << u"nl"_s << 4 << 3 << 0 << u"1234"_s << 0 << 4 << u"5"_s << true << true << u"5"_s;
    // Replacing "23" in "1234" with "5" leaves three integer digits, under the limit of 4, so the
    // key passes and only the selection is replaced.
    QTest::newRow("integer limit partial selection replaced")
        << u"nl"_s << 4 << 3 << 0 << u"1234"_s << 1 << 2 << u"5"_s << true << false << u"154"_s;
    // The limits are judged on the text after replacement: "0.00" with both decimals selected
    // becomes "0.5".
    QTest::newRow("decimals selected in a full field")
        << u"ndl"_s << 9 << 2 << 0 << u"0.00"_s << 2 << 2 << u"5"_s << true << false << u"0.5"_s;
    QTest::newRow("point over a selection at the end")
        << u"ndl"_s << 9 << 2 << 0 << u"12.5"_s << 2 << 2 << u"."_s << true << false << u"12."_s;
    // Replacing the leading "1" of "123" with a point would give ".23", which puts the point
    // before other digits, so it is refused.
    QTest::newRow("point over a selection inside")
        << u"ndl"_s << 9 << 2 << 0 << u"123"_s << 0 << 1 << u"."_s << false << false << u"123"_s;
    // "5.23" would still hold two decimals against a limit of 1, so even this integer digit is
    // refused.
    QTest::newRow("selection replaced beyond the decimal limit")
        << u"ndl"_s << 9 << 1 << 0 << u"1.23"_s << 0 << 1 << u"5"_s << false << false << u"1.23"_s;
    QTest::newRow("minus over a selection at the start")
        << u"nml"_s << 9 << 3 << 0 << u"12"_s << 0 << 1 << u"-"_s << true << false << u"-2"_s;
    // The minus sign is not counted as a digit: "-1234" holds four integer digits, which meets the
    // limit of 4.
    QTest::newRow("integer limit minus not counted")
        << u"nml"_s << 4 << 3 << 0 << u"-123"_s << 4 << 0 << u"4"_s << true << false << u"-1234"_s;
    QTest::newRow("integer limit with minus")
        << u"nml"_s << 4 << 3 << 0 << u"-1234"_s << 5 << 0 << u"5"_s << false << false << u"-1234"_s;
    QTest::newRow("default limit 9") << u"nl"_s << 9 << 3 << 0 << u"123456789"_s << 9 << 0 << u"0"_s << false
                                     << false << u"123456789"_s;
    // With limitInteger 0 no integer digit can be typed, even over a whole selection, but once a
    // point is present, decimals can still be entered.
    QTest::newRow("limit 0 no digit")
        << u"ndl"_s << 0 << 3 << 0 << QString() << 0 << 0 << u"1"_s << false << false << QString();
    QTest::newRow("limit 0 point first")
        << u"ndl"_s << 0 << 3 << 0 << u"."_s << 1 << 0 << u"1"_s << true << false << u".1"_s;
    QTest::newRow("limit 0 no overtype")
        << u"ndl"_s << 0 << 3 << 0 << u"12"_s << 0 << 2 << u"1"_s << false << false << u"12"_s;
    QTest::newRow("no limit, many digits") << u"n"_s << 9 << 3 << 0 << u"123456789012"_s << 12 << 0 << u"3"_s
                                           << true << false << u"1234567890123"_s;
    // The key passes, yet typed leaves "12345" as it was, so the maximum length is applied to the
    // resulting text rather than by refusing the key.
    QTest::newRow("no limit, max length")
        << u"n"_s << 9 << 3 << 5 << u"12345"_s << 5 << 0 << u"6"_s << true << false << u"12345"_s;

    // Minus sign: enabled, once, at position 0.
    QTest::newRow("minus into empty")
        << u"nm"_s << 9 << 3 << 0 << QString() << 0 << 0 << u"-"_s << true << false << u"-"_s;
    QTest::newRow("minus at 0") << u"nm"_s << 9 << 3 << 0 << u"5"_s << 0 << 0 << u"-"_s << true << false
                                << u"-5"_s;
    QTest::newRow("minus at end") << u"nm"_s << 9 << 3 << 0 << u"5"_s << 1 << 0 << u"-"_s << false << false
                                  << u"5"_s;
    QTest::newRow("minus twice") << u"nm"_s << 9 << 3 << 0 << u"-5"_s << 0 << 0 << u"-"_s << false << false
                                 << u"-5"_s;
    QTest::newRow("minus disabled") << u"n"_s << 9 << 3 << 0 << QString() << 0 << 0 << u"-"_s << false
                                    << false << QString();
    QTest::newRow("minus over selection")
        << u"nm"_s << 9 << 3 << 0 << u"-5"_s << 0 << 2 << u"-"_s << true << true << u"-"_s;

    // Characters that never pass a number field.
    for (const QString &c : {u"a"_s, u","_s, u"+"_s, u" "_s, u"e"_s, u"ａ"_s, u"－"_s, QString(QChar(0x16)),
             QString(QChar(0x03))})
        QTest::addRow("drop U+%04X", c.at(0).unicode())
            << u"ndml"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << c << false << false << u"12"_s;

    // Full-width digits and point are the digits and point, under the same rules.
    QTest::newRow("full-width digit")
        << u"n"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << u"３"_s << true << false << u"123"_s;
    QTest::newRow("full-width point")
        << u"nd"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << u"．"_s << true << false << u"12."_s;
    QTest::newRow("full-width point inside")
        << u"nd"_s << 9 << 3 << 0 << u"12"_s << 1 << 0 << u"．"_s << false << false << u"12"_s;
    QTest::newRow("full-width digit beyond the limit")
        << u"ndl"_s << 9 << 1 << 0 << u"1.5"_s << 3 << 0 << u"９"_s << false << false << u"1.5"_s;
    // A full-width digit typed over a full selection replaces it and counts under the integer
    // limit exactly as "5" would.
    QTest::newRow("full-width over selection")
        << u"nl"_s << 4 << 3 << 0 << u"1234"_s << 0 << 4 << u"５"_s << true << true << u"5"_s;
    // Without NumberOnly, the full-width digit is kept as typed and not converted.
    QTest::newRow("plain field keeps full-width")
        << QString() << 9 << 3 << 0 << u"1"_s << 1 << 0 << u"２"_s << true << false << u"1２"_s;

    // Backspace deletes, also over a full selection.
    QTest::newRow("backspace") << u"n"_s << 9 << 3 << 0 << u"12"_s << 2 << 0 << bs << true << false << u"1"_s;
    QTest::newRow("backspace selection")
        << u"n"_s << 9 << 3 << 0 << u"123"_s << 0 << 3 << bs << true << false << QString();
    // Backspace with the caret at 0 passes, and the text stays the same because nothing stands
    // before the caret.
    QTest::newRow("backspace at 0") << u"n"_s << 9 << 3 << 0 << u"12"_s << 0 << 0 << bs << true << false
                                    << u"12"_s;

    // A plain field filters nothing.
    QTest::newRow("plain letter") << QString() << 9 << 3 << 0 << u"ab"_s << 2 << 0 << u"c"_s << true << false
                                  << u"abc"_s;
    QTest::newRow("plain comma") << QString() << 9 << 3 << 0 << u"1"_s << 1 << 0 << u","_s << true << false
                                 << u"1,"_s;
    QTest::newRow("plain over selection")
        << QString() << 9 << 3 << 0 << u"ab"_s << 0 << 2 << u"c"_s << true << false << u"c"_s;
}

void TestInputSaEditFilter::typing()
{
    QFETCH(QString, options);
    QFETCH(int, limitInteger);
    QFETCH(int, limitDecimal);
    QFETCH(int, maxLength);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, typed);
    QFETCH(bool, passed);
    QFETCH(bool, cleared);
    QFETCH(QString, after);

    const NumberFilter f = makeFilter(options, limitInteger, limitDecimal, maxLength);
    const NumberEditState state{text, selStart, selLength};
    // keyPress takes one character, and every row types exactly one.
    const NumberEditAction action = f.keyPress(state, typed.at(0));
    QCOMPARE(action.pass, passed);
    QCOMPARE(action.clearText, cleared);
    // No typed character in these rows asks to move the focus; only Enter does, and only with
    // EnterFocusMove (see enterKey).
    QVERIFY(!action.focusNext);
    // typed applies the same decision as keyPress and returns the resulting state; only its text
    // is checked here.
    QCOMPARE(f.typed(state, typed.at(0)).text, after);
}

void TestInputSaEditFilter::enterKey_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("focusNext");
    QTest::newRow("plain") << QString() << true << false;
    QTest::newRow("number only") << u"n"_s << true << false;
    QTest::newRow("focus move") << u"e"_s << false << true;
    QTest::newRow("number only, focus move") << u"ne"_s << false << true;
}

void TestInputSaEditFilter::enterKey()
{
    QFETCH(QString, options);
    QFETCH(bool, passed);
    QFETCH(bool, focusNext);
    // Character 13 is what Enter types; with EnterFocusMove the key is swallowed and focusNext is
    // set, with or without NumberOnly.
    const NumberEditAction action = makeFilter(options).keyPress({u"12"_s, 2, 0}, QChar(13));
    QCOMPARE(action.pass, passed);
    QCOMPARE(action.focusNext, focusNext);
}

void TestInputSaEditFilter::keyDown_data()
{
    QTest::addColumn<bool>("numberOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<bool>("caretToEnd");
    // In a number field, Delete is refused at key-down while the other keys pass; a plain field
    // lets Delete through, and no key-down row asks for caretToEnd.
    QTest::newRow("delete") << true << int(Qt::Key_Delete) << false << false;
    QTest::newRow("end") << true << int(Qt::Key_End) << true << false;
    QTest::newRow("home") << true << int(Qt::Key_Home) << true << false;
    QTest::newRow("left") << true << int(Qt::Key_Left) << true << false;
    QTest::newRow("right") << true << int(Qt::Key_Right) << true << false;
    QTest::newRow("up") << true << int(Qt::Key_Up) << true << false;
    QTest::newRow("down") << true << int(Qt::Key_Down) << true << false;
    QTest::newRow("backspace") << true << int(Qt::Key_Backspace) << true << false;
    QTest::newRow("digit") << true << int(Qt::Key_5) << true << false;
    QTest::newRow("plain delete") << false << int(Qt::Key_Delete) << true << false;
    QTest::newRow("plain home") << false << int(Qt::Key_Home) << true << false;
}

void TestInputSaEditFilter::keyDown()
{
    QFETCH(bool, numberOnly);
    QFETCH(int, key);
    QFETCH(bool, passed);
    QFETCH(bool, caretToEnd);
    const NumberEditAction action = makeFilter(numberOnly ? u"n"_s : QString()).keyDown(key);
    QCOMPARE(action.pass, passed);
    QCOMPARE(action.caretToEnd, caretToEnd);
}

void TestInputSaEditFilter::keyUp_data()
{
    QTest::addColumn<bool>("numberOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<bool>("clear");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Ctrl+A acts on the press; its release does nothing more.
    QTest::newRow("ctrl+a number") << true << int(Qt::Key_A) << ctrl << false << false << false;
    QTest::newRow("a alone") << true << int(Qt::Key_A) << none << false << false << false;
    // Ctrl+C and Ctrl+X ask for a copy only in a number field, and Ctrl+X also asks to clear; in a
    // plain field neither asks for anything.
    QTest::newRow("ctrl+c number") << true << int(Qt::Key_C) << ctrl << false << true << false;
    QTest::newRow("ctrl+c plain") << false << int(Qt::Key_C) << ctrl << false << false << false;
    QTest::newRow("ctrl+x number") << true << int(Qt::Key_X) << ctrl << false << true << true;
    QTest::newRow("ctrl+x plain") << false << int(Qt::Key_X) << ctrl << false << false << false;
    QTest::newRow("x alone") << true << int(Qt::Key_X) << none << false << false << false;
    QTest::newRow("ctrl+v number") << true << int(Qt::Key_V) << ctrl << false << false << false;
}

void TestInputSaEditFilter::keyUp()
{
    QFETCH(bool, numberOnly);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, selectAll);
    QFETCH(bool, copy);
    QFETCH(bool, clear);
    const NumberEditAction action = makeFilter(numberOnly ? u"n"_s : QString()).keyUp(key, modifiers);
    // Every key-up row passes; only the flags differ.
    QVERIFY(action.pass);
    QCOMPARE(action.selectAll, selectAll);
    QCOMPARE(action.copySelection, copy);
    QCOMPARE(action.clearText, clear);
}

void TestInputSaEditFilter::enterAndClick()
{
    const NumberFilter number = makeFilter(u"n"_s);
    const NumberFilter plain;
    // With true, entering either field selects all; with false, the number field does not.
    QVERIFY(number.enter(true).selectAll);
    QVERIFY(!number.enter(false).selectAll);
    QVERIFY(plain.enter(true).selectAll);
    // The click that brings the focus selects all; later clicks leave the caret.
    const NumberEditState caret{u"0.00"_s, 1, 0};
    const NumberEditState dragged{u"0.00"_s, 1, 2};
    QVERIFY(number.click(caret, true, true).selectAll);
    QVERIFY(plain.click(caret, true, true).selectAll);
    QVERIFY(!number.click(caret, false, true).selectAll);
    QVERIFY(!number.click(caret, true, false).selectAll);
    // A drag that already selected text keeps its selection, and a focusing click passes without
    // asking for caretToEnd.
    QVERIFY(!number.click(dragged, true, true).selectAll);
    QVERIFY(!number.click(caret, true, true).caretToEnd);
    QVERIFY(number.click(caret, true, true).pass);
}

void TestInputSaEditFilter::ctrlASelectsAll()
{
    // Ctrl+A types 0x01: every field selects all at the press and drops the character.
    for (const QString &options : {u"n"_s, QString(), u"ndml"_s}) {
        // The same state and character are tried on a number field, a plain field and a field with
        // every option, and all three must give the same flags.
        const NumberEditAction action = makeFilter(options).keyPress({u"12.5"_s, 2, 0}, QChar(1));
        QVERIFY(action.selectAll);
        QVERIFY(!action.pass);
        QVERIFY(!action.clearText);
    }
}

void TestInputSaEditFilter::pasted_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("selStart");
    QTest::addColumn<int>("selLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("caret");

    // pasted converts full-width digits and points, drops what a key would drop, cuts the text to
    // the limits, and leaves the caret just after the inserted text with no selection.
    QTest::newRow("full-width number") << u"nd"_s << QString() << 0 << 0 << u"１２．５"_s << u"12.5"_s << 4;
    QTest::newRow("over the whole text")
        << u"ndl"_s << u"0.00"_s << 0 << 4 << u"３６．４"_s << u"36.4"_s << 4;
    // The filter built in pasted allows two decimals, so "12.345" is cut to "12.34" and the caret
    // ends at 5.
    QTest::newRow("within the limits")
        << u"ndl"_s << QString() << 0 << 0 << u"１２．３４５"_s << u"12.34"_s << 5;
    // The comma, full-width letter and newline are dropped, leaving "12".
    QTest::newRow("what a key would drop")
        << u"nd"_s << QString() << 0 << 0 << u"１，２ｍ\n"_s << u"12"_s << 2;
    // The paste goes in at caret 1 of "19", and the caret ends at 3, just after the inserted
    // digits.
    QTest::newRow("into the middle") << u"n"_s << u"19"_s << 1 << 0 << u"２３"_s << u"1239"_s << 3;
    // A plain field inserts the clipboard unchanged, full-width characters included.
    QTest::newRow("plain field as it is") << QString() << u"a"_s << 1 << 0 << u"１ｂ"_s << u"a１ｂ"_s << 3;
}

void TestInputSaEditFilter::pasted()
{
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(int, selStart);
    QFETCH(int, selLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    QFETCH(int, caret);

    // Every row uses limits 9 and 2 with no maximum length; the limits apply only in rows whose
    // options include 'l'.
    const NumberFilter f = makeFilter(options, 9, 2, 0);
    const NumberEditState s = f.pasted(NumberEditState{text, selStart, selLength}, clipboard);
    QCOMPARE(s.text, after);
    QCOMPARE(s.selStart, caret);
    QCOMPARE(s.selLength, 0);
}

// The macro supplies main with a QCoreApplication, so these widget-free tests need no display.
QTEST_GUILESS_MAIN(TestInputSaEditFilter)
#include "tst_input_numberfilter.moc"
