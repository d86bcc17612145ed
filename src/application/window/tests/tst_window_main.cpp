#include "form/IniFile.h"
#include "window/AboutBox.h"
#include "window/MainWindow.h"
#include "form/widgets/TestDialogPort.h"
#include "input/widgets/CalcComboBox.h"
#include "input/widgets/NumberEdit.h"
#include "opening/widgets/OpeningFrame.h"
#include "timber/widgets/TimberFrame.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

const QString kExchange = u"入力ﾃﾞ-ﾀ-が初期化されますが、よろしいですか？"_s;
const QString kClose = u"デ－タ－が失われますがよろしいですか？"_s;

QString iniValue(const QString &path, const QString &section, const QString &key)
{
    IniFile ini;
    if (!ini.load(path))
        return u"<no file>"_s;
    QString v;
    return ini.value(section, key, &v) ? v : u"<no key>"_s;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class MainWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithOpeningChecks();
    void fontFallback();
    void exchangeFrames_data();
    void exchangeFrames();
    void closing_data();
    void closing();
    void firstRunWritesDefaults_data();
    void firstRunWritesDefaults();
    void settingsReadAtStart();
    void typedOnOutputTabSavedOnlyAfterLeavingIt_data();
    void typedOnOutputTabSavedOnlyAfterLeavingIt();
    void failedSaveIsReported();
    void enterMovesLikeTab_data();
    void enterMovesLikeTab();
    void enterNeverReachesControls();
    void enterEvaluatesCalculatingBox_data();
    void enterEvaluatesCalculatingBox();
    void calculatingBoxErrorKeepsFocus();
    void aboutBoxIsModal();

private:
    void open();
    // Destroys the window as the program's end does.
    void destroy();
    QAction *action(const char *name) const;
    QWidget *control(const QString &name) const;
    // Shows the page of PageControl1 captioned caption.
    void showPage(const QString &caption);
    // Tab or Enter from w; returns the widget that has the focus then.
    QWidget *moveFrom(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods);

    QTemporaryDir *m_dir = nullptr;
    QString m_path;
    TestDialogPort *m_dialogs = nullptr;
    MainWindow *m_window = nullptr;
};

void MainWindowTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"sk1.ini"_s);
    m_dialogs = new TestDialogPort;
}

