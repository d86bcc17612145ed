#include "form/Settings.h"
#include "form/widgets/TestDialogPort.h"
#include "input/widgets/CalcComboBox.h"
#include "input/widgets/NumberEdit.h"
#include "opening/OpeningFrameModel.h"
#include "opening/tests/OpeningTestSupport.h"
#include "opening/widgets/OpeningFrame.h"
#include "sheet/ClipboardPort.h"
#include "stock/ResultSheet.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Key clicks for each character, also for characters without a key of their own.
void type(QWidget *w, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(w, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

double scaleSlot(const QByteArray &stock, int slot)
{
    double v = 0;
    std::memcpy(&v, stock.constData() + 28 + 8 * slot, 8);
    return v;
}

} // namespace

class TestOpeningFrame1 : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startShowsSettings();
    void daylighting();
    void ventilationShortfall();
    void fireAccessWindows();
    void missingDataMessage();
    void errorShownNothingStocked();
    void verdictColours();
    void dataReuseButtons();
    void outputSettingsReachNextStock();

private:
    template <typename T> T *find(const QString &name) const
    {
        T *w = m_frame->findChild<T *>(name);
        if (!w)
            qFatal("no widget %s", qPrintable(name));
        return w;
    }
    // Replaces the text of a field the way a person does: select it, type.
    void retype(const QString &name, const QString &text);
    void retypeCombo(const QString &name, const QString &text);
    void showPage(const QString &page);
    void click(const QString &button) { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
    QString label(const QString &name) const { return find<QLabel>(name)->text(); }
    QByteArray stock() const
    {
        QByteArray bytes;
        m_clip.data(u"Kestock00"_s, &bytes);
        return bytes;
    }

    std::unique_ptr<TestDialogPort> m_dialogs;
    AppState m_app;
    MemoryClipboard m_clip;
    std::unique_ptr<OpeningFrame> m_frame;
};

void TestOpeningFrame1::init()
{
    m_dialogs = std::make_unique<TestDialogPort>();
    m_app = AppState();
    InitialTextStyles(m_app.textStyles);
    m_clip.clear();
    m_frame = std::make_unique<OpeningFrame>(m_app, m_clip);
    m_frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
    m_frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
}

void TestOpeningFrame1::cleanup()
{
    m_frame.reset();
    QCOMPARE(m_dialogs->unexpected(), QStringList());
    m_dialogs.reset();
}

void TestOpeningFrame1::retype(const QString &name, const QString &text)
{
    auto *edit = find<QLineEdit>(name);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Backspace);
    else
        type(edit, text);
    QCOMPARE(edit->text(), text);
}

void TestOpeningFrame1::retypeCombo(const QString &name, const QString &text)
{
    auto *combo = find<QComboBox>(name);
    combo->setFocus(Qt::TabFocusReason);
    combo->lineEdit()->selectAll();
    type(combo->lineEdit(), text);
    QCOMPARE(combo->currentText(), text);
}

void TestOpeningFrame1::showPage(const QString &page)
{
    auto *pages = find<QTabWidget>(u"PageControl1"_s);
    pages->setCurrentWidget(find<QWidget>(page));
    QCOMPARE(pages->currentWidget()->objectName(), page);
}

void TestOpeningFrame1::startShowsSettings()
{
    QCOMPARE(find<QLineEdit>(u"SaEdit3"_s)->text(), u"6"_s);
    QCOMPARE(find<QLineEdit>(u"SaEdit5"_s)->text(), u"1"_s);
    QCOMPARE(find<QLineEdit>(u"SaEdit4"_s)->text(), u"2"_s);
    QCOMPARE(find<CalcComboBox>(u"ComboCalc1"_s)->currentText(), u"100"_s);
    QCOMPARE(find<CalcComboBox>(u"ComboCalc1"_s)->value(), 100.0);
    QCOMPARE(find<QComboBox>(u"ComboBox5"_s)->currentIndex(), 1);
    QVERIFY(find<QComboBox>(u"ComboBox5"_s)->isHidden());
    QVERIFY(find<QLabel>(u"Label17"_s)->isHidden());
    QCOMPARE(m_frame->size(), QSize(630, 320));
    auto *pages = find<QTabWidget>(u"PageControl1"_s);
    QCOMPARE(pages->currentWidget()->objectName(), u"TabSheet1"_s);
    QStringList captions;
    for (int i = 0; i < pages->count(); ++i)
        captions << pages->tabText(i);
    QCOMPARE(captions, (QStringList{u"採光"_s, u"換気"_s, u"排煙・消防有窓"_s, u"出力設定"_s}));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(u"ComboBox1"_s));
    QCOMPARE(find<QComboBox>(u"ComboBox1"_s)->currentText(), u"第一種低層住居専用地域"_s);
    QVERIFY(find<QRadioButton>(u"RadioGroup1_0"_s)->isChecked());
    QCOMPARE(label(u"Label37"_s), QString(7, QChar(0x3000)));
}

