#include "project/ProjectFile.h"
#include "window/ProjectControl.h"
#include "window/ScheduleView.h"
#include "window/MainWindow.h"
#include "form/widgets/TestDialogPort.h"
#include "opening/OpeningBindings.h"
#include "opening/OpeningFrameModel.h"
#include "opening/widgets/OpeningFrame.h"
#include "output/widgets/TestPrintPort.h"
#include "timber/ColumnBindings.h"
#include "timber/TimberFrameModel.h"
#include "timber/WallBindings.h"
#include "timber/widgets/TimberFrame.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <QTabBar>
#include <QTabWidget>
#include <QFile>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class ProjectGuiTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void calculationAddsOrReplacesRows();
    void saveNewOpenAndTitle();
    void refusedFileChangesNothing();
    void leavingUnsavedWorkAsks();
    void savedRowsLeaveNothingToLose();
    void rowsBackIntoInputsMovedAndDeleted();
    void fireAccessWindowsListedApart();
    void columnDataListedOpenedAndDeleted_data();
    void columnDataListedOpenedAndDeleted();
    void recoveryAfterCrash();
    void reportPdfFromTheMenu();
    void projectDataEdited();
    void filesGivenAtStart();
    void framesKeptAndTabsReopened();
    void oldWallMethodAskedOncePerProject();
    void oneNameAndExportsWhereTheWorkIs();

private:
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    QPushButton *button(const char *name) const
    {
        return m_window->findChild<QPushButton *>(QLatin1String(name));
    }
    void open();
    void daylight(const QString &room, const QString &code, const QString &opening);
    QTableWidget *table() const { return m_window->project()->view()->table(); }
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = table()->item(row, column);
        return item ? item->text() : QString();
    }
    const Project &project() const { return m_window->project()->session().project(); }

    QTemporaryDir *m_dir = nullptr;
    TestDialogPort *m_dialogs = nullptr;
    MainWindow *m_window = nullptr;
};

void ProjectGuiTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_dialogs = new TestDialogPort;
}