void MainWindowTest::cleanup()
{
    destroy();
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    delete m_dialogs;
    m_dialogs = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void MainWindowTest::open()
{
    m_window = new MainWindow(m_path);
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void MainWindowTest::destroy()
{
    delete m_window;
    m_window = nullptr;
}

QAction *MainWindowTest::action(const char *name) const
{
    return m_window->findChild<QAction *>(QLatin1String(name));
}

QWidget *MainWindowTest::control(const QString &name) const
{
    // The hosted frame's: a frame put aside keeps controls of the same names.
    QWidget *frame = m_window->openingFrame() ? static_cast<QWidget *>(m_window->openingFrame())
                                              : static_cast<QWidget *>(m_window->timberFrame());
    return frame ? frame->findChild<QWidget *>(name) : m_window->findChild<QWidget *>(name);
}

void MainWindowTest::showPage(const QString &caption)
{
    auto *pages = qobject_cast<QTabWidget *>(control(u"PageControl1"_s));
    QVERIFY(pages);
    for (int i = 0; i < pages->count(); ++i) {
        if (pages->tabText(i) == caption) {
            pages->setCurrentIndex(i);
            return;
        }
    }
    QFAIL(qPrintable(u"no page "_s + caption));
}

QWidget *MainWindowTest::moveFrom(QWidget *w, Qt::Key key, Qt::KeyboardModifiers mods)
{
    w->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(QApplication::focusWidget(), key, mods);
    return QApplication::focusWidget();
}

void MainWindowTest::startsWithOpeningChecks()
{
    open();
    QCOMPARE(m_window->windowTitle(), u"無題[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
    QVERIFY(!m_window->isWindowModified());
    // Resizable and maximisable, never smaller than the frame's design.
    QVERIFY(m_window->minimumSize() != m_window->maximumSize());
    const Qt::WindowFlags flags = m_window->windowFlags();
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);

    QStringList menu;
    const QList<QAction *> items = m_window->menuBar()->actions();
    for (QAction *a : items)
        menu << a->text();
    QCOMPARE(menu,
        (QStringList{u"ファイル(&F)"_s, u"終了(&X)"_s, u"法ﾁｪｯｸ(&K)"_s, u"筋かい(&S)"_s, u"表示(&V)"_s,
            u"ヘルプ(&H)"_s}));
    QVERIFY(items.at(5)->menu());
    QStringList help;
    for (QAction *a : items.at(5)->menu()->actions())
        if (!a->isSeparator())
            help << a->text();
    QCOMPARE(help, (QStringList{u"使い方(&H)"_s, u"バ－ジョン(&A)"_s}));

    QVERIFY(m_window->openingFrame());
    QVERIFY(!m_window->timberFrame());
    QVERIFY(m_window->openingFrame()->isVisible());
    // The first start: room for every tab of both frames, at least 800×600.
    QVERIFY(m_window->width() >= 800 && m_window->height() >= 600);
    QVERIFY(m_window->openingFrame()->width() >= 630);

    for (int i = 0; i < 61; ++i) {
        const TextStyle &s = m_window->state().textStyles[i];
        QCOMPARE(s.width, i < 12 ? 25 : 0);
        QCOMPARE(s.height, i < 12 ? 25 : 0);
        QCOMPARE(s.gap, i < 12 ? 5 : 0);
    }
}

void MainWindowTest::fontFallback()
{
    open();
    QCOMPARE(m_window->font().family(), u"ＭＳ Ｐゴシック"_s);
    QCOMPARE(m_window->font().pixelSize(), 12);
    // Where the Windows face is missing, the IPA Gothic draws the texts.
    const QString drawn = QFontInfo(m_window->font()).family();
    QVERIFY2(drawn == u"ＭＳ Ｐゴシック"_s || drawn.startsWith(u"IPA"_s), qPrintable(drawn));
}

void MainWindowTest::exchangeFrames_data()
{
    QTest::addColumn<QString>("first"); // item chosen before; empty: none
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("yes"); // the answer, where the item asks
    QTest::addColumn<bool>("timberHosted");
    QTest::addColumn<bool>("fresh"); // the frame in front is a new one

    // A switch to the other frame asks nothing and puts the first aside with its input.
    QTest::newRow("to the timber frame") << QString() << u"timberFrameAction"_s << true << true << true;
    QTest::newRow("back to the opening frame")
        << u"timberFrameAction"_s << u"openingFrameAction"_s << true << false << false;
    QTest::newRow("to the timber frame again")
        << u"timberFrameAction"_s << u"timberFrameAction"_s << true << true << true;
    // The same item again starts afresh, after the question.
    QTest::newRow("same item gives a fresh frame")
        << QString() << u"openingFrameAction"_s << true << false << true;
    QTest::newRow("No keeps the opening frame")
        << QString() << u"openingFrameAction"_s << false << false << false;
}

void MainWindowTest::exchangeFrames()
{
    QFETCH(QString, first);
    QFETCH(QString, item);
    QFETCH(bool, yes);
    QFETCH(bool, timberHosted);
    QFETCH(bool, fresh);

    open();
    // Something typed in the opening frame, then maybe a trip to the other frame.
    QPointer<QWidget> opening = m_window->openingFrame();
    qobject_cast<QLineEdit *>(opening->findChild<QWidget *>(u"SaEdit1"_s))->setText(u"9"_s);
    if (!first.isEmpty())
        action(qPrintable(first))->trigger();
    QPointer<QWidget> before = m_window->openingFrame() ? static_cast<QWidget *>(m_window->openingFrame())
                                                        : static_cast<QWidget *>(m_window->timberFrame());
    const bool sameItem = (item == u"openingFrameAction"_s) == bool(m_window->openingFrame());
    if (m_window->timberFrame())
        qobject_cast<QLineEdit *>(before->findChild<QWidget *>(u"SaEdit1"_s))->setText(u"7"_s);
    const QSize sizeBefore = m_window->size();
    const QPoint placeBefore = m_window->pos();
    m_dialogs->clear();

    m_dialogs->answerNext(yes);
    action(qPrintable(item))->trigger();

    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm), sameItem ? QStringList{kExchange} : QStringList());
    QCOMPARE(bool(m_window->timberFrame()), timberHosted);
    QCOMPARE(bool(m_window->openingFrame()), !timberHosted);
    QWidget *now = timberHosted ? static_cast<QWidget *>(m_window->timberFrame())
                                : static_cast<QWidget *>(m_window->openingFrame());
    QVERIFY(now->isVisible());
    // The window stays as the person left it: either frame fits it whole.
    QCOMPARE(m_window->size(), sizeBefore);
    QCOMPARE(m_window->pos(), placeBefore);
    QVERIFY(now->width() >= now->minimumWidth() && now->height() >= now->minimumHeight());
    QCOMPARE(now == before.data(), sameItem && !yes);
    if (sameItem && yes)
        QVERIFY(before.isNull()); // the fresh frame replaced it
    // The opening frame keeps what was typed, in front or aside, unless it was started afresh.
    QWidget *openingNow = m_window->openingFrame() ? static_cast<QWidget *>(m_window->openingFrame())
                                                   : static_cast<QWidget *>(m_window->keptOpeningFrame());
    QVERIFY(openingNow);
    const QString openingText = qobject_cast<QLineEdit *>(openingNow->findChild<QWidget *>(u"SaEdit1"_s))->text();
    if (fresh && !timberHosted)
        QVERIFY(openingText != u"9"_s);
    else
        QCOMPARE(openingText, u"9"_s);
    if (!timberHosted && !first.isEmpty()) {
        // The timber frame waits aside with its own input.
        QVERIFY(m_window->keptTimberFrame());
        QVERIFY(!m_window->keptTimberFrame()->isVisible());
        QCOMPARE(qobject_cast<QLineEdit *>(m_window->keptTimberFrame()->findChild<QWidget *>(u"SaEdit1"_s))->text(),
            u"7"_s);
    }
    if (timberHosted && !first.isEmpty() && sameItem && yes)
        QVERIFY(qobject_cast<QLineEdit *>(now->findChild<QWidget *>(u"SaEdit1"_s))->text() != u"7"_s);
}

