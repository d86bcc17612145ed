#include "input/widgets/NumberEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

// Option letters of a row: N NumberOnly, D DotEnabled, M MinusEnabled,
// L LimitEnabled.
struct Options
{
    QString flags;
    int limitInteger = 9;
    int limitDecimal = 3;
};
Q_DECLARE_METATYPE(Options)

// Key clicks for each character, also for characters without a key of their own.
static void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

class SaEditTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void typing_data();
    void typing();
    void caretKeys_data();
    void caretKeys();
    void clipboardKeys_data();
    void clipboardKeys();
    void noKeyboardPaste_data();
    void noKeyboardPaste();
    void enteringByKeyboardSelectsAll();
    void clickSelectsOnEntry_data();
    void clickSelectsOnEntry();
    void ctrlAHoweverReleased_data();
    void ctrlAHoweverReleased();
    void enterFocusMove();
    void negativeLimitsAreIgnored();
    void propertiesFromDesigner();
    void inputMethodOffForNumbers();
    void contextMenuPasteFollowsTheRules();
    void keyboardPasteIsTyping_data();
    void keyboardPasteIsTyping();

private:
    void configure(const Options &o);
    // Text with the caret at caret, or the range [caret, caret + selected) selected.
    void prepare(const QString &text, int caret, int selected = 0);

    QWidget *m_window = nullptr;
    NumberEdit *m_edit = nullptr;
    NumberEdit *m_next = nullptr;
    QLineEdit *m_before = nullptr;
};

void SaEditTest::init()
{
    m_window = new QWidget;
    auto *layout = new QVBoxLayout(m_window);
    m_before = new QLineEdit(m_window);
    m_before->setObjectName(u"before"_s);
    m_edit = new NumberEdit(m_window);
    m_edit->setObjectName(u"SaEdit3"_s);
    m_next = new NumberEdit(m_window);
    m_next->setObjectName(u"SaEdit4"_s);
    layout->addWidget(m_before);
    layout->addWidget(m_edit);
    layout->addWidget(m_next);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_edit->setFocus(Qt::OtherFocusReason);
}

void SaEditTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void SaEditTest::configure(const Options &o)
{
    m_edit->setNumberOnly(o.flags.contains(u'N'));
    m_edit->setDotEnabled(o.flags.contains(u'D'));
    m_edit->setMinusEnabled(o.flags.contains(u'M'));
    m_edit->setLimitEnabled(o.flags.contains(u'L'));
    m_edit->setLimitInteger(o.limitInteger);
    m_edit->setLimitDecimal(o.limitDecimal);
}

void SaEditTest::prepare(const QString &text, int caret, int selected)
{
    m_edit->setText(text);
    if (selected > 0)
        m_edit->setSelection(caret, selected);
    else
        m_edit->setCursorPosition(caret);
}