void ProjectGuiTest::open()
{
    m_window = new MainWindow(m_dir->filePath(u"sk1.ini"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void ProjectGuiTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    QCOMPARE(m_dialogs->unusedAnswers(), 0);
    delete m_dialogs;
    delete m_dir;
}

void ProjectGuiTest::daylight(const QString &room, const QString &code, const QString &opening)
{
    OpeningFrameModel &m = m_window->openingFrame()->model();
    m.setIndex(u"ComboBox1"_s, 0);
    m.setText(u"SaEdit1"_s, u"2"_s);
    m.setText(u"SaEdit2"_s, u"5"_s);
    m.setText(u"ComboBox3"_s, room);
    m.setText(u"ComboBox4"_s, code);
    m.setText(u"Edit1"_s, u"3.64*2.73"_s);
    m.setIndex(u"ComboBox2"_s, 0);
    m.setText(u"Edit2"_s, opening);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
}

void ProjectGuiTest::calculationAddsOrReplacesRows()
{
    open();
    QCOMPARE(m_window->windowTitle(), u"無題[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
    QVERIFY(!m_window->isWindowModified());
    QCOMPARE(table()->rowCount(), 0);

    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(cell(0, 0), u"居間"_s);
    QCOMPARE(cell(0, 1), u"AW-1"_s);
    QCOMPARE(cell(0, 6), u"OK"_s);
    // Every schedule change refreshes the recovery copy.
    QVERIFY(QFile::exists(m_dir->filePath(u"recovery.sk1p"_s)));

    // Another window adds; the same one again with the same inputs replaces quietly.
    daylight(u"居間"_s, u"AW-2"_s, u"0.5*0.5"_s);
    daylight(u"居間"_s, u"AW-2"_s, u"0.5*0.5"_s);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(cell(1, 6), u"NG"_s);
    QCOMPARE(table()->item(1, 0)->foreground().color(), QColor(Qt::red));
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).isEmpty());

    // Other inputs under the same key: declined, the row stays; agreed, it is replaced.
    m_dialogs->answerNext(false);
    daylight(u"居間"_s, u"AW-2"_s, u"1.69*1.8"_s);
    QCOMPARE(cell(1, 6), u"NG"_s);
    m_dialogs->answerNext(true);
    daylight(u"居間"_s, u"AW-2"_s, u"1.69*1.8"_s);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(cell(1, 6), u"OK"_s);
    const QStringList asked = m_dialogs->texts(TestDialogPort::Kind::Confirm);
    QCOMPARE(asked.size(), 2);
    QVERIFY2(asked.first().contains(u"居間 AW-2"_s), qPrintable(asked.first()));

    // An empty window code is kept, and flagged.
    daylight(u"居間"_s, QString(), u"1"_s);
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(cell(2, 1), u"（未入力）"_s);

    // Another tab shows its own schedule; the wall tab of the timber frame the wall data.
    auto *tabs = m_window->openingFrame()->findChild<QTabWidget *>(u"PageControl1"_s);
    tabs->setCurrentIndex(1);
    QTRY_VERIFY(m_window->project()->view()->kind() == ScheduleKind::Ventilation);
    QCOMPARE(table()->rowCount(), 0);
    tabs->setCurrentIndex(0);
    QTRY_COMPARE(table()->rowCount(), 3);

    m_window->openTimberFrame(); // the opening frame waits aside, the rows stay
    QVERIFY(m_window->project()->view()->showsWall());
    TimberFrameModel &wall = m_window->timberFrame()->model();
    wall.setIndex(u"ComboBox26"_s, 1);
    for (const auto &[name, value] :
        {std::pair{u"SaEdit1"_s, u"50"_s}, {u"SaEdit7"_s, u"60"_s}, {u"SaEdit10"_s, u"20"_s},
            {u"SaEdit13"_s, u"30"_s}, {u"SaEdit16"_s, u"20"_s}, {u"SaEdit19"_s, u"30"_s}})
        wall.setText(name, value);
    QTest::mouseClick(m_window->timberFrame()->findChild<QPushButton *>(u"Button3"_s), Qt::LeftButton);
    QVERIFY(project().wall.present);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(project().rows(ScheduleKind::Daylight).size(), 3); // the frame exchange loses no row
}

void ProjectGuiTest::saveNewOpenAndTitle()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    const QString path = m_dir->filePath(u"house.sk1p"_s);
    // The first save asks for a name.
    QCOMPARE(action("ProjectSave")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_S));
    m_dialogs->fileNext(path);
    action("ProjectSave")->trigger();
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_window->windowTitle(), u"house.sk1p[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
    QVERIFY(!m_window->isWindowModified());
    QVERIFY(!QFile::exists(m_dir->filePath(u"recovery.sk1p"_s)));

    // Unchanged: 新規 asks nothing.
    action("ProjectNew")->trigger();
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(m_window->windowTitle(), u"無題[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);

    m_dialogs->fileNext(path);
    action("ProjectOpen")->trigger();
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(cell(0, 0), u"居間"_s);
    QCOMPARE(m_window->windowTitle(), u"house.sk1p[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
    QCOMPARE(m_window->project()->session().recentFiles().value(0), path);

    // A second save writes to the same file without asking.
    daylight(u"寝室"_s, u"AW-2"_s, u"1.69*1.8"_s);
    QVERIFY(m_window->isWindowModified());
    action("ProjectSave")->trigger();
    QVERIFY(!m_window->isWindowModified());
    Project back;
    QString error;
    QVERIFY(ProjectFile::load(path, &back, &error));
    QCOMPARE(back.rows(ScheduleKind::Daylight).size(), 2);
}

void ProjectGuiTest::refusedFileChangesNothing()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    const QString bad = m_dir->filePath(u"newer.sk1p"_s);
    {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(R"({"format": "sk1-project", "version": 7})");
    }
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::No);
    m_dialogs->fileNext(bad);
    action("ProjectOpen")->trigger();
    const QStringList errors = m_dialogs->texts(TestDialogPort::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(u"新しいバージョン"_s) && errors.first().contains(u"そのまま"_s),
        qPrintable(errors.first()));
    QCOMPARE(table()->rowCount(), 1);
    QVERIFY(m_window->isWindowModified());
    QCOMPARE(m_window->windowTitle(), u"無題[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
}

