#include "input/CalcError.h"
#include "input/CalcComboLogic.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Options as letters: m minusAllowed, s integerOnly, w evaluateOnEnter, z zeroRefused.
CalcComboLogic makeBox(const QString &options, const QString &text = QString())
{
    CalcComboLogic box;
    box.setMinusAllowed(options.contains(u'm'));
    box.setIntegerOnly(options.contains(u's'));
    box.setEvaluateOnEnter(options.contains(u'w'));
    box.setZeroRefused(options.contains(u'z'));
    box.setText(text);
    return box;
}

const QStringList kScales = {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s,
    u"500"_s, u"600"_s, u"800"_s, u"1000"_s};

} // namespace

class TestInputComboCalc : public QObject
{
    Q_OBJECT

private slots:
    void keyPress_data();
    void keyPress();
    void ctrlASelectsAll_data();
    void ctrlASelectsAll();
    void enterKey_data();
    void enterKey();
    void enterErrorKeepsState();
    void wenterSequence();
    void click_data();
    void click();
    void enterBoxSetsMaxLength();
    void change_data();
    void change();
    void recentList();
    void recentListMovesRepeat();
    void selectMovesToTop();
};

void TestInputComboCalc::keyPress_data()
{
    QTest::addColumn<bool>("integerOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    const QString free = u"0123456789()*+-./"_s;
    for (QChar c : free)
        QTest::addRow("plain '%c'", char(c.unicode())) << false << QString(c) << true;
    QTest::newRow("plain backspace") << false << QString(QChar(8)) << true;
    for (QChar c : u"0123456789-"_s)
        QTest::addRow("seisu '%c'", char(c.unicode())) << true << QString(c) << true;
    for (QChar c : u"()*+./,aX =\r"_s)
        QTest::addRow("seisu drops U+%04X", c.unicode()) << true << QString(c) << false;
    QTest::newRow("seisu backspace") << true << QString(QChar(8)) << false;
    for (QChar c : u",aX =\r"_s)
        QTest::addRow("plain drops U+%04X", c.unicode()) << false << QString(c) << false;
    QTest::newRow("full-width digit") << false << u"１"_s << false;
}

void TestInputComboCalc::keyPress()
{
    QFETCH(bool, integerOnly);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    QCOMPARE(makeBox(integerOnly ? u"s"_s : QString()).keyPress(typed.at(0)), accepted);
}

void TestInputComboCalc::ctrlASelectsAll_data()
{
    QTest::addColumn<QString>("options");
    QTest::newRow("plain") << QString();
    QTest::newRow("integer box") << u"s"_s;
}

void TestInputComboCalc::ctrlASelectsAll()
{
    QFETCH(QString, options);
    CalcComboLogic box = makeBox(options, u"200"_s);
    box.setSelection(1, 0);
    // Ctrl+A types the control character 0x01: swallowed, the whole text selected.
    QVERIFY(!box.keyPress(QChar(1)));
    QCOMPARE(box.selStart(), 0);
    QCOMPARE(box.selLength(), CalcComboLogic::kSelectAll);
    QCOMPARE(box.text(), u"200"_s);
}

void TestInputComboCalc::enterKey_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    QTest::newRow("2*3.5") << QString() << u"2*3.5"_s << u"7"_s << 7.0;
    QTest::newRow("10/4") << QString() << u"10/4"_s << u"2.5"_s << 2.5;
    QTest::newRow("-5 absolute") << QString() << u"-5"_s << u"5"_s << 5.0;
    QTest::newRow("-5 Mainasu") << u"m"_s << u"-5"_s << u"-5"_s << -5.0;
    QTest::newRow("1/100") << QString() << u"1/100"_s << u"0.01"_s << 0.01;
    QTest::newRow("//1") << QString() << u"//1"_s << u"45"_s << 45.0;
    QTest::newRow("//0.5") << QString() << u"//0.5"_s << u"26.565051177078"_s << 26.565051177078;
    QTest::newRow("5/6 15 digits") << QString() << u"5/6"_s << u"0.833333333333333"_s << 0.833333333333333;
    QTest::newRow("seisu 12.4") << u"s"_s << u"12.4"_s << u"12"_s << 12.0;
    QTest::newRow("seisu 0.5") << u"s"_s << u"0.5"_s << u"0.50"_s << 0.5;
    QTest::newRow("seisu tie") << u"s"_s << u"5/2"_s << u"3"_s << 3.0;
    QTest::newRow("seisu 0.999") << u"s"_s << u"0.999"_s << u"1"_s << 1.0;
    QTest::newRow("seisu 0.998") << u"s"_s << u"0.998"_s << u"1.00"_s << 1.0;
    QTest::newRow("seisu negative") << u"ms"_s << u"-12.4"_s << u"-12.40"_s << -12.4;
    QTest::newRow("zerokyohi 0") << u"z"_s << u"0"_s << u"1"_s << 1.0;
    QTest::newRow("zerokyohi seisu 0") << u"sz"_s << u"0"_s << u"1"_s << 1.0;
    QTest::newRow("zero kept") << QString() << u"0"_s << u"0"_s << 0.0;
    QTest::newRow("full-width") << QString() << u"１．５＊２"_s << u"3"_s << 3.0;
}