void SaEditTest::typing_data()
{
    QTest::addColumn<Options>("options");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    const Options all{u"NDML"_s, 9, 3};
    QTest::newRow("point at the end") << Options{u"ND"_s} << u"12"_s << 2 << 0 << u"."_s << u"12."_s;
    QTest::newRow("point inside dropped") << Options{u"ND"_s} << u"12"_s << 1 << 0 << u"."_s << u"12"_s;
    QTest::newRow("second point dropped") << Options{u"ND"_s} << u"1.2"_s << 3 << 0 << u"."_s << u"1.2"_s;
    QTest::newRow("point without DotEnabled") << Options{u"N"_s} << u"12"_s << 2 << 0 << u"."_s << u"12"_s;
    QTest::newRow("decimal limit at the end")
        << Options{u"NDL"_s, 9, 1} << u"12.5"_s << 4 << 0 << u"3"_s << u"12.5"_s;
    QTest::newRow("decimal limit before the point")
        << Options{u"NDL"_s, 9, 1} << u"12.5"_s << 0 << 0 << u"3"_s << u"12.5"_s;
    QTest::newRow("typing stops at two decimals")
        << Options{u"NDL"_s, 9, 2} << QString() << 0 << 0 << u"12.345"_s << u"12.34"_s;
    QTest::newRow("integer limit") << Options{u"NL"_s, 4, 3} << u"1234"_s << 4 << 0 << u"5"_s << u"1234"_s;
    QTest::newRow("full selection overtyped")
        << Options{u"NL"_s, 4, 3} << u"1234"_s << 0 << 4 << u"5"_s << u"5"_s;
    QTest::newRow("partial selection replaced within the limit")
        << Options{u"NL"_s, 4, 3} << u"1234"_s << 0 << 2 << u"5"_s << u"534"_s;
    QTest::newRow("whole text of a full field replaced")
        << Options{u"NDL"_s, 9, 2} << u"0.00"_s << 0 << 4 << u"1.25"_s << u"1.25"_s;
    QTest::newRow("zero selected, not appended to")
        << Options{u"NDL"_s, 9, 2} << u"0"_s << 0 << 1 << u"5"_s << u"5"_s;
    QTest::newRow("integer limit 0") << Options{u"NDL"_s, 0, 3} << QString() << 0 << 0 << u"5.5"_s << u".5"_s;
    QTest::newRow("integer limit 0 keeps a selection")
        << Options{u"NL"_s, 0, 3} << u"12"_s << 0 << 2 << u"5"_s << u"12"_s;
    QTest::newRow("minus at the start") << all << u"12"_s << 0 << 0 << u"-"_s << u"-12"_s;
    QTest::newRow("minus elsewhere dropped") << all << u"12"_s << 2 << 0 << u"-"_s << u"12"_s;
    QTest::newRow("minus only once") << all << u"-12"_s << 0 << 0 << u"-"_s << u"-12"_s;
    QTest::newRow("minus without MinusEnabled")
        << Options{u"ND"_s} << QString() << 0 << 0 << u"-5"_s << u"5"_s;
    QTest::newRow("minus over a full selection") << all << u"12"_s << 0 << 2 << u"-3"_s << u"-3"_s;
    QTest::newRow("letters, comma, plus, blank dropped")
        << all << QString() << 0 << 0 << u"a1,2+3 4"_s << u"1234"_s;
    QTest::newRow("full-width digits and point") << all << QString() << 0 << 0 << u"１２．５"_s << u"12.5"_s;
    QTest::newRow("full-width within the limits")
        << Options{u"NDL"_s, 9, 2} << QString() << 0 << 0 << u"１．２３４"_s << u"1.23"_s;
    QTest::newRow("full-width letters dropped") << all << QString() << 0 << 0 << u"ａ１－"_s << u"1"_s;
    QTest::newRow("no limit without LimitEnabled")
        << Options{u"N"_s, 2, 0} << QString() << 0 << 0 << u"1234567890123"_s << u"1234567890123"_s;
    QTest::newRow("plain field takes anything")
        << Options{QString()} << QString() << 0 << 0 << u"a,b -1"_s << u"a,b -1"_s;
}

void SaEditTest::typing()
{
    QFETCH(Options, options);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(int, selected);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    configure(options);
    prepare(text, caret, selected);
    type(m_edit, typed);
    QCOMPARE(m_edit->text(), expected);
}