void ProjectGuiTest::leavingUnsavedWorkAsks()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    // キャンセル stays; いいえ leaves without saving; はい saves first.
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::Cancel);
    QVERIFY(!m_window->close());
    QVERIFY(m_window->isVisible());
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::Cancel);
    action("ProjectNew")->trigger();
    QCOMPARE(table()->rowCount(), 1);

    const QString path = m_dir->filePath(u"saved.sk1p"_s);
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::Yes);
    m_dialogs->fileNext(path);
    action("ProjectNew")->trigger();
    QVERIFY(QFile::exists(path));
    QCOMPARE(table()->rowCount(), 0);

    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::No);
    // The frame's inputs are those of a row in saved.sk1p: the frame asks nothing.
    QVERIFY(m_window->close());
    const QStringList asked = m_dialogs->texts(TestDialogPort::Kind::AskSave);
    QCOMPARE(asked.size(), 4);
    QVERIFY(asked.first().contains(u"保存しますか"_s));
}

// Inputs a saved project holds as a row are not lost with the window;
// input typed after the save is.
void ProjectGuiTest::savedRowsLeaveNothingToLose()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    m_dialogs->fileNext(m_dir->filePath(u"house.sk1p"_s));
    action("ProjectSave")->trigger();
    m_window->openingFrame()->model().setText(u"Edit2"_s, u"1.69*0.9"_s);
    m_dialogs->answerNext(false);
    QVERIFY(!m_window->close());
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 1);

    m_window->openingFrame()->model().setText(u"Edit2"_s, u"1.69*1.8"_s);
    QVERIFY(m_window->close());
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 1);
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::AskSave).isEmpty());
}

void ProjectGuiTest::rowsBackIntoInputsMovedAndDeleted()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    daylight(u"寝室"_s, u"AW-2"_s, u"0.5*0.5"_s);
    OpeningFrameModel &m = m_window->openingFrame()->model();
    QCOMPARE(m.control(u"ComboBox3"_s).text, u"寝室"_s);

    ScheduleView *view = m_window->project()->view();
    view->selectRow(0);
    QTest::mouseClick(button("ScheduleOpen"), Qt::LeftButton);
    QCOMPARE(m.control(u"ComboBox3"_s).text, u"居間"_s);
    QCOMPARE(m.control(u"Edit2"_s).text, u"1.69*1.8"_s);
    // The widgets show it too.
    QCOMPARE(m_window->openingFrame()->findChild<QComboBox *>(u"ComboBox3"_s)->currentText(), u"居間"_s);

    QTest::mouseClick(button("ScheduleDown"), Qt::LeftButton);
    QCOMPARE(cell(0, 0), u"寝室"_s);
    QCOMPARE(view->currentRow(), 1);
    m_dialogs->answerNext(false);
    QTest::mouseClick(button("ScheduleRemove"), Qt::LeftButton);
    QCOMPARE(table()->rowCount(), 2);
    m_dialogs->answerNext(true);
    QTest::mouseClick(button("ScheduleRemove"), Qt::LeftButton);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(cell(0, 0), u"寝室"_s);

    QTest::mouseClick(button("ScheduleRecalc"), Qt::LeftButton);
    QCOMPARE(cell(0, 6), u"NG"_s);
}

