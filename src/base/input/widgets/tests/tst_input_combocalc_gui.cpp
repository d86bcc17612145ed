#include "form/widgets/TestDialogPort.h"
#include "input/widgets/CalcComboBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Option letters of a row: M minusAllowed, S integerOnly, W evaluateOnEnter, Z zeroRefused.
class ComboCalcGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void enterEvaluates_data();
    void enterEvaluates();
    void keyFilter_data();
    void keyFilter();
    void editingKeys_data();
    void editingKeys();
    void wenterToggles();
    void recentList();
    void choiceMovesToTop();
    void enteringEvaluates();
    void changeOnlyForPlainNumbers_data();
    void changeOnlyForPlainNumbers();
    void divisionByZeroIsShown();
    void propertiesFromDesigner();
    void ctrlASelectsAll_data();
    void ctrlASelectsAll();
    void clickSelectsOnEntry();

private:
    void configure(const QString &flags);
    void typeAndEnter(const QString &text);

    TestDialogPort *m_dialogs = nullptr;
    QWidget *m_window = nullptr;
    QLineEdit *m_before = nullptr;
    CalcComboBox *m_box = nullptr;
};

static const QStringList kScales = {u"1"_s, u"10"_s, u"20"_s, u"30"_s, u"50"_s, u"100"_s, u"200"_s, u"300"_s,
    u"500"_s, u"600"_s, u"800"_s, u"1000"_s};

void ComboCalcGuiTest::init()
{
    m_dialogs = new TestDialogPort;
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_before = new QLineEdit(m_window);
    m_box = new CalcComboBox(m_window);
    m_box->setObjectName(u"ComboCalc1"_s);
    m_box->addItems(kScales);
    layout->addWidget(m_before);
    layout->addWidget(m_box);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_before->setFocus();
}

void ComboCalcGuiTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    delete m_dialogs;
    m_dialogs = nullptr;
}

void ComboCalcGuiTest::configure(const QString &flags)
{
    m_box->setMinusAllowed(flags.contains(u'M'));
    m_box->setIntegerOnly(flags.contains(u'S'));
    m_box->setEvaluateOnEnter(flags.contains(u'W'));
    m_box->setZeroRefused(flags.contains(u'Z'));
}

// Clears the box by hand (the box is entered first) and types text, then Enter.
void ComboCalcGuiTest::typeAndEnter(const QString &text)
{
    m_box->setFocus(Qt::TabFocusReason);
    m_box->setEditText(QString());
    QTest::keyClicks(m_box, text);
    QTest::keyClick(m_box, Qt::Key_Return);
}

void ComboCalcGuiTest::enterEvaluates_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<double>("value");

    QTest::newRow("product") << QString() << u"2*3.5"_s << u"7"_s << 7.0;
    QTest::newRow("quotient") << QString() << u"10/4"_s << u"2.5"_s << 2.5;
    QTest::newRow("product before sum") << QString() << u"2+3*4"_s << u"14"_s << 14.0;
    QTest::newRow("parentheses") << QString() << u"2*(3+4)"_s << u"14"_s << 14.0;
    QTest::newRow("absolute without Mainasu") << QString() << u"-5"_s << u"5"_s << 5.0;
    QTest::newRow("signed with Mainasu") << u"M"_s << u"-5"_s << u"-5"_s << -5.0;
    QTest::newRow("slope as angle") << QString() << u"//1"_s << u"45"_s << 45.0;
    QTest::newRow("slope 0.5") << QString() << u"//0.5"_s << u"26.565051177078"_s << 26.565051177078;
    QTest::newRow("integer display") << u"S"_s << u"12"_s << u"12"_s << 12.0;
    QTest::newRow("zero refused") << u"Z"_s << u"0"_s << u"1"_s << 1.0;
    QTest::newRow("zero allowed") << QString() << u"0"_s << u"0"_s << 0.0;
}

void ComboCalcGuiTest::enterEvaluates()
{
    QFETCH(QString, flags);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);

    configure(flags);
    typeAndEnter(typed);
    QCOMPARE(m_box->currentText(), shown);
    QCOMPARE(m_box->value(), value);
    QCOMPARE(m_box->lineEdit()->selectedText(), shown);
    QCOMPARE(m_box->itemText(0), shown);
}

void ComboCalcGuiTest::keyFilter_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");

    QTest::newRow("operators pass") << QString() << u"(1+2)*3/4-.5"_s << u"(1+2)*3/4-.5"_s;
    QTest::newRow("comma, letters, blanks dropped") << QString() << u"1,2 a=3x"_s << u"123"_s;
    QTest::newRow("integer box: digits and minus") << u"S"_s << u"-1.5*2,a"_s << u"-152"_s;
}