void MainWindowTest::closing_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No keeps the window") << false;
    QTest::newRow("Yes frees the frame") << true;
}

void MainWindowTest::closing()
{
    QFETCH(bool, yes);

    open();
    QPointer<OpeningFrame> frame = m_window->openingFrame();
    qobject_cast<QLineEdit *>(control(u"SaEdit1"_s))->setText(u"9"_s);
    m_dialogs->answerNext(yes);
    action("exitAction")->trigger();
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm), QStringList{kClose});
    QCOMPARE(m_window->isVisible(), !yes);
    QCOMPARE(frame.isNull(), yes);
    QVERIFY(!QFile::exists(m_path)); // written when the window goes, not before
    destroy();
    QVERIFY(QFile::exists(m_path));
}

void MainWindowTest::firstRunWritesDefaults_data()
{
    QTest::addColumn<QString>("item"); // the frame whose output tab is looked at
    QTest::addColumn<QString>("style"); // its hidden style combo
    QTest::newRow("opening frame") << u"openingFrameAction"_s << u"ComboBox5"_s;
    QTest::newRow("timber frame") << u"timberFrameAction"_s << u"ComboBox2"_s;
}

void MainWindowTest::firstRunWritesDefaults()
{
    QFETCH(QString, item);
    QFETCH(QString, style);

    open();
    if (item == u"timberFrameAction") {
        m_dialogs->answerNext(true);
        action("timberFrameAction")->trigger();
    }
    showPage(u"出力設定"_s);
    QCOMPARE(qobject_cast<NumberEdit *>(control(u"SaEdit3"_s))->text(), u"6"_s);
    QCOMPARE(qobject_cast<NumberEdit *>(control(u"SaEdit5"_s))->text(), u"1"_s);
    QCOMPARE(qobject_cast<NumberEdit *>(control(u"SaEdit4"_s))->text(), u"2"_s);
    QCOMPARE(qobject_cast<CalcComboBox *>(control(u"ComboCalc1"_s))->currentText(), u"100"_s);
    QCOMPARE(qobject_cast<QComboBox *>(control(style))->currentIndex(), 1);

    m_dialogs->answerNext(true);
    m_window->close();
    destroy();
    const QList<std::tuple<QString, QString, QString>> expected = {
        {u"HouCheckData"_s, u"h1"_s, u"2"_s},
        {u"HouCheckData"_s, u"h2"_s, u"6"_s},
        {u"HouCheckData"_s, u"h3"_s, u"1"_s},
        {u"HouCheckData"_s, u"h4"_s, u"2"_s},
        {u"HouCheckData"_s, u"h5"_s, u"100"_s},
        {u"SikichiData"_s, u"s1"_s, u"1"_s},
        {u"SikichiData"_s, u"s2"_s, u"0"_s},
        {u"SikichiData"_s, u"s7"_s, u"16"_s},
        {u"SikichiData"_s, u"s8"_s, u"100"_s},
        {u"SuzikaiData"_s, u"h1"_s, u"2"_s},
        {u"SuzikaiData"_s, u"h5"_s, u"100"_s},
        {u"SuzikaiData"_s, u"h6"_s, u"0"_s},
    };
    for (const auto &[section, key, value] : expected)
        QCOMPARE(iniValue(m_path, section, key), value);
}

