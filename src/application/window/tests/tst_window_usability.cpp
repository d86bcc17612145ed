#include "form/FormModel.h"
#include "form/widgets/QtDialogPort.h"
#include "form/widgets/QtJapanese.h"
#include "window/MainWindow.h"
#include "window/AboutBox.h"
#include "window/ProjectControl.h"
#include "window/HelpWindow.h"
#include "output/widgets/SheetOutputs.h"
#include "output/widgets/SheetView.h"
#include "timber/widgets/BuildingDataDialog.h"
#include "form/widgets/TestDialogPort.h"
#include "opening/OpeningFrameModel.h"
#include "opening/widgets/OpeningFrame.h"
#include "timber/TimberFrameModel.h"
#include "timber/widgets/TimberFrame.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QRadioButton>
#include <QSet>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

namespace {

// The dialog of kind T that is open now, or none.
template <typename T> T *openDialog()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<T *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// Runs answer on the dialog of kind T once it is open.
template <typename T> void whenOpen(QObject *context, std::function<void(T *)> answer)
{
    auto *timer = new QTimer(context);
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, context, [timer, answer] {
        if (T *d = openDialog<T>()) {
            timer->stop();
            timer->deleteLater();
            answer(d);
        }
    });
    timer->start();
}

} // namespace

// The keyboard, the confirmations, the window's growth, the help window and
// Qt's Japanese texts, as a person meets them in the main window.
class UsabilityTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void calculateKeys_data();
    void calculateKeys();
    void pageKeys_data();
    void pageKeys();
    void enterEndsOnCalculateButton_data();
    void enterEndsOnCalculateButton();
    void menuMnemonics();
    void confirmOnlyWhenInputChanged_data();
    void confirmOnlyWhenInputChanged();
    void savedWallFileAsksNoMore();
    void confirmationDefaultsToNo();
    void messageBoxesSayWhatTheyAre_data();
    void messageBoxesSayWhatTheyAre();
    void escapeClosesEveryWindow();
    void resizeGrowsResultGroups_data();
    void resizeGrowsResultGroups();
    void exchangeKeepsMaximised();
    void helpOpensOnEachPage_data();
    void helpOpensOnEachPage();
    void helpFollowsTheTabInFront();
    void fileDialogSpeaksJapanese_data();
    void fileDialogSpeaksJapanese();
    void everyInputHasATooltip_data();
    void everyInputHasATooltip();

private:
    void open(const QString &item = u"openingFrameAction"_s);
    void showTab(const QString &page);
    QWidget *frame() const;
    FormModel &model() const;
    template <typename T = QWidget> T *control(const QString &name) const
    {
        return frame()->findChild<T *>(name);
    }

    QTemporaryDir *m_dir = nullptr;
    TestDialogPort *m_dialogs = nullptr;
    MainWindow *m_window = nullptr;
};

void UsabilityTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_dialogs = new TestDialogPort;
}

void UsabilityTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    delete m_dialogs;
    m_dialogs = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void UsabilityTest::open(const QString &item)
{
    m_window = new MainWindow(m_dir->filePath(u"sk1.ini"_s));
    m_window->show();
    QApplication::setActiveWindow(m_window);
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    if (item == u"timberFrameAction")
        m_window->findChild<QAction *>(u"timberFrameAction"_s)->trigger(); // nothing entered: no question
    QVERIFY(frame());
}

QWidget *UsabilityTest::frame() const
{
    if (m_window->openingFrame())
        return m_window->openingFrame();
    return m_window->timberFrame();
}

FormModel &UsabilityTest::model() const
{
    if (m_window->openingFrame())
        return m_window->openingFrame()->model();
    return m_window->timberFrame()->model();
}

void UsabilityTest::showTab(const QString &page)
{
    auto *pages = frame()->findChild<QTabWidget *>(u"PageControl1"_s);
    QVERIFY(pages);
    pages->setCurrentWidget(frame()->findChild<QWidget *>(page));
    QCOMPARE(model().activePage(), page);
}