// One schedule in the file, two lists on screen: smoke exhaust by room,
// fire-access windows by storey, each row with the ratio it was checked
// against; a row opened, moved or deleted is the one shown.
void ProjectGuiTest::fireAccessWindowsListedApart()
{
    open();
    OpeningFrameModel &m = m_window->openingFrame()->model();
    auto *pages = m_window->openingFrame()->findChild<QTabWidget *>(u"PageControl1"_s);
    pages->setCurrentWidget(m_window->openingFrame()->findChild<QWidget *>(OpeningControls::smokePage));
    auto smoke = [&](const QString &room, const QString &code, int ratio, const QString &opening) {
        m.setText(OpeningControls::smokeRoom, room);
        m.setText(OpeningControls::smokeDoorCode, code);
        m.setText(OpeningControls::smokeFloor, u"30"_s);
        m.setIndex(OpeningControls::smokeRatio, ratio);
        m.setText(OpeningControls::smokeOpening, opening);
        QTest::mouseClick(button("Button3"), Qt::LeftButton);
    };
    // 30 m² needs 0.6 for smoke exhaust and more than 1.0 for fire access.
    smoke(u"1階"_s, u"AW-1"_s, 1, u"0.6"_s);
    smoke(u"居間"_s, u"AW-1"_s, 0, u"0.6"_s);
    smoke(u"1階"_s, u"AW-2"_s, 1, u"0.4"_s);
    smoke(u"寝室"_s, u"AW-2"_s, 0, u"0.5"_s);
    QCOMPARE(project().rows(ScheduleKind::Smoke).size(), 4);

    ScheduleView *view = m_window->project()->view();
    auto *parts = view->findChild<QTabBar *>(u"ScheduleParts"_s);
    QVERIFY(parts && parts->isVisible());
    auto *title = view->findChild<QLabel *>();
    // The last row calculated is shown in its own list.
    QCOMPARE(view->part(), ScheduleTable::Part::SmokeExhaust);
    QCOMPARE(view->currentRow(), 3);
    QCOMPARE(table()->rowCount(), 2);
    QCOMPARE(title->text(), u"排煙の一覧（2 行・2 室、NG 1 室）"_s);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), u"室名"_s);
    QCOMPARE(cell(0, 0), u"居間"_s);
    QCOMPARE(cell(1, 7), u"1/50"_s);
    QCOMPARE(cell(1, 8), u"NG"_s);

    parts->setCurrentIndex(1);
    QCOMPARE(view->part(), ScheduleTable::Part::FireAccess);
    QCOMPARE(table()->rowCount(), 2);
    // 0.6 + 0.4 is exactly 1/30 of 30 m²: the storey fails.
    QCOMPARE(title->text(), u"消防有窓の一覧（2 行・1 階、NG 1 階）"_s);
    QCOMPARE(table()->horizontalHeaderItem(0)->text(), u"階"_s);
    QCOMPARE(table()->horizontalHeaderItem(8)->text(), u"階の判定"_s);
    for (int r = 0; r < 2; ++r) {
        QCOMPARE(cell(r, 0), u"1階"_s);
        QCOMPARE(cell(r, 7), u"1/30"_s);
        QCOMPARE(cell(r, 8), u"NG"_s);
    }

    // Down over the smoke-exhaust row between: AW-2 comes before AW-1.
    view->selectRow(0);
    QCOMPARE(view->currentRow(), 0);
    QTest::mouseClick(button("ScheduleDown"), Qt::LeftButton);
    QCOMPARE(cell(0, 1), u"AW-2"_s);
    QCOMPARE(cell(1, 1), u"AW-1"_s);
    QCOMPARE(Project::codeOf(ScheduleKind::Smoke, project().rows(ScheduleKind::Smoke).at(2)), u"AW-1"_s);
    QCOMPARE(view->currentRow(), 2);

    // A row of the other list chosen by the window shows that list; 居間 is
    // now the schedule's first row.
    view->selectRow(0);
    QCOMPARE(view->part(), ScheduleTable::Part::SmokeExhaust);
    QCOMPARE(cell(0, 0), u"居間"_s);
    QCOMPARE(view->currentRow(), 0);
    QTest::mouseClick(button("ScheduleOpen"), Qt::LeftButton);
    QCOMPARE(m.control(OpeningControls::smokeRoom).text, u"居間"_s);

    m_dialogs->answerNext(true);
    QTest::mouseClick(button("ScheduleRemove"), Qt::LeftButton);
    QCOMPARE(project().rows(ScheduleKind::Smoke).size(), 3);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(cell(0, 0), u"寝室"_s);

    // Other pages have one list and no tab bar.
    pages->setCurrentWidget(m_window->openingFrame()->findChild<QWidget *>(OpeningControls::daylightPage));
    QTRY_VERIFY(!parts->isVisible());
}

void ProjectGuiTest::columnDataListedOpenedAndDeleted_data()
{
    QTest::addColumn<QStringList>("columns"); // symbol:side:area per listed column
    QTest::addColumn<QStringList>("verdicts"); // the list's last cell, line by line
    QTest::addColumn<QString>("title");

    QTest::newRow("none named") << QStringList() << QStringList{u"OK"_s} << u"0 本、NG 0 本"_s;
    QTest::newRow("pass and fail")
        << QStringList{u"C1:120:2"_s, u"C2:105:7"_s, u"C3:120:2"_s}
        << QStringList{u"OK"_s, u"NG"_s, u"OK"_s} << u"3 本、NG 1 本"_s;
}

