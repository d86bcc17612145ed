#include "form/Settings.h"
#include "form/widgets/TestDialogPort.h"
#include "sheet/ClipboardPort.h"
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

// The tab 柱の小径 on the screen: its lists fill from the strength table,
// the building comes from the wall tab, a press shows the results.
class TestTimberColumnGui : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void workedExampleOnScreen();

private:
    template <typename T> T *find(const char *name) const
    {
        T *w = m_frame->findChild<T *>(QString::fromLatin1(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    void type(const char *field, const QString &text);
    QString label(const char *name) const { return find<QLabel>(name)->text(); }

    std::unique_ptr<TestDialogPort> m_dialogs;
    std::unique_ptr<AppState> m_app;
    std::unique_ptr<MemoryClipboard> m_clipboard;
    std::unique_ptr<TimberFrame> m_frame;
};

void TestTimberColumnGui::init()
{
    m_dialogs = std::make_unique<TestDialogPort>();
    m_app = std::make_unique<AppState>();
    InitialTextStyles(m_app->textStyles);
    m_clipboard = std::make_unique<MemoryClipboard>();
    m_frame = std::make_unique<TimberFrame>(*m_app, *m_clipboard);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
}

void TestTimberColumnGui::cleanup()
{
    m_frame.reset();
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    m_dialogs.reset();
}

void TestTimberColumnGui::type(const char *field, const QString &text)
{
    auto *edit = find<QLineEdit>(field);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Tab);
}

void TestTimberColumnGui::workedExampleOnScreen()
{
    // The building on the wall tab and in its data window.
    type("SaEdit1", u"60"_s);
    type("SaEdit7", u"60"_s);
    find<QComboBox>("ComboBox29")->setCurrentIndex(1);

    auto *pages = find<QTabWidget>("PageControl1");
    QCOMPARE(pages->tabText(3), u"柱の小径"_s);
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(3).center());
    QCOMPARE(pages->currentWidget()->objectName(), u"TabSheet4"_s);
    QVERIFY(label("Label211").startsWith(u"2階建て"_s));

    // The lists offer what the table has.
    auto *species = find<QComboBox>("ComboBox34");
    QCOMPARE(species->currentText(), u"すぎ"_s);
    QVERIFY(species->findText(u"えぞまつ及びとどまつ"_s) >= 0);
    QCOMPARE(find<QComboBox>("ComboBox35")->currentText(), u"二級"_s);
    find<QComboBox>("ComboBox45")->setCurrentIndex(4);
    auto *glulamSpecies = find<QComboBox>("ComboBox46");
    QCOMPARE(glulamSpecies->count(), 1);
    QCOMPARE(glulamSpecies->currentText(), u"ー"_s);
    auto *grade = find<QComboBox>("ComboBox47");
    QVERIFY(grade->count() > 6);
    grade->setCurrentIndex(grade->findText(u"E95-F315(4層以上)"_s));
    QVERIFY(!find<QLineEdit>("SaEdit63")->isEnabled());

    auto *symbol = find<QComboBox>("ComboBox51");
    symbol->setFocus();
    QTest::keyClicks(symbol, u"C1"_s);
    type("SaEdit71", u"105"_s);
    type("SaEdit77", u"105"_s);
    type("SaEdit83", u"6"_s);
    QTest::mouseClick(find<QPushButton>("Button6"), Qt::LeftButton);

    QCOMPARE(label("Label224"), u"l = 2895 mm"_s);
    QCOMPARE(label("Label227"), u"１/34.4"_s);
    QCOMPARE(label("Label231"), u"１/27.4"_s);
    QCOMPARE(label("Label216"), u"de 97  外 7.4/13.1/14.9  内 10.2/17.9/20.5"_s);
    QCOMPARE(label("Label218"), u"Aa 5.8  de 106  *NG 負担面積超過・小径不足"_s);
    QByteArray bytes;
    QVERIFY(m_clipboard->data(u"Kestock00"_s, &bytes));
}

QTEST_MAIN(TestTimberColumnGui)
#include "tst_timber_column_gui.moc"