void UsabilityTest::calculateKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("from"); // the focused control
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("button"); // empty: nothing runs

    const int ctrl = int(Qt::ControlModifier);
    const int none = int(Qt::NoModifier);
    QTest::newRow("daylighting F9") << u"openingFrameAction"_s << u"TabSheet1"_s << u"Edit1"_s << int(Qt::Key_F9) << none
                                    << u"Button2"_s;
    QTest::newRow("daylighting Ctrl+Enter")
        << u"openingFrameAction"_s << u"TabSheet1"_s << u"SaEdit1"_s << int(Qt::Key_Return) << ctrl << u"Button2"_s;
    QTest::newRow("daylighting keypad Ctrl+Enter")
        << u"openingFrameAction"_s << u"TabSheet1"_s << u"ComboBox1"_s << int(Qt::Key_Enter)
        << (ctrl | int(Qt::KeypadModifier)) << u"Button2"_s;
    QTest::newRow("ventilation F9") << u"openingFrameAction"_s << u"TabSheet2"_s << u"Edit3"_s << int(Qt::Key_F9) << none
                                    << u"Button1"_s;
    QTest::newRow("smoke Ctrl+Enter")
        << u"openingFrameAction"_s << u"TabSheet3"_s << u"Edit5"_s << int(Qt::Key_Return) << ctrl << u"Button3"_s;
    QTest::newRow("opening output tab: nothing")
        << u"openingFrameAction"_s << u"TabSheet4"_s << u"SaEdit3"_s << int(Qt::Key_F9) << none << QString();
    QTest::newRow("joints F9") << u"timberFrameAction"_s << u"TabSheet1"_s << u"ComboBox12"_s << int(Qt::Key_F9) << none
                               << u"Button1"_s;
    QTest::newRow("wall Ctrl+Enter") << u"timberFrameAction"_s << u"TabSheet2"_s << u"SaEdit1"_s << int(Qt::Key_Return)
                                     << ctrl << u"Button3"_s;
    QTest::newRow("timber output tab: nothing")
        << u"timberFrameAction"_s << u"TabSheet3"_s << u"SaEdit3"_s << int(Qt::Key_Return) << ctrl << QString();
}

void UsabilityTest::calculateKeys()
{
    QFETCH(QString, item);
    QFETCH(QString, page);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, button);

    open(item);
    showTab(page);
    QWidget *focus = control(from);
    QVERIFY(focus);
    focus->setFocus(Qt::TabFocusReason);
    QCOMPARE(model().calculateButton(), button);

    QList<QSignalSpy *> spies;
    const QList<QAbstractButton *> buttons = frame()->findChildren<QAbstractButton *>();
    for (QAbstractButton *b : buttons)
        spies.append(new QSignalSpy(b, &QAbstractButton::clicked));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(mods));
    QStringList pressed;
    for (int i = 0; i < buttons.size(); ++i)
        if (spies.at(i)->count() > 0)
            pressed << buttons.at(i)->objectName();
    qDeleteAll(spies);
    QCOMPARE(pressed, button.isEmpty() ? QStringList() : QStringList{button});
    m_dialogs->clear(); // the missing-data messages of empty tabs
}

void UsabilityTest::pageKeys_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("from"); // page
    QTest::addColumn<QString>("focus"); // control focused on it
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<QString>("page"); // after the key

    const int ctrl = int(Qt::ControlModifier);
    const int ctrlShift = int(Qt::ControlModifier | Qt::ShiftModifier);
    const QString o = u"openingFrameAction"_s;
    const QString t = u"timberFrameAction"_s;
    QTest::newRow("Ctrl+Tab from a number field")
        << o << u"TabSheet1"_s << u"SaEdit1"_s << int(Qt::Key_Tab) << ctrl << u"TabSheet2"_s;
    QTest::newRow("Ctrl+PgDn from a list")
        << o << u"TabSheet1"_s << u"ComboBox1"_s << int(Qt::Key_PageDown) << ctrl << u"TabSheet2"_s;
    QTest::newRow("Ctrl+Shift+Tab wraps")
        << o << u"TabSheet1"_s << u"ComboBox3"_s << int(Qt::Key_Backtab) << ctrlShift << u"TabSheet4"_s;
    QTest::newRow("Ctrl+PgUp wraps") << o << u"TabSheet1"_s << u"Edit1"_s << int(Qt::Key_PageUp) << ctrl
                                     << u"TabSheet4"_s;
    QTest::newRow("Ctrl+Tab from a calculating box wraps")
        << o << u"TabSheet4"_s << u"ComboCalc1"_s << int(Qt::Key_Tab) << ctrl << u"TabSheet1"_s;
    QTest::newRow("Ctrl+PgUp back") << o << u"TabSheet3"_s << u"Edit5"_s << int(Qt::Key_PageUp) << ctrl
                                    << u"TabSheet2"_s;
    QTest::newRow("timber Ctrl+Tab") << t << u"TabSheet1"_s << u"ComboBox12"_s << int(Qt::Key_Tab) << ctrl
                                     << u"TabSheet2"_s;
    QTest::newRow("timber Ctrl+PgDn from a number field")
        << t << u"TabSheet2"_s << u"SaEdit1"_s << int(Qt::Key_PageDown) << ctrl << u"TabSheet3"_s;
    QTest::newRow("timber Ctrl+PgUp wraps")
        << t << u"TabSheet1"_s << u"ComboBox1"_s << int(Qt::Key_PageUp) << ctrl << u"TabSheet4"_s;
}