void ProjectGuiTest::columnDataListedOpenedAndDeleted()
{
    QFETCH(QStringList, columns);
    QFETCH(QStringList, verdicts);
    QFETCH(QString, title);
    open();
    m_window->openTimberFrame();
    TimberFrameModel &m = m_window->timberFrame()->model();
    m.setText(u"SaEdit1"_s, u"60"_s);
    m.setText(u"SaEdit7"_s, u"60"_s);
    auto *tabs = m_window->timberFrame()->findChild<QTabWidget *>(u"PageControl1"_s);
    tabs->setCurrentIndex(3);
    ScheduleView *view = m_window->project()->view();
    QTRY_VERIFY(view->showsColumns());
    QVERIFY(view->isEnabled());
    QCOMPARE(table()->rowCount(), 0);

    const QList<ColumnBindings::ColumnRowNames> &rows = ColumnBindings::columnRowNames();
    for (int i = 0; i < columns.size(); ++i) {
        const QStringList f = columns.at(i).split(u':');
        m.setText(rows.at(i).symbol, f.at(0));
        m.setText(rows.at(i).b, f.at(1));
        m.setText(rows.at(i).d, f.at(1));
        m.setText(rows.at(i).area, f.at(2));
    }
    QTest::mouseClick(button("Button6"), Qt::LeftButton);
    QVERIFY(project().column.present);
    QCOMPARE(table()->rowCount(), verdicts.size());
    for (int r = 0; r < verdicts.size(); ++r) {
        QCOMPARE(cell(r, table()->columnCount() - 1), verdicts.at(r));
        QCOMPARE(table()->item(r, 0)->foreground().color() == QColor(Qt::red), verdicts.at(r) == u"NG");
    }
    if (!columns.isEmpty())
        QCOMPARE(cell(1, 0), u"C2"_s);
    QVERIFY2(view->findChild<QLabel *>()->text().contains(title), qPrintable(view->findChild<QLabel *>()->text()));

    // Any line brings the whole column data back into the tab.
    const QString first = rows.at(0).symbol;
    m.setText(first, u"X9"_s);
    m.setText(u"SaEdit1"_s, u"80"_s);
    view->selectRow(verdicts.size() - 1);
    QVERIFY(!button("ScheduleUp")->isEnabled());
    QTest::mouseClick(button("ScheduleOpen"), Qt::LeftButton);
    QCOMPARE(m.control(u"SaEdit1"_s).text, u"60"_s);
    QCOMPARE(m.control(first).text, columns.isEmpty() ? QString() : u"C1"_s);

    // Deleting asks, and takes every column with the data.
    m_dialogs->answerNext(false);
    QTest::mouseClick(button("ScheduleRemove"), Qt::LeftButton);
    QVERIFY(project().column.present);
    QCOMPARE(table()->rowCount(), verdicts.size());
    m_dialogs->answerNext(true);
    QTest::mouseClick(button("ScheduleRemove"), Qt::LeftButton);
    QVERIFY(!project().column.present);
    QCOMPARE(table()->rowCount(), 0);
    const QStringList asked = m_dialogs->texts(TestDialogPort::Kind::Confirm);
    QVERIFY2(asked.last().contains(u"柱の小径データ"_s), qPrintable(asked.last()));
    QCOMPARE(asked.last().contains(u"%1 本"_s.arg(columns.size())), !columns.isEmpty());
}

// A one-storey house by the table, calculated on the wall tab by its button.
static void wallHouse(TimberFrame *frame)
{
    TimberFrameModel &m = frame->model();
    m.setIndex(u"ComboBox26"_s, 1);
    m.setIndex(u"ComboBox23"_s, 0);
    for (const auto &[name, text] : {std::pair{u"SaEdit7"_s, u"100"_s}, {u"SaEdit13"_s, u"60"_s},
             {u"SaEdit19"_s, u"45"_s}, {u"SaEdit28"_s, u"45.5"_s}, {u"SaEdit29"_s, u"40"_s},
             {u"SaEdit38"_s, u"25"_s}, {u"SaEdit39"_s, u"20"_s}, {u"SaEdit40"_s, u"30"_s},
             {u"SaEdit41"_s, u"30"_s}, {u"SaEdit30"_s, u"10"_s}, {u"SaEdit31"_s, u"6"_s},
             {u"SaEdit32"_s, u"9"_s}, {u"SaEdit33"_s, u"9"_s}})
        m.setText(name, text);
    frame->binder().sync();
    QTest::mouseClick(frame->findChild<QPushButton *>(WallControls::calculate), Qt::LeftButton);
}