void MainWindowTest::settingsReadAtStart()
{
    writeFile(m_path, "[HouCheckData]\r\nh3=7.5\r\nh5=50\r\n[SikichiData]\r\ns7=20.25\r\ns3=4\r\n");
    open();
    QCOMPARE(m_window->state().openingOutput.yDistance, 7.5);
    showPage(u"出力設定"_s);
    QCOMPARE(qobject_cast<NumberEdit *>(control(u"SaEdit5"_s))->text(), u"7.5"_s);
    QCOMPARE(qobject_cast<CalcComboBox *>(control(u"ComboCalc1"_s))->currentText(), u"50"_s);

    m_dialogs->answerNext(true);
    m_window->close();
    destroy();
    // Site settings nobody shows go back as they were read.
    QCOMPARE(iniValue(m_path, u"SikichiData"_s, u"s7"_s), u"20.25"_s);
    QCOMPARE(iniValue(m_path, u"SikichiData"_s, u"s3"_s), u"4"_s);
    QCOMPARE(iniValue(m_path, u"HouCheckData"_s, u"h3"_s), u"7.5"_s);
}

void MainWindowTest::typedOnOutputTabSavedOnlyAfterLeavingIt_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("leaveTab");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("saved");

    QTest::newRow("opening frame, closed on the tab") << u"openingFrameAction"_s << false << u"HouCheckData"_s << u"100"_s;
    QTest::newRow("opening frame, tab left first") << u"openingFrameAction"_s << true << u"HouCheckData"_s << u"250"_s;
    QTest::newRow("timber frame, closed on the tab") << u"timberFrameAction"_s << false << u"SuzikaiData"_s << u"100"_s;
    QTest::newRow("timber frame, tab left first") << u"timberFrameAction"_s << true << u"SuzikaiData"_s << u"250"_s;
}

void MainWindowTest::typedOnOutputTabSavedOnlyAfterLeavingIt()
{
    QFETCH(QString, item);
    QFETCH(bool, leaveTab);
    QFETCH(QString, section);
    QFETCH(QString, saved);

    open();
    if (item == u"timberFrameAction") {
        m_dialogs->answerNext(true);
        action("timberFrameAction")->trigger();
    }
    auto *pages = qobject_cast<QTabWidget *>(control(u"PageControl1"_s));
    const int start = pages->currentIndex();
    showPage(u"出力設定"_s);
    auto *scale = qobject_cast<CalcComboBox *>(control(u"ComboCalc1"_s));
    scale->setFocus(Qt::MouseFocusReason);
    scale->lineEdit()->selectAll();
    QTest::keyClicks(scale, u"250"_s);
    QCOMPARE(scale->currentText(), u"250"_s);
    if (leaveTab)
        pages->setCurrentIndex(start);

    m_dialogs->answerNext(true);
    m_window->close();
    destroy();
    QCOMPARE(iniValue(m_path, section, u"h5"_s), saved);
}

void MainWindowTest::failedSaveIsReported()
{
    // The settings folder would have to be made inside a file.
    writeFile(m_dir->filePath(u"blocker"_s), "x");
    m_path = m_dir->filePath(u"blocker/sk1.ini"_s);
    open();
    m_dialogs->answerNext(true);
    m_window->close();
    destroy();
    const QStringList errors = m_dialogs->texts(TestDialogPort::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.at(0).contains(u"設定ファイル"_s), qPrintable(errors.at(0)));
    QVERIFY(errors.at(0).contains(u"保存されず"_s));
}

