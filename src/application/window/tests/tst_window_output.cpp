#include "window/QtClipboardPort.h"
#include "window/MainWindow.h"
#include "form/widgets/TestDialogPort.h"
#include "opening/OpeningFrameModel.h"
#include "opening/widgets/OpeningFrame.h"
#include "output/widgets/SheetOutputs.h"
#include "output/widgets/SheetView.h"
#include "output/widgets/TestPrintPort.h"
#include "stock/SheetText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class TestOutputGui : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendShowsStatusAndText();
    void sheetViewFollowsSends();
    void printAsksNameOnceAndKeepsIt();
    void pdfAndDxfFromTheMenu();
    void dxfRefusalNamesText();
    void failedPdfKeepsFile();
    void sheetOutlivesFrameExchange();

private:
    QAction *action(const char *name) const { return m_window->findChild<QAction *>(QLatin1String(name)); }
    // The README daylighting case typed into the model, sent with the button.
    void sendDaylight(const QString &room, const QString &opening = u"1.69*1.8"_s);
    QString status() const { return m_window->statusBar()->currentMessage(); }

    QTemporaryDir *m_dir = nullptr;
    TestDialogPort *m_dialogs = nullptr;
    TestPrintPort *m_print = nullptr;
    MainWindow *m_window = nullptr;
};