void UsabilityTest::pageKeys()
{
    QFETCH(QString, item);
    QFETCH(QString, from);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(QString, page);

    open(item);
    showTab(from);
    QWidget *w = control(focus);
    QVERIFY(w);
    w->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), w);
    QTest::keyClick(w, Qt::Key(key), Qt::KeyboardModifiers(mods));
    QCOMPARE(model().activePage(), page);
    // The focus goes along onto the new page.
    QWidget *now = QApplication::focusWidget();
    QVERIFY(now);
    QVERIFY2(frame()->findChild<QWidget *>(page)->isAncestorOf(now), qPrintable(now->objectName()));
}

void UsabilityTest::enterEndsOnCalculateButton_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("last"); // the last field of the page's Enter walk
    QTest::addColumn<QString>("button"); // empty: the focus stays on the last field

    QTest::newRow("daylighting") << u"openingFrameAction"_s << u"TabSheet1"_s << u"Edit2"_s << u"Button2"_s;
    QTest::newRow("ventilation") << u"openingFrameAction"_s << u"TabSheet2"_s << u"Edit4"_s << u"Button1"_s;
    QTest::newRow("smoke") << u"openingFrameAction"_s << u"TabSheet3"_s << u"Edit6"_s << u"Button3"_s;
    QTest::newRow("opening output") << u"openingFrameAction"_s << u"TabSheet4"_s << u"SaEdit11"_s << QString();
    QTest::newRow("joints") << u"timberFrameAction"_s << u"TabSheet1"_s << u"ComboBox22"_s << u"Button1"_s;
    QTest::newRow("wall") << u"timberFrameAction"_s << u"TabSheet2"_s << u"SaEdit33"_s << u"Button3"_s;
}

void UsabilityTest::enterEndsOnCalculateButton()
{
    QFETCH(QString, item);
    QFETCH(QString, page);
    QFETCH(QString, last);
    QFETCH(QString, button);

    open(item);
    showTab(page);
    QWidget *field = control(last);
    QVERIFY(field);
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_Return);
    if (button.isEmpty()) {
        QCOMPARE(QApplication::focusWidget(), field);
        return;
    }
    auto *calc = control<QPushButton>(button);
    QCOMPARE(QApplication::focusWidget(), calc);
    // Enter on the button runs the check; the walk does not wrap to the first field.
    QSignalSpy pressed(calc, &QAbstractButton::clicked);
    QTest::keyClick(calc, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QWidget *after = QApplication::focusWidget();
    QVERIFY(after);
    QVERIFY(frame()->findChild<QWidget *>(page)->isAncestorOf(after));
    // Shift+Enter from the button goes back to a field of the page.
    calc->setFocus(Qt::TabFocusReason);
    QTest::keyClick(calc, Qt::Key_Return, Qt::ShiftModifier);
    QVERIFY(QApplication::focusWidget() != calc);
    m_dialogs->clear();
}

