#include "window/MainWindow.h"
#include "window/WindowPlacement.h"
#include "form/widgets/TestDialogPort.h"
#include "opening/widgets/OpeningFrame.h"
#include "timber/widgets/TimberFrame.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Where the window opens: the first time, and as it was left.
class PlacementTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstGeometry_data();
    void firstGeometry();
    void keptOnScreen_data();
    void keptOnScreen();
    void firstStartShowsBothFramesWhole();
    void sizeAndPlaceComeBack();
    void maximisedComesBack();
    void unreadablePlacementIsFirstStart();

private:
    MainWindow *open();

    QTemporaryDir *m_dir = nullptr;
    TestDialogPort *m_dialogs = nullptr;
    MainWindow *m_window = nullptr;
};

void PlacementTest::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
    m_dialogs = new TestDialogPort;
}

void PlacementTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    delete m_dialogs;
    m_dialogs = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

MainWindow *PlacementTest::open()
{
    delete m_window;
    m_window = new MainWindow(m_dir->filePath(u"sk1.ini"_s));
    m_window->show();
    QApplication::setActiveWindow(m_window);
    if (!QTest::qWaitForWindowExposed(m_window))
        return nullptr;
    return m_window;
}

void PlacementTest::firstGeometry_data()
{
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");

    const QRect laptop(0, 0, 1366, 740); // 1366×768 less a panel
    QTest::newRow("laptop") << QSize(800, 700) << QSize(708, 650) << laptop << QRect(283, 20, 800, 700);
    QTest::newRow("large screen, not larger")
        << QSize(800, 700) << QSize(708, 650) << QRect(0, 0, 2560, 1400) << QRect(880, 350, 800, 700);
    QTest::newRow("at least the minimum") << QSize(600, 500) << QSize(708, 650) << laptop
                                          << QRect(329, 45, 708, 650);
    QTest::newRow("small screen: cut to it")
        << QSize(800, 700) << QSize(708, 650) << QRect(0, 30, 800, 570) << QRect(0, 30, 800, 570);
    QTest::newRow("second screen's origin")
        << QSize(800, 600) << QSize() << QRect(1920, 0, 1366, 768) << QRect(2203, 84, 800, 600);
}

void PlacementTest::firstGeometry()
{
    QFETCH(QSize, wanted);
    QFETCH(QSize, minimum);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    QCOMPARE(WindowPlacement::firstGeometry(wanted, minimum, available), expected);
}

void PlacementTest::keptOnScreen_data()
{
    QTest::addColumn<QRect>("kept");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QRect>("expected");

    const QList<QRect> one{QRect(0, 0, 1366, 740)};
    const QList<QRect> two{QRect(0, 0, 1366, 740), QRect(1366, 0, 1920, 1050)};
    QTest::newRow("inside stays") << QRect(100, 50, 900, 650) << one << QRect(100, 50, 900, 650);
    QTest::newRow("on the second screen stays") << QRect(1500, 100, 1200, 800) << two << QRect(1500, 100, 1200, 800);
    QTest::newRow("second screen gone: centred on the first")
        << QRect(1500, 100, 1200, 700) << one << QRect(83, 20, 1200, 700);
    QTest::newRow("larger than the screen now: cut")
        << QRect(1500, 0, 1900, 1000) << one << QRect(0, 0, 1366, 740);
    QTest::newRow("hanging over the bottom right: pulled in")
        << QRect(900, 500, 800, 600) << one << QRect(566, 140, 800, 600);
    QTest::newRow("title bar above the screen") << QRect(200, -300, 800, 600) << one << QRect(283, 70, 800, 600);
}

void PlacementTest::keptOnScreen()
{
    QFETCH(QRect, kept);
    QFETCH(QList<QRect>, screens);
    QFETCH(QRect, expected);
    QCOMPARE(WindowPlacement::keptOnScreen(kept, screens, QSize(700, 600)), expected);
}