void TestOpeningFrame1::daylighting()
{
    retype(u"SaEdit1"_s, u"1"_s);
    retype(u"SaEdit2"_s, u"3"_s);
    retypeCombo(u"ComboBox3"_s, u"ﾘﾋﾞﾝｸﾞ"_s);
    retype(u"Edit1"_s, u"3.64*2.73"_s);
    retype(u"Edit2"_s, u"1.69*1.8"_s);
    click(u"Button2"_s);

    QCOMPARE(label(u"Label11"_s), u"0.60 "_s);
    QCOMPARE(label(u"Label54"_s), u"0.00 "_s);
    QCOMPARE(label(u"Label12"_s), u"1.42"_s);
    QCOMPARE(label(u"Label13"_s), u"1.82"_s);
    QCOMPARE(label(u"Label14"_s), u"*OK"_s);
    const QStringList rows{u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7@2,7"_s, u"室名・・・・@2,1"_s, u"ﾘﾋﾞﾝｸﾞ@22,1"_s, u"採光補正係数@2,-5"_s,
        u"0.60(D=1.00 H=3.00:D/HX6-1.4=0.60)@22,-5"_s, u"採光必要面積@2,-11"_s,
        u"(3.64X2.73)X1/7 = 1.42@22,-11"_s, u"採光有効面積@2,-17"_s, u"(1.69X1.8)X0.60 = 1.82@22,-17"_s};
    QCOMPARE(stock(), expected::sheet(expected::parse(rows), 100, 25, 5, 2));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(u"Edit2"_s));
    QVERIFY(m_dialogs->shown().isEmpty());

    // Facing a road lifts the coefficient to 1.
    QTest::mouseClick(find<QRadioButton>(u"RadioGroup1_1"_s), Qt::LeftButton);
    click(u"Button2"_s);
    QCOMPARE(label(u"Label11"_s), u"1.00 "_s);
    QCOMPARE(label(u"Label13"_s), u"3.04"_s);
}

void TestOpeningFrame1::ventilationShortfall()
{
    showPage(u"TabSheet2"_s);
    retypeCombo(u"ComboBox6"_s, u"LDK"_s);
    retype(u"Edit3"_s, u"20"_s);
    retype(u"Edit4"_s, u"0.5"_s);
    click(u"Button1"_s);

    QCOMPARE(label(u"Label33"_s), u"1.00"_s);
    QCOMPARE(label(u"Label34"_s), u"0.50"_s);
    QCOMPARE(label(u"Label35"_s), u"*NG"_s);
    QCOMPARE(label(u"Label37"_s), u" 1 個"_s);
    const QStringList rows{u"換気　建築基準法第28条第2項　有効面積 ≧ 床面積×1/20@2,7"_s, u"室名・・・・@2,1"_s, u"LDK@22,1"_s, u"換気必要面積@2,-5"_s,
        u"(20)X1/20 = 1.00@22,-5"_s, u"換気有効面積@2,-11"_s, u"0.5 = 0.50@22,-11"_s,
        u"換気量不足分は、機械換気による。@2,-17"_s, u"S = 20.00  s = 0.50@2,-23"_s,
        u"Af= S - 20 x s = 10.00@2,-29"_s, u"N = 3.00   使用換気扇= 530.00 m3/h@2,-35"_s,
        u"V = 20 X Af/N = 66.67@2,-41"_s, u"必要換気扇数量 66.67/530.00 = 1 個@2,-47"_s};
    QCOMPARE(stock(), expected::sheet(expected::parse(rows), 100, 25, 5, 2));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(u"Edit4"_s));
}