void UsabilityTest::menuMnemonics()
{
    open();
    QStringList titles;
    for (QAction *a : m_window->menuBar()->actions())
        titles << a->text();
    for (const QString &t :
        {u"ファイル(&F)"_s, u"終了(&X)"_s, u"法ﾁｪｯｸ(&K)"_s, u"筋かい(&S)"_s, u"表示(&V)"_s, u"ヘルプ(&H)"_s})
        QVERIFY2(titles.contains(t), qPrintable(titles.join(u", "_s)));
    // Every item of the bar and of each menu has its own letter there.
    QList<QList<QAction *>> levels{m_window->menuBar()->actions()};
    while (!levels.isEmpty()) {
        const QList<QAction *> actions = levels.takeFirst();
        QSet<QChar> letters;
        for (QAction *a : actions) {
            if (a->isSeparator())
                continue;
            const qsizetype amp = a->text().indexOf(u'&');
            QVERIFY2(amp >= 0 && amp + 1 < a->text().size(), qPrintable(a->text()));
            const QChar letter = a->text().at(amp + 1).toUpper();
            QVERIFY2(!letters.contains(letter), qPrintable(a->text()));
            letters.insert(letter);
            if (a->menu())
                levels.append(a->menu()->actions());
        }
    }
    QAction *help = m_window->findChild<QAction *>(u"helpAction"_s);
    QVERIFY(help);
    QCOMPARE(help->text(), u"使い方(&H)"_s);
    QCOMPARE(m_window->findChild<QAction *>(u"aboutAction"_s)->text(), u"バ－ジョン(&A)"_s);

    // Alt+H opens the help menu, H then its first item.
    QTest::keyClick(m_window, Qt::Key_H, Qt::AltModifier);
    QMenu *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    QVERIFY(menu);
    QCOMPARE(menu->title(), u"ヘルプ(&H)"_s);
    QTest::keyClick(menu, Qt::Key_H);
    auto *window = m_window->findChild<HelpWindow *>();
    QVERIFY(window);
    QTRY_VERIFY(window->isVisible());
}

void UsabilityTest::confirmOnlyWhenInputChanged_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed"); // empty: typed and taken back
    QTest::addColumn<bool>("asked");

    QTest::newRow("opening, nothing entered") << u"openingFrameAction"_s << QString() << QString() << false;
    QTest::newRow("opening, a distance typed") << u"openingFrameAction"_s << u"SaEdit1"_s << u"2"_s << true;
    QTest::newRow("opening, typed and taken back") << u"openingFrameAction"_s << u"SaEdit1"_s << QString() << false;
    QTest::newRow("opening, output setting typed") << u"openingFrameAction"_s << u"SaEdit3"_s << u"8"_s << true;
    QTest::newRow("timber, nothing entered") << u"timberFrameAction"_s << QString() << QString() << false;
    QTest::newRow("timber, a floor area typed") << u"timberFrameAction"_s << u"SaEdit1"_s << u"50"_s << true;
}

void UsabilityTest::confirmOnlyWhenInputChanged()
{
    QFETCH(QString, item);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(bool, asked);

    open(item);
    if (!field.isEmpty()) {
        auto *edit = control<QLineEdit>(field);
        QVERIFY(edit);
        const QString before = edit->text();
        edit->setText(typed.isEmpty() ? u"7"_s : typed);
        if (typed.isEmpty())
            edit->setText(before);
    }
    QCOMPARE(model().inputChanged(), asked);

    // The same frame again asks before it starts afresh (No keeps it); a
    // switch to the other frame asks nothing and puts this one aside.
    const bool same = item == u"openingFrameAction"_s;
    QPointer<QWidget> before = frame();
    if (asked && same)
        m_dialogs->answerNext(false);
    m_window->findChild<QAction *>(u"openingFrameAction"_s)->trigger();
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), asked && same ? 1 : 0);
    QCOMPARE(before.isNull(), same && !asked);
    m_dialogs->clear();

    // Closing asks while either frame holds typed input.
    if (asked) {
        m_dialogs->answerNext(false);
        m_window->close();
        QVERIFY(m_window->isVisible());
        QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 1);
        m_dialogs->clear();
    } else {
        m_window->close();
        QVERIFY(!m_window->isVisible());
        QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 0);
    }
}

void UsabilityTest::savedWallFileAsksNoMore()
{
    open(u"timberFrameAction"_s);
    control<QLineEdit>(u"SaEdit1"_s)->setText(u"50"_s);
    QVERIFY(model().inputChanged());
    // The method and the building data are in the file as well.
    control<QComboBox>(u"ComboBox27"_s)->setCurrentIndex(0);
    control<QLineEdit>(u"SaEdit57"_s)->setText(u"10"_s);
    m_dialogs->answerNext(true); // the old method is confirmed once
    control<QComboBox>(u"ComboBox26"_s)->setCurrentIndex(1);
    m_dialogs->fileNext(m_dir->filePath(u"house.sk1"_s));
    control<QPushButton>(u"Button4"_s)->click();
    QVERIFY(QFile::exists(m_dir->filePath(u"house.sk1"_s)));
    QVERIFY(!model().inputChanged());
    // A column-joint input is not in the wall file: it still counts.
    auto *symbol = control<QComboBox>(u"ComboBox12"_s);
    symbol->setEditText(u"C2"_s);
    QVERIFY(model().inputChanged());
}