void ProjectGuiTest::framesKeptAndTabsReopened()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    OpeningFrame *opening = m_window->openingFrame();
    action("timberFrameAction")->trigger();
    QVERIFY(m_window->timberFrame());
    QCOMPARE(m_window->keptOpeningFrame(), opening);
    wallHouse(m_window->timberFrame());
    TimberFrameModel &wall = m_window->timberFrame()->model();
    const QString required = wall.control(u"SaEdit9"_s).text;
    const QString verdict = wall.control(WallControls::groundWallXVerdict).text;
    const QString message = wall.control(WallControls::ratioMessage).text;
    QVERIFY(!required.isEmpty() && !verdict.isEmpty() && !message.isEmpty());
    QVERIFY(project().wall.present);

    // There and back: both frames keep every input, result and sheet.
    const SentSheet *sheet = m_window->currentSheet();
    QVERIFY(sheet);
    const QString sheetCheck = sheet->check;
    action("openingFrameAction")->trigger();
    QCOMPARE(m_window->openingFrame(), opening);
    QCOMPARE(opening->model().control(u"Edit2"_s).text, u"1.69*1.8"_s);
    QCOMPARE(qobject_cast<QLineEdit *>(opening->findChild<QWidget *>(u"Edit2"_s))->text(), u"1.69*1.8"_s);
    QVERIFY(!opening->model().control(u"Label13"_s).text.isEmpty());
    action("timberFrameAction")->trigger();
    QCOMPARE(m_window->timberFrame()->model().control(u"SaEdit29"_s).text, u"40"_s);
    QCOMPARE(m_window->timberFrame()->model().control(u"SaEdit9"_s).text, required);
    QVERIFY(m_window->currentSheet());
    QCOMPARE(m_window->currentSheet()->check, sheetCheck);
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).isEmpty());

    // Typed but not calculated: the recovery copy holds it with the other frame.
    wall.setText(u"SaEdit33"_s, u"8.5"_s);
    action("openingFrameAction")->trigger();
    daylight(u"寝室"_s, u"AW-2"_s, u"1.69*1.8"_s);
    Project recovered;
    QString error;
    QVERIFY(ProjectFile::load(m_dir->filePath(u"recovery.sk1p"_s), &recovered, &error));
    QVERIFY(recovered.tabs[0].present && recovered.tabs[1].present);
    QCOMPARE(recovered.tabs[1].row.input(u"SaEdit33"_s), u"8.5"_s);
    QCOMPARE(recovered.tabs[0].row.input(u"ComboBox3"_s), u"寝室"_s);

    const QString path = m_dir->filePath(u"house.sk1p"_s);
    m_dialogs->fileNext(path);
    action("ProjectSave")->trigger();
    QVERIFY(!m_window->isWindowModified());
    delete m_window;
    m_window = nullptr;

    // Opened again in a new window: every tab as saved, the wall tab too.
    open();
    m_dialogs->fileNext(path);
    action("ProjectOpen")->trigger();
    QCOMPARE(m_window->openingFrame()->model().control(u"ComboBox3"_s).text, u"寝室"_s);
    QCOMPARE(m_window->openingFrame()->model().control(u"Edit2"_s).text, u"1.69*1.8"_s);
    action("timberFrameAction")->trigger();
    const TimberFrameModel &back = m_window->timberFrame()->model();
    QCOMPARE(back.control(u"SaEdit7"_s).text, u"100"_s);
    QCOMPARE(back.control(u"SaEdit33"_s).text, u"8.5"_s);
    QCOMPARE(back.control(u"SaEdit9"_s).text, required);
    QCOMPARE(back.control(WallControls::groundWallXVerdict).text, verdict);
    QCOMPARE(back.control(WallControls::ratioMessage).text, message);
    QCOMPARE(qobject_cast<QLineEdit *>(m_window->timberFrame()->findChild<QWidget *>(u"SaEdit7"_s))->text(),
        u"100"_s);
    // Restored as saved: nothing to lose when the window closes.
    QVERIFY(!back.inputChanged());
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).isEmpty());
}