void ComboCalcGuiTest::keyFilter()
{
    QFETCH(QString, flags);
    QFETCH(QString, typed);
    QFETCH(QString, kept);

    configure(flags);
    m_box->setFocus(Qt::TabFocusReason);
    m_box->setEditText(QString());
    QTest::keyClicks(m_box, typed);
    QCOMPARE(m_box->currentText(), kept);
}

void ComboCalcGuiTest::editingKeys_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("keyText"); // as the X11 keyboard reports it
    QTest::addColumn<QString>("kept");

    // Delete is a key, not a typed character, whatever text the platform gives it.
    const QString del(QChar(0x7f));
    const QString bs(QChar(8));
    QTest::newRow("Delete") << QString() << 0 << int(Qt::Key_Delete) << del << u"23"_s;
    QTest::newRow("Delete in an integer box") << u"S"_s << 0 << int(Qt::Key_Delete) << del << u"23"_s;
    QTest::newRow("Delete without text") << QString() << 0 << int(Qt::Key_Delete) << QString() << u"23"_s;
    QTest::newRow("Backspace") << QString() << 3 << int(Qt::Key_Backspace) << bs << u"12"_s;
    QTest::newRow("Backspace dropped in an integer box")
        << u"S"_s << 3 << int(Qt::Key_Backspace) << bs << u"123"_s;
}

void ComboCalcGuiTest::editingKeys()
{
    QFETCH(QString, flags);
    QFETCH(int, caret);
    QFETCH(int, key);
    QFETCH(QString, keyText);
    QFETCH(QString, kept);

    configure(flags);
    m_box->setFocus(Qt::TabFocusReason);
    m_box->setEditText(u"123"_s);
    m_box->lineEdit()->setCursorPosition(caret);
    QTest::sendKeyEvent(QTest::Press, m_box, Qt::Key(key), keyText, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, m_box, Qt::Key(key), keyText, Qt::NoModifier);
    QCOMPARE(m_box->currentText(), kept);
}

void ComboCalcGuiTest::wenterToggles()
{
    configure(u"W"_s);
    typeAndEnter(u"2.5"_s);
    QCOMPARE(m_box->currentText(), u"2.5"_s);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->currentText(), u"2500"_s);
    QCOMPARE(m_box->value(), 2500.0);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->currentText(), u"2.5"_s);

    // A digit starts the count over: the next Enter keeps the value.
    QTest::keyClick(m_box, Qt::Key_3);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->currentText(), u"3"_s);
}

void ComboCalcGuiTest::recentList()
{
    typeAndEnter(u"150"_s);
    QCOMPARE(m_box->count(), 13);
    QCOMPARE(m_box->itemText(0), u"150"_s);
    QCOMPARE(m_box->currentText(), u"150"_s);

    for (const QString &v : {u"151"_s, u"152"_s, u"153"_s, u"154"_s})
        typeAndEnter(v);
    QCOMPARE(m_box->count(), 15);
    QCOMPARE(m_box->itemText(0), u"154"_s);
    QCOMPARE(m_box->itemText(14), u"600"_s); // "800" and "1000" were dropped

    // A value already listed moves up instead of being listed twice.
    typeAndEnter(u"20"_s);
    QCOMPARE(m_box->count(), 15);
    QCOMPARE(m_box->itemText(0), u"20"_s);
    QCOMPARE(m_box->findText(u"20"_s), 0);
}

void ComboCalcGuiTest::choiceMovesToTop()
{
    QSignalSpy clicked(m_box, &CalcComboBox::clicked);
    QSignalSpy selected(m_box, &CalcComboBox::selected);
    m_box->setFocus(Qt::TabFocusReason);
    clicked.clear();
    m_box->setCurrentIndex(kScales.indexOf(u"300"_s));
    // Down chooses the next item of the closed list, as a person does.
    QTest::keyClick(m_box, Qt::Key_Down);
    QCOMPARE(m_box->itemText(0), u"500"_s);
    QCOMPARE(m_box->itemText(1), u"1"_s);
    QCOMPARE(m_box->count(), 12);
    QCOMPARE(m_box->findText(u"500"_s), 0);
    QCOMPARE(m_box->currentText(), u"500"_s);
    QCOMPARE(m_box->value(), 500.0);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(selected.count(), 1);
}