void UsabilityTest::confirmationDefaultsToNo()
{
    QtDialogPort port;
    QString defaultText;
    whenOpen<QMessageBox>(this, [&](QMessageBox *box) {
        defaultText = box->defaultButton() ? box->defaultButton()->text() : QString();
        // Enter takes the default answer.
        QTest::keyClick(box, Qt::Key_Return);
    });
    QVERIFY(!port.confirm(nullptr, u"入力ﾃﾞ-ﾀ-が初期化されますが、よろしいですか？"_s));
    QCOMPARE(defaultText, u"いいえ(&N)"_s);

    whenOpen<QMessageBox>(this, [](QMessageBox *box) { QTest::keyClick(box, Qt::Key_Escape); });
    QVERIFY(!port.confirm(nullptr, u"デ－タ－が失われますがよろしいですか？"_s));

    whenOpen<QMessageBox>(this, [](QMessageBox *box) { box->button(QMessageBox::Yes)->click(); });
    QVERIFY(port.confirm(nullptr, u"デ－タ－が失われますがよろしいですか？"_s));
}

void UsabilityTest::messageBoxesSayWhatTheyAre_data()
{
    QTest::addColumn<int>("which"); // 0 confirm, 1 askSave, 2 inform, 3 error
    QTest::addColumn<int>("icon");
    QTest::addColumn<QString>("title");

    QTest::newRow("confirm") << 0 << int(QMessageBox::Question) << u"確認"_s;
    QTest::newRow("ask to save") << 1 << int(QMessageBox::Question) << u"確認"_s;
    QTest::newRow("refused calculation") << 2 << int(QMessageBox::Warning) << u"エラー"_s;
    QTest::newRow("error") << 3 << int(QMessageBox::Critical) << u"エラー"_s;
}

// Errors look like errors, questions like questions; Esc closes each box
// with the answer that changes nothing.
void UsabilityTest::messageBoxesSayWhatTheyAre()
{
    QFETCH(int, which);
    QFETCH(int, icon);
    QFETCH(QString, title);

    QtDialogPort port;
    int shownIcon = -1;
    QString shownTitle;
    whenOpen<QMessageBox>(this, [&](QMessageBox *box) {
        shownIcon = int(box->icon());
        shownTitle = box->windowTitle();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    const QString text = u"計算不可能！"_s;
    switch (which) {
    case 0:
        QVERIFY(!port.confirm(nullptr, text));
        break;
    case 1:
        QCOMPARE(port.askSave(nullptr, text), DialogPort::SaveAnswer::Cancel);
        break;
    case 2:
        port.inform(nullptr, text);
        break;
    default:
        port.error(nullptr, text);
        break;
    }
    QCOMPARE(shownIcon, icon);
    QCOMPARE(shownTitle, title);
}

void UsabilityTest::escapeClosesEveryWindow()
{
    open(u"timberFrameAction"_s);
    showTab(u"TabSheet2"_s);

    // The building data, with the focus in one of its number fields.
    auto *data = m_window->timberFrame()->buildingDataDialog();
    QTest::mouseClick(control<QPushButton>(u"ButtonLwData"_s), Qt::LeftButton);
    QVERIFY(data->isVisible());
    // Opened on the screen, beside or over what it belongs to (whole where
    // the screen is wider than its least width).
    const QRect screen = data->screen()->availableGeometry();
    QVERIFY(screen.contains(data->geometry().topLeft()));
    if (screen.width() > data->frameGeometry().width() && screen.height() > data->frameGeometry().height())
        QVERIFY(screen.contains(data->geometry()));
    QApplication::setActiveWindow(data);
    auto *field = data->findChild<QLineEdit *>(u"SaEdit47"_s);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Escape);
    QTRY_VERIFY(!data->isVisible());

    // The sheet view.
    m_window->findChild<QAction *>(u"sheetViewAction"_s)->trigger();
    QPointer<SheetView> view = m_window->outputs()->view();
    QVERIFY(view && view->isVisible());
    QVERIFY(screen.contains(view->geometry()));
    QApplication::setActiveWindow(view);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view || !view->isVisible());

    // The help.
    m_window->showHelp();
    auto *help = m_window->findChild<HelpWindow *>();
    QVERIFY(help && help->isVisible());
    QApplication::setActiveWindow(help);
    QTest::keyClick(help->findChild<QTextBrowser *>(), Qt::Key_Escape);
    QTRY_VERIFY(!help->isVisible());

    // The modal ones: the version box and the project's information, whose
    // Esc keeps what stood there.
    bool closed = false;
    whenOpen<AboutBox>(this, [&](AboutBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        closed = true;
    });
    m_window->showAbout();
    QVERIFY(closed);
    closed = false;
    whenOpen<QDialog>(this, [&](QDialog *dialog) {
        if (auto *name = dialog->findChild<QLineEdit *>(u"InfoName"_s))
            QTest::keyClicks(name, u"X"_s);
        QTest::keyClick(dialog, Qt::Key_Escape);
        closed = true;
    });
    const QString before = m_window->project()->session().project().info.name;
    m_window->findChild<QAction *>(u"ProjectInfo"_s)->trigger();
    QVERIFY(closed);
    QCOMPARE(m_window->project()->session().project().info.name, before);
}