void ProjectGuiTest::oldWallMethodAskedOncePerProject()
{
    open();
    action("timberFrameAction")->trigger();
    auto *method = m_window->timberFrame()->findChild<QComboBox *>(WallControls::method);
    QVERIFY(method);
    QCOMPARE(method->itemText(1), u"令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s);
    const TimberFrameModel &m = m_window->timberFrame()->model();

    // No: the formula stays.
    m_dialogs->answerNext(false);
    method->setCurrentIndex(1);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 1);
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).first().contains(u"令和8年3月31日"_s));
    QCOMPARE(method->currentIndex(), 0);
    QCOMPARE(m.control(WallControls::method).index, 0);

    // Yes once; afterwards the project does not ask again.
    m_dialogs->answerNext(true);
    method->setCurrentIndex(1);
    QCOMPARE(m.control(WallControls::method).index, 1);
    method->setCurrentIndex(0);
    method->setCurrentIndex(1);
    QCOMPARE(m.control(WallControls::method).index, 1);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 2);

    // A new project asks again.
    method->setCurrentIndex(0);
    action("ProjectNew")->trigger();
    m_dialogs->answerNext(true);
    method->setCurrentIndex(1);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Confirm).size(), 3);
    QCOMPARE(m.control(WallControls::method).index, 1);
}

void ProjectGuiTest::recoveryAfterCrash()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    const QString recovery = m_dir->filePath(u"recovery.sk1p"_s);
    const QString kept = m_dir->filePath(u"kept.sk1p"_s);
    QVERIFY(QFile::copy(recovery, kept));
    delete m_window; // an orderly end removes the copy
    m_window = nullptr;
    QVERIFY(!QFile::exists(recovery));

    // As a crash leaves it: the next start offers it back.
    QVERIFY(QFile::copy(kept, recovery));
    m_dialogs->answerNext(true);
    open();
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).value(0).contains(u"復元しますか"_s));
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(cell(0, 0), u"居間"_s);
    QVERIFY(m_window->isWindowModified());
    delete m_window;
    m_window = nullptr;

    // Declined, it is gone.
    QVERIFY(QFile::copy(kept, recovery));
    m_dialogs->answerNext(false);
    open();
    QCOMPARE(table()->rowCount(), 0);
    QVERIFY(!QFile::exists(recovery));
}

void ProjectGuiTest::reportPdfFromTheMenu()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    // Preview and print get the whole project's pages: cover, one per check
    // (smoke exhaust and fire-access windows apart), the wall.
    TestPrintPort print;
    action("ReportPreview")->trigger();
    action("ReportPrint")->trigger();
    QCOMPARE(print.previewed.size(), 1);
    QCOMPARE(print.printed.size(), 1);
    const QList<SheetPage> pages = print.previewed.first();
    QCOMPARE(pages.size(), 7);
    QStringList texts;
    for (const PageText &t : pages.at(1).lines)
        texts << t.text;
    QVERIFY2(texts.contains(u"居間"_s) && texts.contains(u"AW-1"_s), qPrintable(texts.join(u' ')));
    QVERIFY(print.unexpected.isEmpty());

    const QString pdf = m_dir->filePath(u"report.pdf"_s);
    m_dialogs->fileNext(pdf);
    action("ReportPdf")->trigger();
    QFile f(pdf);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().startsWith("%PDF"));
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Error).isEmpty());
}

void ProjectGuiTest::projectDataEdited()
{
    open();
    auto fill = [](const QString &name, bool accept) {
        QTimer::singleShot(0, [=] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            dialog->findChild<QLineEdit *>(u"InfoName"_s)->setText(name);
            dialog->findChild<QLineEdit *>(u"InfoAddress"_s)->setText(u"東京都"_s);
            accept ? dialog->accept() : dialog->reject();
        });
    };
    fill(u"山田邸"_s, false);
    action("ProjectInfo")->trigger();
    QVERIFY(project().info.name.isEmpty());
    QVERIFY(!m_window->isWindowModified());
    fill(u"山田邸"_s, true);
    action("ProjectInfo")->trigger();
    QCOMPARE(project().info.name, u"山田邸"_s);
    QCOMPARE(project().info.address, u"東京都"_s);
    QVERIFY(!project().info.date.isEmpty()); // a new project is dated today
    QVERIFY(m_window->isWindowModified());
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::No);
    action("ProjectNew")->trigger();
    QVERIFY(project().info.name.isEmpty());
}