void TestOpeningFrame1::fireAccessWindows()
{
    showPage(u"TabSheet3"_s);
    auto *ratio = find<QComboBox>(u"ComboBox10"_s);
    ratio->setFocus();
    QTest::keyClick(ratio, Qt::Key_Down);
    QCOMPARE(ratio->currentText(), u"1/30"_s);
    retypeCombo(u"ComboBox8"_s, u"1階"_s);
    retypeCombo(u"ComboBox9"_s, u"AW-1"_s);
    retype(u"Edit5"_s, u"30"_s);
    retype(u"Edit6"_s, u"1.2"_s);
    click(u"Button3"_s);

    QCOMPARE(label(u"Label49"_s), u"1.00"_s);
    QCOMPARE(label(u"Label50"_s), u"1.20"_s);
    QCOMPARE(label(u"Label51"_s), u"*OK"_s);
    QCOMPARE(label(u"Label41"_s), u"室名"_s);
    const QStringList rows{u"有窓　消防法施行規則第5条の2第1項　有効面積 ＞ 床面積×1/30@2,7"_s, u"階@2,1"_s, u"1階@22,1"_s, u"建具符号・・@2,-5"_s, u"AW-1@22,-5"_s,
        u"有窓必要面積@2,-11"_s, u"(30)X1/30 = 1.00@22,-11"_s, u"有窓有効面積@2,-17"_s,
        u"1.2 = 1.20@22,-17"_s};
    QCOMPARE(stock(), expected::sheet(expected::parse(rows), 100, 25, 5, 2));
    QCOMPARE(QApplication::focusWidget(), find<QWidget>(u"Edit6"_s));
}

void TestOpeningFrame1::missingDataMessage()
{
    showPage(u"TabSheet2"_s);
    retype(u"Edit3"_s, u"20"_s);
    click(u"Button1"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Inform),
        QStringList{
            u"計算不可能！\r\n\r\nﾃﾞ-ﾀ-未入力部分があります。\r\n「有効開口面積」を入力してください。"_s});
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Error).isEmpty());
    QCOMPARE(m_clip.setCount(), 0);
    QCOMPARE(label(u"Label33"_s), QString());

    // Daylighting with H = 0.
    m_dialogs->clear();
    showPage(u"TabSheet1"_s);
    retype(u"SaEdit1"_s, u"2"_s);
    click(u"Button2"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Inform).size(), 1);
    QCOMPARE(m_clip.setCount(), 0);
    QCOMPARE(label(u"Label14"_s), QString());
}

void TestOpeningFrame1::errorShownNothingStocked()
{
    showPage(u"TabSheet2"_s);
    retype(u"Edit3"_s, u"20"_s);
    retype(u"Edit4"_s, u"0.5"_s);
    retype(u"SaEdit6"_s, u"0"_s);
    click(u"Button1"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error),
        QStringList{u"「N=」には 0 より大きい数値を入力してください。\r\n必要換気量を計算できません。"_s});
    QCOMPARE(m_clip.setCount(), 0);
    QCOMPARE(label(u"Label35"_s), QString());

    m_dialogs->clear();
    retype(u"SaEdit6"_s, u"3"_s);
    retype(u"Edit4"_s, u"1/0"_s);
    click(u"Button1"_s);
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error).size(), 1);
    QCOMPARE(m_clip.setCount(), 0);
}