void UsabilityTest::resizeGrowsResultGroups_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("group"); // takes the extra room
    QTest::addColumn<QStringList>("right"); // move right with it
    QTest::addColumn<QStringList>("corner"); // move to the bottom right
    QTest::addColumn<QStringList>("below"); // move down
    QTest::addColumn<QStringList>("still"); // keep their places

    QTest::newRow("daylighting") << u"openingFrameAction"_s << u"TabSheet1"_s << u"GroupBox1"_s
                                 << QStringList{u"SpeedButton1"_s, u"SpeedButton2"_s}
                                 << QStringList{u"Button2"_s} << QStringList()
                                 << QStringList{u"RadioGroup1"_s, u"Edit2"_s, u"ComboBox2"_s, u"Label59"_s};
    QTest::newRow("ventilation") << u"openingFrameAction"_s << u"TabSheet2"_s << u"GroupBox3"_s
                                 << QStringList{u"SpeedButton3"_s, u"SpeedButton4"_s}
                                 << QStringList{u"Button1"_s} << QStringList()
                                 << QStringList{u"GroupBox2"_s, u"Label38"_s};
    QTest::newRow("joints") << u"timberFrameAction"_s << u"TabSheet1"_s << u"GroupBox3"_s << QStringList() << QStringList()
                            << QStringList{u"Label12"_s} << QStringList{u"GroupBox1"_s, u"Button1"_s};
    QTest::newRow("wall") << u"timberFrameAction"_s << u"TabSheet2"_s << u"GroupResult"_s << QStringList() << QStringList()
                          << QStringList{u"Button3"_s, u"Button4"_s, u"ComboBox26"_s, u"ButtonLwData"_s}
                          << QStringList{u"GroupExisting"_s, u"GroupRequired"_s};
}

void UsabilityTest::resizeGrowsResultGroups()
{
    QFETCH(QString, item);
    QFETCH(QString, page);
    QFETCH(QString, group);
    QFETCH(QStringList, right);
    QFETCH(QStringList, corner);
    QFETCH(QStringList, below);
    QFETCH(QStringList, still);

    open(item);
    showTab(page);
    QVERIFY(m_window->windowFlags() & Qt::WindowMaximizeButtonHint);
    QVERIFY(m_window->maximumWidth() > 4000);
    const QSize designed = frame()->minimumSize();
    // From the least window, where the frame has its designed size.
    m_window->resize(1, 1);
    QTRY_COMPARE(frame()->size(), designed);
    QHash<QString, QRect> before;
    for (const QString &name : QStringList{group} + right + corner + below + still) {
        QWidget *w = control(name);
        QVERIFY2(w, qPrintable(name));
        before.insert(name, w->geometry());
    }
    auto shifted = [&](const QStringList &names, int dx, int dy) {
        for (const QString &name : names)
            QVERIFY2(control(name)->geometry() == before.value(name).translated(dx, dy), qPrintable(name));
    };

    // The frame and the schedule below it share the height the window gains.
    QWidget *schedule = m_window->findChild<QWidget *>(u"ScheduleTable"_s)->parentWidget();
    const int scheduleBefore = schedule->height();
    m_window->resize(m_window->size() + QSize(300, 200));
    QTRY_COMPARE(frame()->width(), designed.width() + 300);
    QTRY_COMPARE(frame()->height() - designed.height() + schedule->height() - scheduleBefore, 200);
    const int dy = frame()->height() - designed.height();
    QVERIFY2(dy > 0 && dy < 200, qPrintable(QString::number(dy)));
    QCOMPARE(frame()->findChild<QTabWidget *>(u"PageControl1"_s)->size(), frame()->size());
    QCOMPARE(control(group)->geometry(), before.value(group).adjusted(0, 0, 300, dy));
    shifted(right, 300, 0);
    shifted(corner, 300, dy);
    shifted(below, 0, dy);
    shifted(still, 0, 0);

    // Back at the designed size, the designed arrangement.
    m_window->resize(m_window->size() - QSize(300, 200));
    QTRY_COMPARE(frame()->size(), designed);
    QCOMPARE(control(group)->geometry(), before.value(group));
    shifted(right + corner + below + still, 0, 0);
    // The window cannot shrink below the frame's design.
    m_window->resize(200, 100);
    QTRY_VERIFY(frame()->width() >= designed.width() && frame()->height() >= designed.height());
}