void TestInputComboCalc::enterKey()
{
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, value);

    CalcComboLogic box = makeBox(options, text);
    box.setItems(kScales);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.selStart(), 0);
    QCOMPARE(box.selLength(), CalcComboLogic::kSelectAll);
    QCOMPARE(box.items().first(), shown);
    QCOMPARE(box.itemIndex(), 0);
}

void TestInputComboCalc::enterErrorKeepsState()
{
    // An arithmetic error and texts that cannot be read whole (zeroRefused
    // does not turn them into 1).
    const std::pair<QString, CalcError::Kind> cases[]
        = {{u"1/0"_s, CalcError::Kind::DivisionByZero}, {u"abc"_s, CalcError::Kind::Unreadable},
            {QString(), CalcError::Kind::Unreadable}, {u"2*"_s, CalcError::Kind::Unreadable}};
    for (const auto &[text, kind] : cases) {
        CalcComboLogic box = makeBox(u"wz"_s, text);
        box.setItems(kScales);
        box.setValue(50);
        try {
            box.keyUp(Qt::Key_Enter);
            QFAIL("no error");
        } catch (const CalcError &e) {
            QCOMPARE(e.kind(), kind);
        }
        QCOMPARE(box.text(), text);
        QCOMPARE(box.items(), kScales);
        QCOMPARE(box.value(), 50.0);
        QCOMPARE(box.enterCount(), 0);
    }
}

void TestInputComboCalc::wenterSequence()
{
    CalcComboLogic box = makeBox(u"w"_s, u"2.5"_s);
    const QStringList expected = {u"2.5"_s, u"2500"_s, u"2.5"_s, u"2500"_s, u"2.5"_s};
    for (const QString &shown : expected) {
        box.keyUp(Qt::Key_Return);
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.value(), CalcComboLogic::valueOf(shown));
    }
    // Typing starts over: the next Enter shows the value itself.
    box.setText(u"3"_s);
    box.keyUp(Qt::Key_3);
    QCOMPARE(box.enterCount(), 0);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.text(), u"3"_s);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.text(), u"3000"_s);
    // A zero value still counts the Enter.
    box.setText(u"0"_s);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.text(), u"0"_s);
    QCOMPARE(box.enterCount(), 3);
    // Without evaluateOnEnter, Enter never scales.
    CalcComboLogic plain = makeBox(QString(), u"2.5"_s);
    plain.keyUp(Qt::Key_Return);
    plain.keyUp(Qt::Key_Return);
    QCOMPARE(plain.text(), u"2.5"_s);
}

void TestInputComboCalc::click_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    QTest::newRow("2*3.5") << QString() << u"2*3.5"_s << u"7"_s << 7.0;
    QTest::newRow("1/100") << QString() << u"1/100"_s << u"0.01"_s << 0.01;
    QTest::newRow("-5 shows and holds 5") << QString() << u"-5"_s << u"5"_s << 5.0;
    QTest::newRow("-5 Mainasu") << u"m"_s << u"-5"_s << u"-5"_s << -5.0;
    QTest::newRow("seisu keeps general form") << u"s"_s << u"12.4"_s << u"12.4"_s << 12.4;
    QTest::newRow("zerokyohi") << u"z"_s << u"0"_s << u"1"_s << 1.0;
    // Entering or clicking an empty box is no calculation: nothing to refuse.
    QTest::newRow("empty") << QString() << QString() << QString() << 0.0;
    QTest::newRow("empty zerokyohi") << u"z"_s << QString() << QString() << 0.0;
}