void TestOpeningFrame1::verdictColours()
{
    auto textColour
        = [this](const QString &name) { return find<QLabel>(name)->palette().color(QPalette::WindowText); };
    const QColor normal = find<QLabel>(u"Label10"_s)->palette().color(QPalette::WindowText);
    showPage(u"TabSheet2"_s);
    retype(u"Edit3"_s, u"20"_s);
    retype(u"Edit4"_s, u"0.5"_s);
    click(u"Button1"_s);
    QCOMPARE(label(u"Label35"_s), u"*NG"_s);
    QCOMPARE(textColour(u"Label35"_s), QColor(Qt::red));
    QCOMPARE(textColour(u"Label33"_s), normal);
    // A changed input greys the verdict and the values until the next calculation.
    retype(u"Edit4"_s, u"1"_s);
    QCOMPARE(textColour(u"Label35"_s), QColor(0x80, 0x80, 0x80));
    QCOMPARE(textColour(u"Label33"_s), QColor(0x80, 0x80, 0x80));
    click(u"Button1"_s);
    QCOMPARE(label(u"Label35"_s), u"*OK"_s);
    QCOMPARE(textColour(u"Label35"_s), normal);
    // Daylighting's verdict is no longer blue: "*OK" in the tab's colour.
    showPage(u"TabSheet1"_s);
    retype(u"SaEdit1"_s, u"2"_s);
    retype(u"SaEdit2"_s, u"3"_s);
    retype(u"Edit1"_s, u"１０"_s);
    retype(u"Edit2"_s, u"２"_s);
    click(u"Button2"_s);
    QCOMPARE(label(u"Label14"_s), u"*OK"_s);
    QCOMPARE(textColour(u"Label14"_s), find<QLabel>(u"Label10"_s)->palette().color(QPalette::WindowText));
}

void TestOpeningFrame1::dataReuseButtons()
{
    showPage(u"TabSheet2"_s);
    retypeCombo(u"ComboBox6"_s, u"和室6帖"_s);
    retype(u"Edit3"_s, u"3.64*2.73"_s);
    retype(u"Edit4"_s, u"1.69*1.8"_s);
    showPage(u"TabSheet1"_s);
    retypeCombo(u"ComboBox4"_s, u"SW-2"_s);
    click(u"SpeedButton1"_s);
    QCOMPARE(find<QComboBox>(u"ComboBox3"_s)->currentText(), u"和室6帖"_s);
    QCOMPARE(find<QComboBox>(u"ComboBox4"_s)->currentText(), QString()); // the empty code is copied too
    QCOMPARE(find<QLineEdit>(u"Edit1"_s)->text(), u"3.64*2.73"_s);
    QCOMPARE(find<QLineEdit>(u"Edit2"_s)->text(), u"1.69*1.8"_s);

    showPage(u"TabSheet3"_s);
    click(u"SpeedButton5"_s);
    QCOMPARE(find<QComboBox>(u"ComboBox8"_s)->currentText(), u"和室6帖"_s);
    QCOMPARE(find<QLineEdit>(u"Edit6"_s)->text(), u"1.69*1.8"_s);
    QCOMPARE(m_clip.setCount(), 0);
    QVERIFY(m_dialogs->shown().isEmpty());
}

void TestOpeningFrame1::outputSettingsReachNextStock()
{
    showPage(u"TabSheet4"_s);
    auto *scale = find<CalcComboBox>(u"ComboCalc1"_s);
    scale->setFocus(Qt::TabFocusReason);
    scale->lineEdit()->selectAll();
    QTest::keyClicks(scale, u"100/2"_s);
    QTest::keyClick(scale, Qt::Key_Return);
    QCOMPARE(scale->currentText(), u"50"_s);
    retype(u"SaEdit10"_s, u"30"_s);
    retype(u"SaEdit11"_s, u"0"_s);
    retype(u"SaEdit3"_s, u"8"_s);

    showPage(u"TabSheet3"_s);
    QCOMPARE(m_app.openingOutput.scale, 50.0);
    QCOMPARE(m_app.openingOutput.lineSpacing, 8.0);
    retype(u"Edit5"_s, u"50"_s);
    retype(u"Edit6"_s, u"1"_s);
    click(u"Button3"_s);
    const QByteArray bytes = stock();
    for (int i = 0; i < 16; ++i)
        QCOMPARE(scaleSlot(bytes, i), 50.0);
    const QStringList rows{u"排煙　建築基準法施行令第116条の2第1項第二号・第126条の3　有効面積 ≧ 床面積×1/50@2,9"_s, u"室名・・・・@2,1"_s, u"排煙必要面積@2,-7"_s, u"(50)X1/50 = 1.00@22,-7"_s,
        u"排煙有効面積@2,-15"_s, u"1 = 1.00@22,-15"_s};
    QCOMPARE(bytes, expected::sheet(expected::parse(rows), 50, 30, 0, 2));
    QVERIFY(m_dialogs->shown().isEmpty());
}

QTEST_MAIN(TestOpeningFrame1)
#include "tst_opening_frame.moc"