void SaEditTest::caretKeys_data()
{
    QTest::addColumn<bool>("numberOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("expected"); // after the key and then typing "9"

    QTest::newRow("Delete does nothing") << true << int(Qt::Key_Delete) << u"1923"_s;
    QTest::newRow("Home goes home") << true << int(Qt::Key_Home) << u"9123"_s;
    QTest::newRow("Left goes left") << true << int(Qt::Key_Left) << u"9123"_s;
    QTest::newRow("Right goes right") << true << int(Qt::Key_Right) << u"1293"_s;
    QTest::newRow("End goes to the end") << true << int(Qt::Key_End) << u"1239"_s;
    QTest::newRow("Backspace deletes") << true << int(Qt::Key_Backspace) << u"923"_s;
    QTest::newRow("plain field: Delete deletes") << false << int(Qt::Key_Delete) << u"193"_s;
    QTest::newRow("plain field: Home goes home") << false << int(Qt::Key_Home) << u"9123"_s;
}

void SaEditTest::caretKeys()
{
    QFETCH(bool, numberOnly);
    QFETCH(int, key);
    QFETCH(QString, expected);

    m_edit->setNumberOnly(numberOnly);
    prepare(u"123"_s, 1);
    QTest::keyClick(m_edit, Qt::Key(key));
    QTest::keyClick(m_edit, Qt::Key_9, Qt::NoModifier);
    QCOMPARE(m_edit->text(), expected);
}

void SaEditTest::clipboardKeys_data()
{
    QTest::addColumn<bool>("numberOnly");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");

    QTest::newRow("Ctrl+C copies the selection") << true << int(Qt::Key_C) << u"123.5"_s << u"23"_s;
    QTest::newRow("Ctrl+X empties the whole field") << true << int(Qt::Key_X) << QString() << u"23"_s;
    QTest::newRow("plain field: Ctrl+X cuts the selection") << false << int(Qt::Key_X) << u"1.5"_s << u"23"_s;
}

void SaEditTest::clipboardKeys()
{
    QFETCH(bool, numberOnly);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);

    QApplication::clipboard()->setText(u"old"_s);
    m_edit->setNumberOnly(numberOnly);
    m_edit->setDotEnabled(true);
    prepare(u"123.5"_s, 1, 2);
    QTest::keyClick(m_edit, Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(m_edit->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

void SaEditTest::noKeyboardPaste_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");

    QTest::newRow("Ctrl+V") << int(Qt::Key_V) << int(Qt::ControlModifier);
    QTest::newRow("Shift+Insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier);
}

void SaEditTest::noKeyboardPaste()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);

    QApplication::clipboard()->setText(u"abc"_s);
    m_edit->setNumberOnly(true);
    prepare(u"12"_s, 2);
    QTest::keyClick(m_edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_edit->text(), u"12"_s);
}

void SaEditTest::enteringByKeyboardSelectsAll()
{
    m_edit->setText(u"123"_s);
    m_before->setFocus();
    QTest::keyClick(m_before, Qt::Key_Tab);
    QVERIFY(m_edit->hasFocus());
    QCOMPARE(m_edit->selectedText(), u"123"_s);

    // Ctrl+A selects all again after a click has put the caret somewhere.
    m_edit->setCursorPosition(1);
    QTest::keyClick(m_edit, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(m_edit->selectedText(), u"123"_s);

    // Without AutoSelect entering leaves the text unselected.
    m_next->setAutoSelect(false);
    m_next->setText(u"45"_s);
    QTest::keyClick(m_edit, Qt::Key_Tab);
    QVERIFY(m_next->hasFocus());
    QVERIFY(!m_next->hasSelectedText());
}

void SaEditTest::clickSelectsOnEntry_data()
{
    QTest::addColumn<bool>("numberOnly");

    QTest::newRow("number field") << true;
    QTest::newRow("plain field") << false;
}

void SaEditTest::clickSelectsOnEntry()
{
    QFETCH(bool, numberOnly);

    m_next->setNumberOnly(numberOnly);
    m_next->setDotEnabled(true);
    m_next->setLimitEnabled(true);
    m_next->setLimitDecimal(2);
    m_next->setText(u"0.00"_s);
    QSignalSpy clicks(m_next, &NumberEdit::clicked);
    // The click that brings the focus selects the whole text, as Tab does.
    const QPoint left(m_next->contentsRect().left() + 4, m_next->height() / 2);
    QTest::mouseClick(m_next, Qt::LeftButton, Qt::NoModifier, left);
    QVERIFY(m_next->hasFocus());
    QCOMPARE(m_next->selectedText(), u"0.00"_s);
    QCOMPARE(clicks.count(), 1);
    // A later click places the caret and it stays there.
    QTest::mouseClick(m_next, Qt::LeftButton, Qt::NoModifier, left);
    QVERIFY(!m_next->hasSelectedText());
    QCOMPARE(m_next->cursorPosition(), 0);
    QTest::keyClick(m_next, Qt::Key_End);
    QTest::keyClick(m_next, Qt::Key_Left);
    QCOMPARE(m_next->cursorPosition(), 3);
    // Typing over a fresh whole selection replaces "0.00".
    QTest::mouseClick(m_edit, Qt::LeftButton, Qt::NoModifier, left);
    QTest::mouseClick(m_next, Qt::LeftButton, Qt::NoModifier, left);
    type(m_next, u"2.5"_s);
    QCOMPARE(m_next->text(), u"2.5"_s);
}

void SaEditTest::ctrlAHoweverReleased_data()
{
    QTest::addColumn<bool>("numberOnly");
    QTest::addColumn<bool>("ctrlFirst"); // Ctrl let go before A

    QTest::newRow("number field, A released first") << true << false;
    QTest::newRow("number field, Ctrl released first") << true << true;
    QTest::newRow("plain field, Ctrl released first") << false << true;
}

void SaEditTest::ctrlAHoweverReleased()
{
    QFETCH(bool, numberOnly);
    QFETCH(bool, ctrlFirst);

    m_edit->setNumberOnly(numberOnly);
    prepare(u"123"_s, 1);
    QTest::keyPress(m_edit, Qt::Key_Control);
    QTest::keyPress(m_edit, Qt::Key_A, Qt::ControlModifier);
    if (ctrlFirst) {
        QTest::keyRelease(m_edit, Qt::Key_Control, Qt::ControlModifier);
        QTest::keyRelease(m_edit, Qt::Key_A);
    } else {
        QTest::keyRelease(m_edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyRelease(m_edit, Qt::Key_Control, Qt::ControlModifier);
    }
    QCOMPARE(m_edit->selectedText(), u"123"_s);
    QCOMPARE(m_edit->text(), u"123"_s);
}

void SaEditTest::enterFocusMove()
{
    m_edit->setNumberOnly(true);
    m_edit->setText(u"12"_s);
    m_edit->setCursorPosition(2);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_edit->hasFocus());

    m_edit->setEnterFocusMove(true);
    QTest::keyClick(m_edit, Qt::Key_Return);
    QVERIFY(m_next->hasFocus());
    QCOMPARE(m_edit->text(), u"12"_s);
}

void SaEditTest::negativeLimitsAreIgnored()
{
    m_edit->setLimitInteger(4);
    m_edit->setLimitInteger(-1);
    QCOMPARE(m_edit->limitInteger(), 4);
    m_edit->setLimitDecimal(-5);
    QCOMPARE(m_edit->limitDecimal(), 3);
    QVERIFY(m_edit->setProperty("LimitInteger", -2));
    QCOMPARE(m_edit->limitInteger(), 4);
}

void SaEditTest::propertiesFromDesigner()
{
    // The frames' forms set these by name.
    NumberEdit fresh;
    QCOMPARE(fresh.property("NumberOnly").toBool(), false);
    QCOMPARE(fresh.property("LimitInteger").toInt(), 9);
    QCOMPARE(fresh.property("LimitDecimal").toInt(), 3);
    for (const char *name : {"NumberOnly", "DotEnabled", "MinusEnabled", "LimitEnabled", "EnterFocusMove"}) {
        QVERIFY(fresh.setProperty(name, true));
        QCOMPARE(fresh.property(name).toBool(), true);
    }
}

void SaEditTest::inputMethodOffForNumbers()
{
    m_edit->setNumberOnly(true);
    QVERIFY(!m_edit->testAttribute(Qt::WA_InputMethodEnabled));
    m_edit->setNumberOnly(false);
    QVERIFY(m_edit->testAttribute(Qt::WA_InputMethodEnabled));
}

void SaEditTest::contextMenuPasteFollowsTheRules()
{
    configure(Options{u"NDL"_s, 9, 2});
    prepare(u"0.00"_s, 0, 4);
    QApplication::clipboard()->setText(u"３６．４５６ｍ"_s);
    QSignalSpy edited(m_edit, &QLineEdit::textEdited);
    bool triggered = false;
    QTimer::singleShot(0, this, [&triggered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QString key = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
        for (QAction *paste : menu->actions()) {
            if (paste->text().endsWith(key)) {
                triggered = true;
                paste->trigger();
            }
        }
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(2, 2), m_edit->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(m_edit, &event);
    QVERIFY(triggered);
    QCOMPARE(m_edit->text(), u"36.45"_s);
    QCOMPARE(edited.size(), 1);
}

void SaEditTest::keyboardPasteIsTyping_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("expected");

    const int ctrlV = int(Qt::Key_V);
    const int ctrl = int(Qt::ControlModifier);
    const int insert = int(Qt::Key_Insert);
    const int shift = int(Qt::ShiftModifier);
    QTest::newRow("Ctrl+V full-width") << ctrlV << ctrl << u"３６．４５６ｍ"_s << u"36.45"_s;
    QTest::newRow("Shift+Insert full-width") << insert << shift << u"３６．４５６ｍ"_s << u"36.45"_s;
    QTest::newRow("Ctrl+V two points") << ctrlV << ctrl << u"1.2.3"_s << u"1.23"_s;
    QTest::newRow("Ctrl+V minus inside") << ctrlV << ctrl << u"5-2"_s << u"52"_s;
    QTest::newRow("Ctrl+V letters only") << ctrlV << ctrl << u"abc"_s << QString();
    QTest::newRow("Shift+Insert blanks") << insert << shift << u" 7 "_s << u"7"_s;
}

// A pasted text lands as the same characters typed one by one would.
void SaEditTest::keyboardPasteIsTyping()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(QString, expected);

    configure(Options{u"NDML"_s, 9, 2});
    prepare(QString(), 0);
    m_edit->setFocus();
    type(m_edit, clipboard);
    const QString typed = m_edit->text();

    prepare(QString(), 0);
    QApplication::clipboard()->setText(clipboard);
    QSignalSpy edited(m_edit, &QLineEdit::textEdited);
    QTest::keyClick(m_edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(m_edit->text(), typed);
    QCOMPARE(m_edit->text(), expected);
    QCOMPARE(edited.size(), expected.isEmpty() ? 0 : 1);
}

QTEST_MAIN(SaEditTest)
#include "tst_input_numberedit.moc"