void UsabilityTest::exchangeKeepsMaximised()
{
    open();
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    m_window->findChild<QAction *>(u"timberFrameAction"_s)->trigger();
    QVERIFY(m_window->timberFrame());
    QVERIFY(m_window->isMaximized());
}

void UsabilityTest::helpOpensOnEachPage_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QStringList>("mentions");

    QTest::newRow("index") << u"index"_s << u"SK1 使い方"_s << QStringList{u"F9"_s, u"*OK"_s, u"*NG"_s};
    QTest::newRow("daylight") << u"daylight"_s << u"採光"_s
                              << QStringList{u"第28条第1項"_s, u"2023年4月1日"_s, u"50lx"_s,
                                     u"1/10（照明50lx以上）"_s, u"(3.64X2.73)X1/7 = 1.42"_s, u"㎡"_s};
    QTest::newRow("ventilation") << u"ventilation"_s << u"換気"_s
                                 << QStringList{u"第28条第2項"_s, u"第20条の2"_s, u"㎥/h"_s,
                                        u"必要換気扇数量 66.67/530.00 = 1 個"_s};
    QTest::newRow("smoke") << u"smoke"_s << u"排煙・消防有窓"_s
                           << QStringList{u"第126条の3"_s, u"2025年11月1日"_s, u"80cm"_s, u"消防法施行規則"_s,
                                  u"1/30"_s, u"(30)X1/30 = 1.00"_s};
    QTest::newRow("joint") << u"joint"_s << u"仕口金物"_s
                           << QStringList{u"告示第1460号"_s, u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s};
    QTest::newRow("wall") << u"wall"_s << u"必要壁量"_s
                          << QStringList{u"第46条第4項"_s, u"告示第1352号"_s, u"2025年4月1日"_s, u"m/㎡"_s,
                                 u"10.50"_s, u"令和7年4月以降（算定式）"_s, u"令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s};
    QTest::newRow("output") << u"output"_s << u"出力設定"_s
                            << QStringList{u"0.1 mm"_s, u"S=1/"_s, u"(10)X1/7 = 1.43"_s};
    QTest::newRow("keys") << u"keys"_s << u"キーボード操作"_s
                          << QStringList{u"Ctrl+PgDn"_s, u"Ctrl+A"_s, u"Alt+F"_s, u"PDF出力"_s, u"Alt+V"_s};
    QTest::newRow("project") << u"project"_s << u"プロジェクト"_s
                             << QStringList{u".sk1p"_s, u"Ctrl+S"_s, u"保存しますか"_s, u"復元"_s};
}

void UsabilityTest::helpOpensOnEachPage()
{
    QFETCH(QString, page);
    QFETCH(QString, heading);
    QFETCH(QStringList, mentions);

    QVERIFY(HelpWindow::pages().contains(page));
    HelpWindow window;
    window.showPage(page);
    QVERIFY(window.isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.currentPage(), page);
    auto *contents = window.findChild<QListWidget *>(u"HelpContents"_s);
    QVERIFY(contents);
    QCOMPARE(contents->currentRow(), int(HelpWindow::pages().indexOf(page)));
    const QString text = window.browser()->toPlainText();
    QVERIFY2(text.startsWith(heading), qPrintable(text.left(40)));
    for (const QString &m : mentions)
        QVERIFY2(text.contains(m), qPrintable(m));
    // Choosing another entry of the contents shows its page.
    const int other = (contents->currentRow() + 1) % contents->count();
    contents->setCurrentRow(other);
    QCOMPARE(window.currentPage(), HelpWindow::pages().at(other));
    // Every link of the contents page leads to a page that exists.
    if (page == u"index") {
        for (const QString &p : HelpWindow::pages()) {
            window.browser()->setSource(QUrl(u"qrc:/sk1/help/"_s + p + u".html"_s));
            QVERIFY2(!window.browser()->toPlainText().isEmpty(), qPrintable(p));
        }
    }
}