void ComboCalcGuiTest::enteringEvaluates()
{
    QSignalSpy clicked(m_box, &CalcComboBox::clicked);
    m_box->setEditText(u"1/100"_s);
    QTest::keyClick(m_before, Qt::Key_Tab);
    QVERIFY(m_box->hasFocus());
    QCOMPARE(m_box->currentText(), u"0.01"_s);
    QCOMPARE(m_box->value(), 0.01);
    QCOMPARE(m_box->lineEdit()->selectedText(), u"0.01"_s);
    QCOMPARE(m_box->lineEdit()->maxLength(), 250);
    QCOMPARE(clicked.count(), 1);
}

void ComboCalcGuiTest::changeOnlyForPlainNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("changes");
    QTest::addColumn<double>("value");

    QTest::newRow("plain number") << u"12"_s << 2 << 12.0;
    QTest::newRow("decimal raises nothing") << u"0.5"_s << 1 << 0.0;
    QTest::newRow("expression raises nothing after the operator") << u"3*"_s << 1 << 3.0;
}

void ComboCalcGuiTest::changeOnlyForPlainNumbers()
{
    QFETCH(QString, typed);
    QFETCH(int, changes);
    QFETCH(double, value);

    m_box->setFocus(Qt::TabFocusReason);
    m_box->setEditText(QString());
    m_box->setValue(0);
    QSignalSpy changed(m_box, &CalcComboBox::changed);
    QTest::keyClicks(m_box, typed);
    QCOMPARE(changed.count(), changes);
    QCOMPARE(m_box->value(), value);
}

void ComboCalcGuiTest::divisionByZeroIsShown()
{
    typeAndEnter(u"1/0"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 1);
    QCOMPARE(m_box->currentText(), u"1/0"_s);
    QCOMPARE(m_box->count(), 12);

    // The box goes on working.
    QTest::keyClick(m_box, Qt::Key_Backspace);
    QTest::keyClicks(m_box, u"4"_s);
    QTest::keyClick(m_box, Qt::Key_Return);
    QCOMPARE(m_box->currentText(), u"0.25"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 1);

    // A box with a caption (the binder gives it the field's) names itself.
    m_dialogs->clear();
    m_box->setAccessibleName(u"地震時割増率"_s);
    typeAndEnter(u"2*"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error),
        QStringList{
            u"「地震時割増率」の「2*」の後に数値がありません。\n数値と + - × ÷ ( ) の式で入力してください。"_s});
    QCOMPARE(m_box->currentText(), u"2*"_s);
}

void ComboCalcGuiTest::propertiesFromDesigner()
{
    CalcComboBox fresh;
    QVERIFY(fresh.isEditable());
    for (const char *name : {"minusAllowed", "integerOnly", "evaluateOnEnter", "zeroRefused"}) {
        QCOMPARE(fresh.property(name).toBool(), false);
        QVERIFY(fresh.setProperty(name, true));
        QCOMPARE(fresh.property(name).toBool(), true);
    }
}

void ComboCalcGuiTest::ctrlASelectsAll_data()
{
    QTest::addColumn<bool>("ctrlFirst"); // Ctrl let go before A

    QTest::newRow("A released first") << false;
    QTest::newRow("Ctrl released first") << true;
}

void ComboCalcGuiTest::ctrlASelectsAll()
{
    QFETCH(bool, ctrlFirst);

    m_box->setFocus(Qt::TabFocusReason);
    m_box->setEditText(u"100"_s);
    m_box->lineEdit()->setCursorPosition(1);
    QTest::keyPress(m_box, Qt::Key_Control);
    QTest::keyPress(m_box, Qt::Key_A, Qt::ControlModifier);
    if (ctrlFirst) {
        QTest::keyRelease(m_box, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyRelease(m_box, Qt::Key_A);
    } else {
        QTest::keyRelease(m_box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(m_box, Qt::Key_Control, Qt::ControlModifier);
    }
    QCOMPARE(m_box->lineEdit()->selectedText(), u"100"_s);
    // Typing replaces the value instead of appending to it ("0200").
    QTest::keyClicks(m_box, u"200"_s);
    QCOMPARE(m_box->currentText(), u"200"_s);
}

void ComboCalcGuiTest::clickSelectsOnEntry()
{
    m_box->setEditText(u"100"_s);
    QLineEdit *edit = m_box->lineEdit();
    const QPoint left(edit->contentsRect().left() + 4, edit->height() / 2);
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, left);
    QVERIFY(m_box->hasFocus());
    QCOMPARE(edit->selectedText(), u"100"_s);
    // A second click places the caret where it falls.
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, left);
    QVERIFY(!edit->hasSelectedText());
    QCOMPARE(edit->cursorPosition(), 0);
}

QTEST_MAIN(ComboCalcGuiTest)
#include "tst_input_combocalc_gui.moc"