void PlacementTest::firstStartShowsBothFramesWhole()
{
    QVERIFY(open());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = m_window->size();
    QVERIFY2(size.width() >= 800 && size.height() >= 600, qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
    QVERIFY(size.width() <= qMax(available.width(), m_window->minimumSizeHint().width()));
    QVERIFY(m_window->openingFrame()->width() >= OpeningFrame::designedSize().width());
    QVERIFY(m_window->openingFrame()->height() >= OpeningFrame::designedSize().height());
    // The other frame fits the same window: it keeps its size.
    m_window->findChild<QAction *>(u"timberFrameAction"_s)->trigger();
    QVERIFY(m_window->timberFrame());
    QCOMPARE(m_window->size(), size);
    QTRY_VERIFY(m_window->timberFrame()->width() >= TimberFrame::designedSize().width());
    QTRY_VERIFY(m_window->timberFrame()->height() >= TimberFrame::designedSize().height());
    // On a 1366×768 screen (less a panel) the first size fits with the title bar.
    const QRect laptop(0, 0, 1366, 740);
    QVERIFY(laptop.contains(WindowPlacement::firstGeometry(size, m_window->minimumSizeHint(), laptop)));
    QVERIFY2(size.width() <= 1366 && size.height() <= 700, qPrintable(u"%1x%2"_s.arg(size.width()).arg(size.height())));
}

void PlacementTest::sizeAndPlaceComeBack()
{
    QVERIFY(open());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Taller than the first start; both frames fit it.
    const QSize size = m_window->size() + QSize(0, 23);
    QVERIFY(size != m_window->size());
    const QPoint place = available.topLeft() + QPoint(41, 33);
    m_window->setGeometry(QRect(place, size));
    QTRY_COMPARE(m_window->size(), size);
    QVERIFY(m_window->close());

    // A frame exchange keeps the size the person gave.
    QVERIFY(open());
    QCOMPARE(m_window->size(), size);
    if (available.width() >= size.width() + 41) {
        QCOMPARE(m_window->geometry().topLeft(), place);
    } else {
        // A screen too narrow for the place (Wine's is 800 wide): kept on it.
        QCOMPARE(m_window->geometry().top(), place.y());
        QVERIFY(m_window->geometry().left() >= available.left());
    }
    m_window->findChild<QAction *>(u"timberFrameAction"_s)->trigger();
    QCOMPARE(m_window->size(), size);
}

void PlacementTest::maximisedComesBack()
{
    QVERIFY(open());
    const QRect normal = m_window->geometry();
    m_window->showMaximized();
    QTRY_VERIFY(m_window->isMaximized());
    QVERIFY(m_window->close());

    QVERIFY(open());
    QTRY_VERIFY(m_window->isMaximized());
    m_window->showNormal();
    QTRY_VERIFY(!m_window->isMaximized());
    QTRY_COMPARE(m_window->size(), normal.size());
    QVERIFY(m_window->close());
    QVERIFY(open());
    QVERIFY(!m_window->isMaximized());
}

void PlacementTest::unreadablePlacementIsFirstStart()
{
    QVERIFY(open());
    const QSize first = m_window->size();
    delete m_window;
    m_window = nullptr;
    {
        QSettings ini(m_dir->filePath(u"sk1-window.ini"_s), QSettings::IniFormat);
        ini.setValue(u"MainWindow/geometry"_s, u"nonsense"_s);
        ini.setValue(u"MainWindow/maximised"_s, true);
    }
    QVERIFY(open());
    QCOMPARE(m_window->size(), first);
    QVERIFY(!m_window->isMaximized());
}

int main(int argc, char *argv[])
{
#ifndef Q_OS_WIN
    // A laptop's screen, 1366×768, in place of the offscreen platform's square one.
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" SK1_TEST_DATA "/laptop.json");
#endif
    QApplication app(argc, argv);
    PlacementTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_window_placement.moc"