void UsabilityTest::helpFollowsTheTabInFront()
{
    open(u"timberFrameAction"_s);
    m_window->showHelp();
    auto *help = m_window->findChild<HelpWindow *>();
    QVERIFY(help);
    QCOMPARE(help->currentPage(), u"wall"_s);
    showTab(u"TabSheet1"_s);
    QTest::keyClick(m_window, Qt::Key_F1);
    QCOMPARE(help->currentPage(), u"joint"_s);
}

void UsabilityTest::fileDialogSpeaksJapanese_data()
{
    QTest::addColumn<bool>("japaneseSystem");
    // The other system first: afterwards the translation stays for good.
    QTest::newRow("other system, the program's own dialog") << false;
    QTest::newRow("Japanese system") << true;
}

void UsabilityTest::fileDialogSpeaksJapanese()
{
    QFETCH(bool, japaneseSystem);

    const QLocale before;
    if (japaneseSystem) {
        QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
        QVERIFY(QtJapanese::installForLocale(QLocale(QLocale::Japanese, QLocale::Japan)));
    } else {
        QVERIFY(!QtJapanese::installForLocale(QLocale(QLocale::English, QLocale::UnitedStates))
            || QtJapanese::installed());
    }
    QtDialogPort port;
    QStringList buttons;
    whenOpen<QFileDialog>(this, [&](QFileDialog *dialog) {
        if (auto *box = dialog->findChild<QDialogButtonBox *>())
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
        dialog->reject();
    });
    QCOMPARE(port.openFileName(nullptr, u"壁量ファイル (*.sk1)"_s, u"sk1"_s), QString());
    QLocale::setDefault(before);
    QVERIFY2(buttons.contains(u"キャンセル"_s), qPrintable(buttons.join(u", "_s)));
    QVERIFY2(
        buttons.contains(u"開く(&O)"_s) || buttons.contains(u"開く"_s), qPrintable(buttons.join(u", "_s)));
    // Outside a dialog nothing of it stays behind, unless the system speaks Japanese.
    QCOMPARE(
        QCoreApplication::translate("QPlatformTheme", "Cancel") == u"キャンセル"_s, QtJapanese::installed());
}

void UsabilityTest::everyInputHasATooltip_data()
{
    QTest::addColumn<QString>("item");
    QTest::newRow("opening frame") << u"openingFrameAction"_s;
    QTest::newRow("timber frame") << u"timberFrameAction"_s;
}

void UsabilityTest::everyInputHasATooltip()
{
    QFETCH(QString, item);

    open(item);
    QStringList checked;
    for (const QString &name : model().names()) {
        const Control &ctl = model().control(name);
        using K = Control::Kind;
        if (ctl.kind != K::Edit && ctl.kind != K::Combo && ctl.kind != K::List && ctl.kind != K::Radio)
            continue;
        QWidget *w = control(name);
        if (!w || !ctl.visible)
            continue; // hidden style lists
        checked << name;
        if (ctl.kind == K::Radio) {
            for (QRadioButton *b : w->findChildren<QRadioButton *>())
                QVERIFY2(!b->toolTip().isEmpty(), qPrintable(name));
            continue;
        }
        const QString tip = w->toolTip();
        QVERIFY2(!tip.isEmpty(), qPrintable(name));
        // The unit, or what kind of entry it is.
        QVERIFY2(tip.contains(u"単位"_s) || tip.contains(u"（選択）"_s) || tip.contains(u"（文字）"_s),
            qPrintable(name + u": "_s + tip));
    }
    QVERIFY(checked.size() > 20);
    // The method and the building data's window (a separate window of the frame) count too.
    if (item == u"timberFrameAction") {
        for (const QString &name : {u"ComboBox26"_s, u"ComboBox27"_s, u"SaEdit44"_s, u"SaEdit58"_s})
            QVERIFY2(checked.contains(name), qPrintable(name));
    }
}

QTEST_MAIN(UsabilityTest)
#include "tst_window_usability.moc"