void TestOutputGui::init()
{
    m_dir = new QTemporaryDir;
    m_dialogs = new TestDialogPort;
    m_print = new TestPrintPort;
    m_window = new MainWindow(m_dir->filePath(u"sk1.ini"_s));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestOutputGui::cleanup()
{
    delete m_window;
    m_window = nullptr;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    QVERIFY2(m_print->unexpected.isEmpty(), qPrintable(m_print->unexpected.join(u'\n')));
    delete m_print;
    delete m_dialogs;
    delete m_dir;
}

void TestOutputGui::sendDaylight(const QString &room, const QString &opening)
{
    OpeningFrameModel &m = m_window->openingFrame()->model();
    m.setIndex(u"ComboBox1"_s, 0);
    m.setIndex(u"RadioGroup1"_s, 0);
    m.setText(u"SaEdit1"_s, u"1"_s);
    m.setText(u"SaEdit2"_s, u"3"_s);
    m.setText(u"ComboBox3"_s, room);
    m.setText(u"Edit1"_s, u"3.64*2.73"_s);
    m.setIndex(u"ComboBox2"_s, 0);
    m.setText(u"Edit2"_s, opening);
    QTest::mouseClick(m_window->findChild<QPushButton *>(u"Button2"_s), Qt::LeftButton);
}

void TestOutputGui::sendShowsStatusAndText()
{
    // Nothing to give out before the first send.
    QVERIFY(!action("pdfAction")->isEnabled());
    QVERIFY(!action("dxfAction")->isEnabled());

    QApplication::clipboard()->setText(u"older text"_s);
    sendDaylight(u"洋室"_s);
    QCOMPARE(status(), u"採光の計算書をストックしました（9 行）"_s);
    QVERIFY(action("pdfAction")->isEnabled());

    // The text and the stock in the same clipboard data.
    const QMimeData *data = QApplication::clipboard()->mimeData();
    QVERIFY(data->hasFormat(QtClipboardPort::mimeType(u"Kestock00"_s)));
    QCOMPARE(data->text(), SheetPlainText(m_window->currentSheet()->lines));
    QVERIFY(data->text().startsWith(u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7\n室名・・・・\t洋室\n採光補正係数\t0.60"_s));
}

void TestOutputGui::sheetViewFollowsSends()
{
    action("sheetViewAction")->trigger();
    SheetView *view = m_window->outputs()->view();
    QVERIFY(view && view->isVisible());
    QVERIFY(view->rowsText().isEmpty());

    sendDaylight(u"洋室"_s);
    QVERIFY(view->rowsText().startsWith(u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7\n室名・・・・\t洋室"_s));
    QCOMPARE(view->shownSerial(), m_window->currentSheet()->serial);

    sendDaylight(u"和室"_s, u"2*2"_s);
    QVERIFY(view->rowsText().startsWith(u"採光　建築基準法第28条第1項・令第19条・令第20条　有効面積 ≧ 床面積×1/7\n室名・・・・\t和室"_s));
    QVERIFY(view->rowsText().contains(u"(2X2)X0.60 = 2.40"_s));
    QCOMPARE(view->windowTitle(), u"計算書 - 採光"_s);

    // Zoom: paper size, then fit again.
    QTest::mouseClick(view->findChild<QWidget *>(u"ZoomIn"_s), Qt::LeftButton);
    const double zoomed = view->zoom();
    view->setZoom(1.0);
    QCOMPARE(view->zoom(), 1.0);
    QVERIFY(zoomed > 0);
}

void TestOutputGui::printAsksNameOnceAndKeepsIt()
{
    sendDaylight(u"洋室"_s);
    m_print->nameNext(u"山田邸"_s);
    action("printAction")->trigger();
    QCOMPARE(m_print->printed.size(), 1);
    QStringList title;
    for (const PageText &t : m_print->printed.first().first().title)
        title << t.text;
    QVERIFY(title.contains(u"山田邸"_s));
    QVERIFY(title.contains(u"採光"_s));
    QCOMPARE(m_window->state().print.projectName, u"山田邸"_s);

    // Asked once; the preview takes the kept name.
    action("previewAction")->trigger();
    QCOMPARE(m_print->previewed.size(), 1);
    QCOMPARE(m_print->printed.first().first().lines.size(), 9);

    // A failed print says why.
    m_print->failNextPrint(u"印刷できませんでした。"_s);
    action("printAction")->trigger();
    QCOMPARE(m_dialogs->texts(TestDialogPort::Kind::Error), QStringList{u"印刷できませんでした。"_s});
}

void TestOutputGui::pdfAndDxfFromTheMenu()
{
    m_window->state().print.projectName = u"山田邸"_s;
    sendDaylight(u"洋室"_s);
    const QString pdf = m_dir->filePath(u"sheet.pdf"_s), dxf = m_dir->filePath(u"sheet.dxf"_s);
    m_dialogs->fileNext(pdf);
    action("pdfAction")->trigger();
    QFile pdfFile(pdf);
    QVERIFY(pdfFile.open(QIODevice::ReadOnly));
    QVERIFY(pdfFile.readAll().startsWith("%PDF"));
    QVERIFY(status().contains(u"PDF"_s));

    action("dxfR2000Action")->trigger();
    action("dxfPaperAction")->trigger();
    m_dialogs->fileNext(dxf);
    action("dxfAction")->trigger();
    QFile dxfFile(dxf);
    QVERIFY(dxfFile.open(QIODevice::ReadOnly));
    const QByteArray drawing = dxfFile.readAll();
    QVERIFY(drawing.contains("AC1015"));
    // 1:1: the first label stands at its paper position (2, 1).
    QVERIFY(drawing.contains("\n 10\n2.0\n 20\n1.0\n"));
    QCOMPARE(m_window->state().print.DxfVersion, 1);
    QCOMPARE(m_window->state().print.DxfScale, 1);
}

void TestOutputGui::dxfRefusalNamesText()
{
    sendDaylight(u"Küche"_s);
    action("dxfAction")->trigger();
    const QStringList errors = m_dialogs->texts(TestDialogPort::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(u"「Küche」"_s), qPrintable(errors.first()));
    // No file was asked for.
    QVERIFY(m_dialogs->texts(TestDialogPort::Kind::Save).isEmpty());
}

void TestOutputGui::failedPdfKeepsFile()
{
    m_window->state().print.projectName = u"山田邸"_s;
    sendDaylight(u"洋室"_s);
    QVERIFY(QDir(m_dir->path()).mkdir(u"taken.pdf"_s));
    m_dialogs->fileNext(m_dir->filePath(u"taken.pdf"_s));
    action("pdfAction")->trigger();
    const QStringList errors = m_dialogs->texts(TestDialogPort::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(u"元のファイルはそのままです"_s), qPrintable(errors.first()));
}

void TestOutputGui::sheetOutlivesFrameExchange()
{
    sendDaylight(u"洋室"_s);
    const quint64 serial = m_window->currentSheet()->serial;
    // The timber frame has sent nothing: nothing to give out there.
    m_dialogs->answerNext(true);
    m_window->openTimberFrame();
    QVERIFY(m_window->timberFrame());
    QVERIFY(!m_window->currentSheet());
    QVERIFY(!action("printAction")->isEnabled());
    // Back on the opening checks, the daylighting sheet is there again.
    m_dialogs->answerNext(true);
    m_window->openOpeningFrame();
    QVERIFY(m_window->currentSheet());
    QCOMPARE(m_window->currentSheet()->serial, serial);
    QVERIFY(action("printAction")->isEnabled());
}

QTEST_MAIN(TestOutputGui)
#include "tst_window_output.moc"