// Explorer starts the program with the file opened from it.
void ProjectGuiTest::filesGivenAtStart()
{
    open();
    daylight(u"居間"_s, u"AW-1"_s, u"1.69*1.8"_s);
    const QString project = m_dir->filePath(u"house.sk1p"_s);
    m_dialogs->fileNext(project);
    action("ProjectSave")->trigger();
    // The opening check's inputs are in the saved project: no question.
    m_window->openTimberFrame();
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Confirm).isEmpty());
    TimberFrameModel &wall = m_window->timberFrame()->model();
    wall.setText(u"SaEdit1"_s, u"12.5"_s);
    const QString wallFile = m_dir->filePath(u"walls.sk1"_s);
    QVERIFY(wall.press(u"Button4"_s, wallFile).error.isEmpty());
    delete m_window;

    open();
    m_window->openFile(project);
    QCOMPARE(table()->rowCount(), 1);
    QCOMPARE(m_window->windowTitle(), u"house.sk1p[*] - 法ﾁｪｯｸﾌﾟﾛｸﾞﾗﾑ"_s);
    m_window->openFile(wallFile);
    QVERIFY(m_window->timberFrame());
    QCOMPARE(m_window->timberFrame()->model().control(u"SaEdit1"_s).text, u"12.50"_s);
}

// One 物件名 for the title blocks and the project; exports open in the
// project's folder with names that say what they hold; a recalculation
// that changes nothing leaves the project unchanged.
void ProjectGuiTest::oneNameAndExportsWhereTheWorkIs()
{
    QVERIFY(QDir(m_dir->path()).mkdir(u"house"_s));
    const QString folder = m_dir->filePath(u"house"_s);
    const QString path = QDir(folder).filePath(u"house.sk1p"_s);
    open();
    m_window->state().print.projectName = u"旧名"_s;
    daylight(u"LDK"_s, u"AW-1"_s, u"1.69*1.8"_s);
    m_window->project()->session().project().info.name = u"山田邸"_s;
    m_dialogs->fileNext(path);
    action("ProjectSave")->trigger();
    QCOMPARE(m_dialogs->proposedNames().value(0), QDir(QDir::homePath()).filePath(u"山田邸.sk1p"_s));
    delete m_window; // the settings keep 旧名
    m_window = nullptr;

    // Opened, the project's own name stands on the title blocks, said once.
    open();
    QCOMPARE(m_window->state().print.projectName, u"旧名"_s);
    QVERIFY(m_window->project()->openPath(path));
    QCOMPARE(m_window->state().print.projectName, u"山田邸"_s);
    const QString said = m_window->statusBar()->currentMessage();
    QVERIFY2(said.contains(u"山田邸"_s) && said.contains(u"旧名"_s), qPrintable(said));
    QVERIFY(m_window->project()->openPath(path));
    QVERIFY(!m_window->statusBar()->currentMessage().contains(u"旧名"_s));

    // Nothing came out otherwise: the project stays unchanged.
    QTest::mouseClick(button("ScheduleRecalc"), Qt::LeftButton);
    QVERIFY(!m_window->isWindowModified());

    // The sheet's export: in the project's folder, named by project, check and room.
    daylight(u"LDK"_s, u"AW-1"_s, u"1.69*1.8"_s);
    m_dialogs->clear();
    m_dialogs->fileNext(QString());
    action("pdfAction")->trigger();
    QCOMPARE(m_dialogs->proposedNames(), QStringList{QDir(folder).filePath(u"山田邸_採光_LDK.pdf"_s)});

    // A name given for printing is the project's name too.
    TestPrintPort print;
    print.nameNext(u"鈴木邸"_s);
    action("projectNameAction")->trigger();
    QCOMPARE(project().info.name, u"鈴木邸"_s);
    QVERIFY(m_window->isWindowModified());
    m_dialogs->answerSaveNext(DialogPort::SaveAnswer::No);

    // A new project has no folder: the last one written to is offered.
    action("ProjectNew")->trigger();
    m_dialogs->clear();
    m_dialogs->fileNext(QString());
    action("ReportPdf")->trigger();
    QCOMPARE(m_dialogs->proposedNames(), QStringList{QDir(folder).filePath(u"無題_計算書.pdf"_s)});
}

QTEST_MAIN(ProjectGuiTest)
#include "tst_window_project.moc"