void TestInputComboCalc::click()
{
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(double, value);

    CalcComboLogic box = makeBox(options, text);
    box.setItems(kScales);
    box.click();
    QCOMPARE(box.text(), shown);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.selLength(), CalcComboLogic::kSelectAll);
    QCOMPARE(box.items(), kScales); // a click remembers nothing
}

void TestInputComboCalc::enterBoxSetsMaxLength()
{
    CalcComboLogic box = makeBox(QString(), u"1/100"_s);
    QCOMPARE(box.maxLength(), 0);
    box.enter();
    QCOMPARE(box.maxLength(), 250);
    QCOMPARE(box.text(), u"0.01"_s);
    QCOMPARE(box.value(), 0.01);
}

void TestInputComboCalc::change_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<double>("value");

    const double old = 42;
    QTest::newRow("number") << QString() << u"150"_s << true << 150.0;
    QTest::newRow("decimal") << QString() << u"0.5"_s << false << old;
    QTest::newRow("empty") << QString() << QString() << false << old;
    for (QChar c : u"*/-,.()+"_s)
        QTest::addRow("with '%c'", char(c.unicode())) << QString() << u"1"_s + c + u"2"_s << false << old;
    QTest::newRow("zero") << QString() << u"0"_s << true << 0.0;
    QTest::newRow("zerokyohi zero") << u"z"_s << u"0"_s << true << 1.0;
    QTest::newRow("unreadable") << QString() << u"1e"_s << true << 0.0;
}

void TestInputComboCalc::change()
{
    QFETCH(QString, options);
    QFETCH(QString, text);
    QFETCH(bool, raised);
    QFETCH(double, value);

    CalcComboLogic box = makeBox(options, text);
    box.setValue(42);
    QCOMPARE(box.change(), raised);
    QCOMPARE(box.value(), value);
    QCOMPARE(box.text(), text);
}

void TestInputComboCalc::recentList()
{
    CalcComboLogic box;
    box.setItems(kScales);
    box.setText(u"150"_s);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.items().size(), 13);
    QCOMPARE(box.items().first(), u"150"_s);

    const QList<int> sizes = {14, 15, 15, 15};
    const QStringList values = {u"160"_s, u"170"_s, u"180"_s, u"190"_s};
    for (int i = 0; i < values.size(); ++i) {
        box.setText(values.at(i));
        box.keyUp(Qt::Key_Return);
        QCOMPARE(box.items().size(), sizes.at(i));
    }
    const QStringList expected = {u"190"_s, u"180"_s, u"170"_s, u"160"_s, u"150"_s, u"1"_s, u"10"_s, u"20"_s,
        u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s, u"500"_s, u"600"_s};
    QCOMPARE(box.items(), expected);
    QCOMPARE(box.text(), u"190"_s);
    QCOMPARE(box.value(), 190.0);
}

void TestInputComboCalc::recentListMovesRepeat()
{
    CalcComboLogic box;
    box.setItems({u"10"_s, u"100"_s, u"20"_s, u"100"_s});
    box.setText(u"50*2"_s);
    box.keyUp(Qt::Key_Return);
    QCOMPARE(box.items(), (QStringList{u"100"_s, u"10"_s, u"20"_s}));

    // pushTextToList on its own takes the text as it stands.
    box.setText(u"20"_s);
    box.pushTextToList();
    QCOMPARE(box.items(), (QStringList{u"20"_s, u"100"_s, u"10"_s}));
    QCOMPARE(box.value(), 20.0);
    QCOMPARE(box.text(), u"20"_s);
}

void TestInputComboCalc::selectMovesToTop()
{
    CalcComboLogic box;
    box.setItems(kScales);
    // The platform sets the text to the chosen item, then clicks, then selects.
    box.setText(kScales.at(8));
    box.click();
    box.select(8);
    QCOMPARE(box.items().size(), 12);
    QCOMPARE(box.items().first(), u"500"_s);
    QCOMPARE(box.items().mid(1), QStringList(kScales.mid(0, 8)) + kScales.mid(9));
    QCOMPARE(box.itemIndex(), 0);
    QCOMPARE(box.text(), u"500"_s);
    QCOMPARE(box.value(), 500.0);

    box.select(12); // out of range: nothing
    QCOMPARE(box.items().first(), u"500"_s);
}

QTEST_GUILESS_MAIN(TestInputComboCalc)
#include "tst_input_combocalc.moc"
