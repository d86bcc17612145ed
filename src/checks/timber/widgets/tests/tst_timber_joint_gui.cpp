#include "form/Settings.h"
#include "form/widgets/TestDialogPort.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"
#include "stock/StockCodec.h"
#include "timber/widgets/TimberFrame.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;

class TestTimberJointGui : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnWallPage();
    void calculateAndStock();
    void storeySwitch();
    void wallsWindow();
    void clearButton();
    void badSpacingSendsNothing();
    void settingsReachRecord();

private:
    template <typename T> T *find(const char *name) const
    {
        T *w = m_frame->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    // A person's choice with the keyboard: from the top of the list down.
    void choose(const char *combo, int index);
    void openTab(int index);
    QString label(const char *name) const { return find<QLabel>(name)->text(); }
    QStringList stockLines() const;

    std::unique_ptr<TestDialogPort> m_dialogs;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MemoryClipboard> m_clipboard;
    std::unique_ptr<TimberFrame> m_frame;
};

void TestTimberJointGui::init()
{
    m_dialogs = std::make_unique<TestDialogPort>();
    m_app = std::make_unique<AppState>();
    InitialTextStyles(m_app->textStyles);
    m_clipboard = std::make_unique<MemoryClipboard>();
    m_frame = std::make_unique<TimberFrame>(*m_app, *m_clipboard);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void TestTimberJointGui::cleanup()
{
    m_frame.reset();
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    m_dialogs.reset();
}

void TestTimberJointGui::choose(const char *combo, int index)
{
    auto *box = find<QComboBox>(combo);
    QVERIFY2(box->isVisible(), combo);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QCOMPARE(box->currentIndex(), index);
}

void TestTimberJointGui::openTab(int index)
{
    QTabBar *bar = find<QTabWidget>("PageControl1")->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
    QCOMPARE(find<QTabWidget>("PageControl1")->currentIndex(), index);
}

QStringList TestTimberJointGui::stockLines() const
{
    QByteArray bytes;
    if (!m_clipboard->data(u"Kestock00"_s, &bytes))
        return {u"(nothing on the clipboard)"_s};
    ParsedStock stock;
    QString error;
    if (!ParseStock(bytes, &stock, &error))
        return {error};
    return stock.lines;
}

void TestTimberJointGui::opensOnWallPage()
{
    QCOMPARE(m_frame->size(), QSize(708, 529));
    auto *pages = find<QTabWidget>("PageControl1");
    QCOMPARE(pages->currentWidget()->objectName(), u"TabSheet2"_s);
    QCOMPARE(pages->tabText(0), u"仕口金物"_s);
    QCOMPARE(pages->tabText(2), u"出力設定"_s);
    QCOMPARE(find<QComboBox>("ComboCalc1")->currentText(), u"100"_s);
    QCOMPARE(find<QLineEdit>("SaEdit3")->text(), u"6"_s);
    QCOMPARE(find<QLineEdit>("SaEdit5")->text(), u"1"_s);
    QCOMPARE(find<QLineEdit>("SaEdit4")->text(), u"2"_s);
    QCOMPARE(find<QComboBox>("ComboBox2")->currentText(), u"2"_s);
    QVERIFY(find<QComboBox>("ComboBox2")->isHidden());
    QCOMPARE(find<QComboBox>("ComboBox22")->currentText(), u"計算結果全て出力"_s);
    QCOMPARE(m_frame->focusWidget(), find<QComboBox>("ComboBox23"));
}

void TestTimberJointGui::calculateAndStock()
{
    openTab(0);
    find<QComboBox>("ComboBox12")->setFocus();
    QTest::keyClicks(find<QComboBox>("ComboBox12"), u"C1"_s);
    choose("ComboBox3", 3);
    QVERIFY(find<QComboBox>("ComboBox13")->isVisible());
    choose("ComboBox5", 6);
    QVERIFY(!find<QComboBox>("ComboBox15")->isVisible()); // a double brace has no mount
    choose("ComboBox8", 6);

    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    const QString x2 = u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s;
    const QString x1 = u"N=(2.0+0.5)X0.8+(4.0+0.0)X0.8-1.0=4.20  (り)"_s;
    const QString y2 = u"N=(4.0+0.0)X0.8-0.4=2.80  (と)"_s;
    const QString y1 = u"N=(4.0+0.0)X0.8+(0.0+0.0)X0.8-1.0=2.20  (と)"_s;
    QCOMPARE(label("Label25"), x2);
    QCOMPARE(label("Label26"), x1);
    QCOMPARE(label("Label27"), y2);
    QCOMPARE(label("Label28"), y1);
    QCOMPARE(stockLines(),
        (QStringList{u"符号"_s, u"C1"_s, u"2階 X"_s, x2, u"2階 Y"_s, y2, u"2階(X＜Y)より *Y方向採用"_s,
            u"1階 X"_s, x1, u"1階 Y"_s, y1, u"1階(X≧Y)より *X方向採用"_s}));
    QCOMPARE(m_frame->focusWidget(), find<QComboBox>("ComboBox12"));

    // The adopted results only; the change also stores the output settings.
    choose("ComboBox22", 1);
    QCOMPARE(m_app->timberOutput.calculationType, 1);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(stockLines(), (QStringList{u"符号"_s, u"C1"_s, u"2階(Y)"_s, y2, u"1階(X)"_s, x1}));
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestTimberJointGui::storeySwitch()
{
    openTab(0);
    choose("ComboBox5", 2);
    QVERIFY(find<QComboBox>("ComboBox15")->isVisible());
    choose("ComboBox1", 0);
    QCOMPARE(label("Label29"), u"1階"_s);
    QCOMPARE(label("Label3"), u"1階筋かい　「左」"_s);
    for (const char *n : {"ComboBox5", "ComboBox6", "ComboBox10", "ComboBox11", "ComboBox15", "ComboBox21"})
        QVERIFY2(!find<QWidget>(n)->isVisible(), n);
    for (const char *n : {"Label5", "Label15", "Label21"})
        QVERIFY2(!find<QWidget>(n)->isVisible(), n);

    choose("ComboBox9", 3);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(label("Label27"), u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s);
    QCOMPARE(label("Label26"), QString());
    QCOMPARE(stockLines(),
        (QStringList{
            u"符号"_s, u"1階 Y"_s, u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s, u"1階(X＜Y)より *Y方向採用"_s}));

    choose("ComboBox1", 1);
    QCOMPARE(label("Label29"), u"2階"_s);
    QCOMPARE(find<QComboBox>("ComboBox5")->currentIndex(), 0);
    QVERIFY(find<QComboBox>("ComboBox5")->isVisible());
    QVERIFY(!find<QComboBox>("ComboBox15")->isVisible());
}

// Faces and heights sit in a window of their own, bound like the tab.
void TestTimberJointGui::wallsWindow()
{
    openTab(0);
    QTest::mouseClick(find<QPushButton>("ButtonJointWalls"), Qt::LeftButton);
    auto *face = find<QComboBox>("ComboBox75");
    QWidget *window = face->window();
    QVERIFY(window != m_frame.get() && window->isVisible());
    for (const char *n : {"SaEdit89", "SaEdit90", "ComboBox90", "SaEdit98", "Edit18", "Label144"})
        QCOMPARE(find<QWidget>(n)->window(), window);
    // Each entry names its conditions where it is chosen.
    QCOMPARE(face->itemText(4), u"2.5 構造用合板・化粧ばり構造用合板 大壁"_s);
    QVERIFY(face->itemData(4, Qt::ToolTipRole).toString().contains(u"N50 @150mm以下"_s));
    choose("ComboBox75", 4);
    QVERIFY(face->toolTip().contains(u"N50 @150mm以下"_s));

    choose("ComboBox3", 3);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(label("Label25"), u"N=(4.5+0.5)X0.8-0.4=3.60  (ち)"_s);
    QVERIFY(label("Label131").startsWith(u"(ち) 20.0kN 引き寄せ金物"_s));

    // One storey: the first storey's walls and height leave the window.
    choose("ComboBox1", 0);
    for (const char *n : {"ComboBox79", "SaEdit93", "Edit13", "Label139", "SaEdit90", "Label136"})
        QVERIFY2(!find<QWidget>(n)->isVisible(), n);
    QCOMPARE(label("Label135"), u"1階 横架材上端間の距離(m)"_s);
    QCOMPARE(label("Label137"), u"1階X方向 左の壁"_s);
    QVERIFY(face->isVisible());
}

void TestTimberJointGui::clearButton()
{
    openTab(0);
    choose("ComboBox4", 1);
    choose("ComboBox11", 5);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    QVERIFY(!label("Label25").isEmpty());
    QTest::mouseClick(find<QPushButton>("Button2"), Qt::LeftButton);
    QCOMPARE(find<QComboBox>("ComboBox4")->currentIndex(), 0);
    QCOMPARE(find<QComboBox>("ComboBox11")->currentIndex(), 0);
    QVERIFY(!find<QComboBox>("ComboBox14")->isVisible());
    for (const char *n : {"Label25", "Label26", "Label27", "Label28"})
        QCOMPARE(label(n), QString());
    QCOMPARE(m_frame->focusWidget(), find<QComboBox>("ComboBox12"));
}

void TestTimberJointGui::badSpacingSendsNothing()
{
    openTab(2);
    auto *spacing = find<QLineEdit>("SaEdit3");
    spacing->setFocus();
    spacing->selectAll();
    QTest::keyClick(spacing, Qt::Key_Backspace);
    QCOMPARE(spacing->text(), QString());

    openTab(0); // the failing store of the empty spacing is shown
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 1);
    choose("ComboBox3", 2);
    QTest::mouseClick(find<QPushButton>("Button1"), Qt::LeftButton);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 2);
    QByteArray bytes;
    QVERIFY(!m_clipboard->data(u"Kestock00"_s, &bytes));
    QCOMPARE(label("Label25"), QString()); // no N value beside a run that stopped
}

void TestTimberJointGui::settingsReachRecord()
{
    openTab(2);
    auto *x = find<QLineEdit>("SaEdit4");
    x->setFocus();
    x->selectAll();
    QTest::keyClicks(x, u"3.5"_s);
    auto *scale = find<QComboBox>("ComboCalc1");
    scale->setFocus();
    scale->lineEdit()->selectAll();
    QTest::keyClicks(scale, u"250"_s);
    QTest::keyClick(scale, Qt::Key_Return);
    QCOMPARE(m_frame->model().scales[15], 250.0);
    QCOMPARE(m_app->timberOutput.scale, 100.0);

    openTab(1);
    QCOMPARE(m_app->timberOutput.xDistance, 3.5);
    QCOMPARE(m_app->timberOutput.scale, 250.0);
}

QTEST_MAIN(TestTimberJointGui)
#include "tst_timber_joint_gui.moc"