void MainWindowTest::enterMovesLikeTab_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("enterMods");
    QTest::addColumn<int>("tabKey");

    // A number field, a calculating box and a drop-down list of the opening frame.
    for (const QString &name : {u"SaEdit3"_s, u"ComboCalc1"_s, u"SaEdit1"_s, u"ComboBox1"_s}) {
        QTest::addRow("%s Enter", qPrintable(name)) << name << int(Qt::NoModifier) << int(Qt::Key_Tab);
        QTest::addRow("%s Shift+Enter", qPrintable(name))
            << name << int(Qt::ShiftModifier) << int(Qt::Key_Backtab);
        QTest::addRow("%s Ctrl+Shift+Enter", qPrintable(name))
            << name << int(Qt::ShiftModifier | Qt::ControlModifier) << int(Qt::Key_Tab);
        QTest::addRow("%s keypad Enter", qPrintable(name))
            << name << int(Qt::KeypadModifier) << int(Qt::Key_Tab);
    }
}

void MainWindowTest::enterMovesLikeTab()
{
    QFETCH(QString, from);
    QFETCH(int, enterMods);
    QFETCH(int, tabKey);

    open();
    QWidget *start = control(from);
    QVERIFY(start);
    if (from.startsWith(u"ComboCalc") || from == u"SaEdit3")
        showPage(u"出力設定"_s);
    QWidget *byTab = moveFrom(start, Qt::Key(tabKey), Qt::NoModifier);
    QVERIFY(byTab && byTab != start);
    const Qt::Key enter = (enterMods & Qt::KeypadModifier) ? Qt::Key_Enter : Qt::Key_Return;
    QWidget *byEnter = moveFrom(start, enter, Qt::KeyboardModifiers(enterMods));
    QCOMPARE(byEnter, byTab);
}

void MainWindowTest::enterNeverReachesControls()
{
    open();
    // A control that would take the character: it gets neither it nor a line.
    auto *note = new QPlainTextEdit(m_window->openingFrame());
    note->setGeometry(0, 0, 10, 10);
    note->show();
    note->setFocus();
    QTest::keyClick(note, Qt::Key_Return);
    QCOMPARE(note->toPlainText(), QString());
    QVERIFY(!note->hasFocus());
}

void MainWindowTest::enterEvaluatesCalculatingBox_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("opening frame, expression") << u"openingFrameAction"_s << u"2*100"_s << u"200"_s;
    QTest::newRow("timber frame, new value") << u"timberFrameAction"_s << u"250"_s << u"250"_s;
}

void MainWindowTest::enterEvaluatesCalculatingBox()
{
    QFETCH(QString, item);
    QFETCH(QString, typed);
    QFETCH(QString, shown);

    open();
    if (item == u"timberFrameAction") {
        m_dialogs->answerNext(true);
        action("timberFrameAction")->trigger();
    }
    showPage(u"出力設定"_s);
    auto *scale = qobject_cast<CalcComboBox *>(control(u"ComboCalc1"_s));
    scale->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(scale, typed);
    QTest::keyClick(scale, Qt::Key_Return);
    QVERIFY(!scale->hasFocus());
    QCOMPARE(scale->currentText(), shown);
    QCOMPARE(scale->itemText(0), shown);
    QCOMPARE(scale->value(), shown.toDouble());
    // Rebuilding the recent list never shows the frame an empty box.
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error), QStringList());
}

void MainWindowTest::calculatingBoxErrorKeepsFocus()
{
    open();
    showPage(u"出力設定"_s);
    auto *scale = qobject_cast<CalcComboBox *>(control(u"ComboCalc1"_s));
    scale->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(scale, u"1/0"_s);
    QTest::keyClick(scale, Qt::Key_Return);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 1);
    QVERIFY(scale->hasFocus());
}

void MainWindowTest::aboutBoxIsModal()
{
    open();
    bool seen = false;
    QTimer::singleShot(0, this, [&seen] {
        auto *box = qobject_cast<AboutBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        seen = true;
        QCOMPARE(box->windowTitle(), u"バージョン情報"_s);
        QCOMPARE(box->findChild<QLabel *>(u"programName"_s)->text(), u"SK1"_s);
        auto *ok = box->findChild<QPushButton *>(u"OKButton"_s);
        QCOMPARE(ok->text(), u"OK"_s);
        QVERIFY(ok->isDefault());
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    action("aboutAction")->trigger();
    QVERIFY(seen);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(MainWindowTest)
#include "tst_window_main.moc"
