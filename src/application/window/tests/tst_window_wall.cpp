#include "form/Settings.h"
#include "window/QtClipboardPort.h"
#include "window/MainWindow.h"
#include "form/widgets/TestDialogPort.h"
#include "input/widgets/CalcComboBox.h"
#include "input/widgets/NumberEdit.h"
#include "sheet/ClipboardPort.h"
#include "stock/StockReader.h"
#include "timber/widgets/BuildingDataDialog.h"
#include "timber/widgets/TimberFrame.h"
#include "timber/widgets/WallPage.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

namespace {

QStringList numberFields()
{
    QStringList out;
    for (int n = 1; n <= 41; ++n)
        if (n < 3 || n > 5) // 3 to 5 live on the output page
            out << u"SaEdit%1"_s.arg(n);
    return out;
}

const QColor kSilver(0xC0, 0xC0, 0xC0);
const QColor kGray(0x80, 0x80, 0x80);

} // namespace

class TestWallGui : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void numberFieldsAreDesigned();
    void fieldsCarryTheirCaptions();
    void fitsTheFrame();
    void tabWalk_data();
    void tabWalk();
    void sketchMarks_data();
    void sketchMarks();
    void typedHouseReachesTheClipboard();
    void enterWalkInTheMainWindow();
    void buildingDataWindow();
    void screenshot();

private:
    template <class W = QWidget> W *find(const QString &name) const
    {
        auto *w = m_frame->findChild<W *>(name);
        if (!w)
            qWarning("no widget %s", qPrintable(name));
        return w;
    }
    QString focusName() const
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    void choose(const QString &combo, int index);
    // Types text into the focused field as a person does (the field selects
    // its text on entry) and moves on with Tab.
    void typeAndMove(const QString &text);

    TestDialogPort *m_dialogs = nullptr;
    AppState *m_app = nullptr;
    MemoryClipboard *m_clip = nullptr;
    TimberFrame *m_frame = nullptr;
};

void TestWallGui::init()
{
    m_dialogs = new TestDialogPort;
    m_app = new AppState;
    InitialTextStyles(m_app->textStyles);
    m_clip = new MemoryClipboard;
    m_frame = new TimberFrame(*m_app, *m_clip);
    // The old method's question has its own test with the project; here it is agreed to.
    m_frame->setTableMethodQuestion([] { return true; });
    m_frame->show();
    QApplication::setActiveWindow(m_frame);
    QVERIFY(QTest::qWaitForWindowActive(m_frame));
}

void TestWallGui::cleanup()
{
    delete m_frame;
    delete m_clip;
    delete m_app;
    QVERIFY2(m_dialogs->unexpected().isEmpty(), qPrintable(m_dialogs->unexpected().join(u'\n')));
    delete m_dialogs;
}

void TestWallGui::choose(const QString &combo, int index)
{
    auto *box = find<QComboBox>(combo);
    QVERIFY(box);
    box->setFocus(Qt::MouseFocusReason);
    while (box->currentIndex() < index)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > index)
        QTest::keyClick(box, Qt::Key_Up);
}

void TestWallGui::typeAndMove(const QString &text)
{
    QWidget *w = QApplication::focusWidget();
    QVERIFY(w);
    if (!text.isNull()) {
        if (auto *edit = qobject_cast<QLineEdit *>(w))
            QVERIFY2(edit->selectedText() == edit->text(), qPrintable(w->objectName()));
        QTest::keyClicks(w, text);
    }
    QTest::keyClick(w, Qt::Key_Tab);
}

// Every control the model names, with its caption or text as the frame opens.
void TestWallGui::controls_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");

    auto row = [](const QString &name, const char *cls, const QString &text, const QStringList &items = {}) {
        QTest::newRow(qPrintable(name)) << name << QString::fromLatin1(cls) << text << items;
    };
    row(u"ComboBox23"_s, "QComboBox", u"２階建て"_s, {u"平屋建て"_s, u"２階建て"_s});
    row(u"ComboBox24"_s, "QComboBox", u"重量の大きい建築物(土蔵造り、瓦葺き）"_s,
        {u"重量の大きい建築物(土蔵造り、瓦葺き）"_s, u"屋根の軽い建築物（軽い材料で葺いたもの）"_s});
    row(u"ComboBox25"_s, "QComboBox", u"その他の地域 "_s,
        {u"特定行政庁が認める防風指定地域 "_s, u"その他の地域 "_s});
    const QStringList factors{u"1"_s, u"1.1"_s, u"1.2"_s, u"1.3"_s, u"1.5"_s};
    row(u"ComboCalc2"_s, "CalcComboBox", u"1"_s, factors);
    row(u"ComboCalc3"_s, "CalcComboBox", u"1"_s, factors);
    row(u"ComboBox26"_s, "QComboBox", u"令和7年4月以降（算定式）"_s,
        {u"令和7年4月以降（算定式）"_s, u"令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s});
    // The tab is entered at start: the formula has no floor area yet; other areas.
    row(u"SaEdit2"_s, "NumberEdit", QString());
    row(u"SaEdit8"_s, "NumberEdit", QString());
    for (int n : {11, 14, 17, 20})
        row(u"SaEdit%1"_s.arg(n), "NumberEdit", u"0.5"_s);
    for (int n : {1, 6, 7, 9, 10, 12, 13, 15, 16, 18, 19, 21, 22, 26, 33, 34, 41})
        row(u"SaEdit%1"_s.arg(n), "NumberEdit", u"0.00"_s);
    for (int n : {40, 49, 59, 81, 83, 85, 87})
        row(u"Label%1"_s.arg(n), "QLabel", u"２階"_s);
    row(u"Label71"_s, "QLabel", u"側端（上）"_s);
    row(u"Label72"_s, "QLabel", u"側端（下）"_s);
    row(u"Label73"_s, "QLabel", u"側端（左）"_s);
    row(u"Label74"_s, "QLabel", u"側端（右）"_s);
    row(u"Label110"_s, "QLabel", u"上側"_s);
    row(u"Label111"_s, "QLabel", u"下側"_s);
    row(u"Label112"_s, "QLabel", u"左側"_s);
    row(u"Label113"_s, "QLabel", u"右側"_s);
    row(u"Label118"_s, "QLabel", u"{  2階  ]"_s);
    for (int n = 99; n <= 106; ++n)
        row(u"Label%1"_s.arg(n), "QLabel", u"  "_s);
    row(u"Label107"_s, "QLabel", u"    "_s);
    row(u"Button4"_s, "QPushButton", u"ﾌｧｲﾙ保存"_s);
    row(u"Button5"_s, "QPushButton", u"ﾌｧｲﾙを開く"_s);
    row(u"Button3"_s, "QPushButton", u"計算･ｽﾄｯｸ"_s);
    for (int n = 1; n <= 11; ++n)
        row(u"Shape%1"_s.arg(n), "QFrame", QString());
    row(u"GroupRequired"_s, "QGroupBox", u"//必要壁量//"_s);
    row(u"GroupExisting"_s, "QGroupBox", u"//有効壁量//"_s);
    row(u"GroupResult"_s, "QGroupBox", u"//計算結果//"_s);
}

void TestWallGui::controls()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QStringList, items);

    auto *page = m_frame->findChild<WallPage *>();
    QVERIFY(page);
    const QList<QWidget *> matches = page->findChildren<QWidget *>(name);
    QCOMPARE(matches.size(), 1);
    QWidget *w = matches.first();
    QCOMPARE(QString::fromLatin1(w->metaObject()->className()), className);
    if (auto *label = qobject_cast<QLabel *>(w))
        QCOMPARE(label->text(), text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        QCOMPARE(edit->text(), text);
    else if (auto *button = qobject_cast<QPushButton *>(w))
        QCOMPARE(button->text(), text);
    else if (auto *box = qobject_cast<QGroupBox *>(w))
        QCOMPARE(box->title(), text);
    else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QCOMPARE(combo->currentText(), text);
        QStringList shown;
        for (int i = 0; i < combo->count(); ++i)
            shown << combo->itemText(i);
        QCOMPARE(shown, items);
    }
    if (name.startsWith(u"Shape")) {
        const bool bar = name == u"Shape5" || name == u"Shape6";
        QCOMPARE(w->palette().color(QPalette::Window), bar ? QColor(0xF0, 0xF0, 0xF0) : kGray);
    }
}

void TestWallGui::numberFieldsAreDesigned()
{
    for (const QString &name : numberFields()) {
        auto *edit = find<NumberEdit>(name);
        QVERIFY2(edit, qPrintable(name));
        QVERIFY2(edit->numberOnly() && edit->dotEnabled() && edit->limitEnabled(), qPrintable(name));
        QCOMPARE(edit->limitDecimal(), 2);
        QVERIFY(!edit->minusEnabled());
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    }
    // Results and earthquake multipliers are fixed, and so are the wind
    // multipliers in the other areas.
    for (int n : {2, 6, 8, 9, 11, 12, 14, 15, 17, 18, 20, 21}) {
        auto *edit = find<NumberEdit>(u"SaEdit%1"_s.arg(n));
        QVERIFY(edit->isReadOnly());
        QCOMPARE(edit->focusPolicy(), Qt::ClickFocus);
        QCOMPARE(edit->palette().color(QPalette::Base), kSilver);
    }
}

// Readable at the frame's size: every control inside the page, no two
// controls on top of each other, every caption wide enough for its text.
void TestWallGui::fitsTheFrame()
{
    auto *page = m_frame->findChild<WallPage *>();
    QVERIFY(page);
    QCOMPARE(m_frame->size(), QSize(708, 529));
    const QRect area = page->rect();
    QVERIFY2(area.height() >= 490, qPrintable(QString::number(area.height())));

    const QList<QWidget *> all = page->findChildren<QWidget *>();
    QList<QWidget *> controls;
    for (QWidget *w : all) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(u"qt_"))
            continue;
        const QRect r(w->mapTo(page, QPoint(0, 0)), w->size());
        QVERIFY2(area.contains(r), qPrintable(w->objectName()));
        if (auto *label = qobject_cast<QLabel *>(w)) {
            if (!label->text().trimmed().isEmpty())
                QVERIFY2(label->sizeHint().width() <= label->width() + 1, qPrintable(label->objectName()));
        }
        if (!qobject_cast<QGroupBox *>(w) && !w->objectName().startsWith(u"Shape"))
            controls << w;
    }
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            const QRect a(controls[i]->mapTo(page, QPoint(0, 0)), controls[i]->size());
            const QRect b(controls[j]->mapTo(page, QPoint(0, 0)), controls[j]->size());
            QVERIFY2(!a.intersects(b),
                qPrintable(controls[i]->objectName() + u" / "_s + controls[j]->objectName()));
        }
    }
    // The long result message fits its label.
    auto *message = find<QLabel>(u"Label107"_s);
    QVERIFY(message->fontMetrics().horizontalAdvance(u"*NG  0.5未満部分があります!"_s) <= message->width());
}

void TestWallGui::tabWalk_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("storeys");
    QTest::addColumn<int>("zone");
    QTest::addColumn<QStringList>("walk");

    const QStringList head{
        u"ComboBox23"_s, u"ComboBox24"_s, u"ComboBox25"_s, u"ComboCalc2"_s, u"ComboCalc3"_s};
    // The formula takes the roof from the building's data.
    const QStringList formulaHead{u"ComboBox23"_s, u"ComboBox25"_s, u"ComboCalc2"_s, u"ComboCalc3"_s};
    const QStringList method{u"ComboBox26"_s, u"ButtonLwData"_s};
    const QStringList existing{u"SaEdit26"_s, u"SaEdit28"_s, u"SaEdit27"_s, u"SaEdit29"_s, u"SaEdit22"_s,
        u"SaEdit23"_s, u"SaEdit24"_s, u"SaEdit25"_s, u"SaEdit30"_s, u"SaEdit31"_s, u"SaEdit32"_s,
        u"SaEdit33"_s};
    const QStringList buttons{u"Button3"_s, u"Button4"_s, u"Button5"_s};
    auto fields = [](std::initializer_list<int> numbers) {
        QStringList out;
        for (int n : numbers)
            out << u"SaEdit%1"_s.arg(n);
        return out;
    };
    QTest::newRow("formula, two storeys, other areas") << 0 << 1 << 1
                                                       << formulaHead
            + fields({1, 7, 10, 13, 16, 19, 34, 35, 36, 37, 38, 39, 40, 41}) + existing + buttons + method;
    QTest::newRow("two storeys, other areas") << 1 << 1 << 1
                                              << head
            + fields({1, 7, 10, 13, 16, 19, 34, 35, 36, 37, 38, 39, 40, 41}) + existing + buttons + method;
    QTest::newRow("two storeys, designated zone")
        << 1 << 1 << 0
        << head + fields({1, 7, 10, 11, 13, 14, 16, 17, 19, 20, 34, 35, 36, 37, 38, 39, 40, 41}) + existing
            + buttons;
    QTest::newRow("one storey skips the upper floor")
        << 1 << 0 << 1
        << head + fields({7, 13, 19, 38, 39, 40, 41, 28, 29, 30, 31, 32, 33}) + buttons + method;
}

// The order Enter walks in the main window: the focus chain without the
// fields that take no focus.
void TestWallGui::tabWalk()
{
    QFETCH(int, method);
    QFETCH(int, storeys);
    QFETCH(int, zone);
    QFETCH(QStringList, walk);

    choose(u"ComboBox26"_s, method);
    choose(u"ComboBox23"_s, storeys);
    choose(u"ComboBox25"_s, zone);
    find<QWidget>(u"ComboBox23"_s)->setFocus(Qt::TabFocusReason);
    QStringList seen{focusName()};
    for (int i = 1; i < walk.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        seen << focusName();
    }
    QCOMPARE(seen, walk);
}

void TestWallGui::sketchMarks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("shapes");
    QTest::addColumn<QColor>("marked");
    QTest::addColumn<QColor>("unmarked");

    const QColor blue(0, 0, 0xFF);
    const QColor yellow(0xFF, 0xFF, 0);
    const QColor menu(0xF0, 0xF0, 0xF0);
    QTest::newRow("upper strip") << u"SaEdit38"_s << QStringList{u"Shape1"_s, u"Shape2"_s, u"Shape7"_s}
                                 << blue << kGray;
    QTest::newRow("lower strip") << u"SaEdit35"_s << QStringList{u"Shape3"_s, u"Shape4"_s, u"Shape8"_s}
                                 << blue << kGray;
    QTest::newRow("left strip") << u"SaEdit40"_s << QStringList{u"Shape1"_s, u"Shape3"_s, u"Shape9"_s} << blue
                                << kGray;
    QTest::newRow("right strip") << u"SaEdit37"_s << QStringList{u"Shape2"_s, u"Shape4"_s, u"Shape10"_s}
                                 << blue << kGray;
    QTest::newRow("X face") << u"SaEdit13"_s << QStringList{u"Shape5"_s} << yellow << menu;
    QTest::newRow("Y face") << u"SaEdit16"_s << QStringList{u"Shape6"_s} << yellow << menu;
}

// Entering an area field shows on the plan sketch where it lies; leaving
// takes the mark away again.
void TestWallGui::sketchMarks()
{
    QFETCH(QString, field);
    QFETCH(QStringList, shapes);
    QFETCH(QColor, marked);
    QFETCH(QColor, unmarked);

    find<QWidget>(field)->setFocus(Qt::TabFocusReason);
    for (const QString &shape : shapes)
        QCOMPARE(find<QWidget>(shape)->palette().color(QPalette::Window), marked);
    QCOMPARE(find<QWidget>(u"Shape11"_s)->palette().color(QPalette::Window), kGray);
    find<QWidget>(u"ComboBox23"_s)->setFocus(Qt::TabFocusReason);
    for (const QString &shape : shapes)
        QCOMPARE(find<QWidget>(shape)->palette().color(QPalette::Window), unmarked);
}

// A person types a two-storey house into the page and presses "計算･ｽﾄｯｸ",
// with the table of the old rules.
void TestWallGui::typedHouseReachesTheClipboard()
{
    QCOMPARE(focusName(), u"ComboBox23"_s); // the frame opens with the storey choice focused
    choose(u"ComboBox26"_s, 1);
    find<QWidget>(u"ComboBox23"_s)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(focusName(), u"ComboCalc2"_s);
    auto *factor = find<QComboBox>(u"ComboCalc2"_s);
    factor->lineEdit()->selectAll();
    QTest::keyClicks(factor->lineEdit(), u"1.2"_s);
    QTest::keyClick(factor, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); // storm factor stays 1

    const QList<std::pair<QString, QString>> typed{
        {u"SaEdit1"_s, u"50"_s},
        {u"SaEdit7"_s, u"100.00"_s},
        {u"SaEdit10"_s, u"30"_s},
        {u"SaEdit13"_s, u"60.5"_s},
        {u"SaEdit16"_s, u"20"_s},
        {u"SaEdit19"_s, u"45"_s},
        {u"SaEdit34"_s, u"12"_s},
        {u"SaEdit35"_s, u"10"_s},
        {u"SaEdit36"_s, u"15"_s},
        {u"SaEdit37"_s, u"8"_s},
        {u"SaEdit38"_s, u"25"_s},
        {u"SaEdit39"_s, u"20"_s},
        {u"SaEdit40"_s, u"30"_s},
        {u"SaEdit41"_s, u"0"_s},
        {u"SaEdit26"_s, u"12.6"_s},
        {u"SaEdit28"_s, u"45.5"_s},
        {u"SaEdit27"_s, u"14.5"_s},
        {u"SaEdit29"_s, u"40"_s},
        {u"SaEdit22"_s, u"5"_s},
        {u"SaEdit23"_s, u"4.5"_s},
        {u"SaEdit24"_s, u"4"_s},
        {u"SaEdit25"_s, u"1"_s},
        {u"SaEdit30"_s, u"10"_s},
        {u"SaEdit31"_s, u"6"_s},
        {u"SaEdit32"_s, u"9"_s},
        {u"SaEdit33"_s, u"2"_s},
    };
    for (const auto &[name, text] : typed) {
        QCOMPARE(focusName(), name);
        typeAndMove(text);
    }
    QCOMPARE(focusName(), u"Button3"_s);
    // Entering an exposed-area field marks its face on the sketch.
    find<QWidget>(u"SaEdit16"_s)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(find<QWidget>(u"Shape6"_s)->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));

    QTest::mouseClick(find<QPushButton>(u"Button3"_s), Qt::LeftButton);
    QCOMPARE(find<QWidget>(u"Shape6"_s)->palette().color(QPalette::Window), QColor(0xF0, 0xF0, 0xF0));
    QCOMPARE(focusName(), u"ComboBox23"_s);

    // On screen.
    const QList<std::pair<QString, QString>> shown{
        {u"SaEdit6"_s, u"12.60"_s},
        {u"SaEdit9"_s, u"39.60"_s},
        {u"SaEdit12"_s, u"15.00"_s},
        {u"SaEdit15"_s, u"30.25"_s},
        {u"SaEdit18"_s, u"10.00"_s},
        {u"SaEdit21"_s, u"22.50"_s},
    };
    for (const auto &[name, text] : shown)
        QCOMPARE(find<QLineEdit>(name)->text(), text);
    const QStringList labels{u"*NG"_s, u" OK"_s, u"*NG"_s, u" OK"_s, u"0.92"_s, u"0.75"_s, u"0.46"_s,
        u"0.00"_s, u"*NG  0.5未満部分があります!"_s};
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(find<QLabel>(u"Label%1"_s.arg(99 + i))->text(), labels[i]);

    // On the clipboard.
    QByteArray bytes;
    QVERIFY(m_clip->data(u"Kestock00"_s, &bytes));
    StockReader reader(bytes);
    qint32 count = 0;
    double angle, baiX, baiY;
    ScaleTable scales;
    StyleTable styles;
    QVERIFY(reader.readHeader(&count, &angle, &baiX, &baiY, &scales, &styles));
    QCOMPARE(count, 78); // the table's method line first
    QList<DrawRecord> records(count);
    for (DrawRecord &r : records)
        QVERIFY(reader.readRecord(&r));
    QStringList lines;
    QVERIFY(reader.readLineBlock(&lines));
    QVERIFY(reader.atEnd());
    QCOMPARE(lines.size(), 78);
    QCOMPARE(lines.first(), u"算定方法 令和7年3月以前の基準（経過措置は令和8年3月31日まで）"_s);
    QCOMPARE(lines.at(1), u"地震力に対する必要壁量(m)"_s);
    QCOMPARE(lines.at(4), u"    50  X  0.21  X   1.2  = 12.60"_s);
    QCOMPARE(lines.at(23), u"2階 X方向 12.60 > 12.60  OK    Y方向 14.50 < 15.00 *NG"_s);
    QCOMPARE(lines.last(), u"0.00 / 0.90 = 0.00 *NG"_s);
    // Line 18 (the second block's first, after the method line) at y = 1 - 18 * 6.
    QCOMPARE(lines.at(25), u"側端部分必要壁量"_s);
    QCOMPARE(records.at(25).doubleAt(DrawRecord::OffY1), -107.0);
    QCOMPARE(records.at(29).doubleAt(DrawRecord::OffX1), 16.0);

    m_frame->grab().save(QDir::temp().filePath(u"sk1-wall-page-result.png"_s));
}

// In the program itself: "筋かい" hosts the frame, and a person types a
// one-storey house moving on with Enter only.
void TestWallGui::enterWalkInTheMainWindow()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    MainWindow window(dir.filePath(u"sk1.ini"_s));
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    m_dialogs->answerNext(true); // the old method, asked once in the project
    window.openTimberFrame();
    QVERIFY(window.timberFrame());
    QCOMPARE(focusName(), u"ComboBox23"_s);
    auto enter = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); };
    // The old table, chosen at the end of the tab's walk.
    auto *method = window.findChild<QComboBox *>(u"ComboBox26"_s);
    method->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(method, Qt::Key_Down);
    QCOMPARE(method->currentIndex(), 1);
    window.findChild<QWidget *>(u"ComboBox23"_s)->setFocus(Qt::MouseFocusReason);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up); // 平屋建て
    enter();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down); // light roof
    enter();
    enter(); // other areas
    enter(); // earthquake factor 1
    QCOMPARE(focusName(), u"ComboCalc3"_s);
    QTest::keyClicks(QApplication::focusWidget(), u"1+0.5"_s); // evaluated on Enter
    enter();

    const QList<std::pair<QString, QString>> typed{
        {u"SaEdit7"_s, u"80"_s},
        {u"SaEdit13"_s, u"40"_s},
        {u"SaEdit19"_s, u"35.5"_s},
        {u"SaEdit38"_s, u"20"_s},
        {u"SaEdit39"_s, u"20"_s},
        {u"SaEdit40"_s, u"16"_s},
        {u"SaEdit41"_s, u"24"_s},
        {u"SaEdit28"_s, u"40"_s},
        {u"SaEdit29"_s, u"36.01"_s},
        {u"SaEdit30"_s, u"3"_s},
        {u"SaEdit31"_s, u"2.5"_s},
        {u"SaEdit32"_s, u"2"_s},
        {u"SaEdit33"_s, u"2"_s},
    };
    for (const auto &[name, text] : typed) {
        QCOMPARE(focusName(), name);
        QTest::keyClicks(QApplication::focusWidget(), text);
        enter();
    }
    QCOMPARE(focusName(), u"Button3"_s);
    QCOMPARE(window.findChild<QComboBox *>(u"ComboCalc3"_s)->currentText(), u"1.5"_s);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);

    QCOMPARE(focusName(), u"ComboBox23"_s);
    const QList<std::pair<QString, QString>> shown{
        {u"SaEdit8"_s, u"0.11"_s},
        {u"SaEdit9"_s, u"8.80"_s},
        {u"SaEdit15"_s, u"30.00"_s},
        {u"SaEdit21"_s, u"26.63"_s},
    };
    // The opening frame waits aside with fields of the same names: look in the timber frame.
    for (const auto &[name, text] : shown)
        QCOMPARE(window.timberFrame()->findChild<QLineEdit *>(name)->text(), text);
    const QStringList labels{QString(), u" OK"_s, QString(), u" OK"_s, QString(), u"0.83"_s, QString(),
        u"0.66"_s, u" OK  全てクリア(≧0.5)"_s};
    for (int i = 0; i < labels.size(); ++i)
        QCOMPARE(window.timberFrame()->findChild<QLabel *>(u"Label%1"_s.arg(99 + i))->text(), labels[i]);
    QByteArray bytes;
    QVERIFY(QtClipboardPort().data(u"Kestock00"_s, &bytes));
    QCOMPARE(qFromLittleEndian<qint32>(bytes.constData()), 50);
    window.closeFrames(false);
}

// The building's data opens from the tab, is bound to the same model, and
// what is typed there reaches the multipliers at once.
void TestWallGui::buildingDataWindow()
{
    BuildingDataDialog *dialog = m_frame->buildingDataDialog();
    QVERIFY(dialog);
    QVERIFY(!dialog->isVisible());
    QTest::mouseClick(find<QPushButton>(u"ButtonLwData"_s), Qt::LeftButton);
    QVERIFY(dialog->isVisible());
    QVERIFY(!dialog->isModal());

    // Every data control of the model has its widget in the window.
    for (const QString &name : m_frame->model().names()) {
        // SaEdit44–58 and ComboBox27–32; the column tab's numbers follow them.
        const int n = name.startsWith(u"SaEdit") ? name.mid(6).toInt() : name.mid(8).toInt();
        if ((name.startsWith(u"SaEdit") && n >= 44 && n <= 58) || name == u"Label120"
            || name == u"Label121" || (name.startsWith(u"ComboBox") && n >= 27 && n <= 32))
            QVERIFY2(dialog->findChild<QWidget *>(name), qPrintable(name));
    }

    auto *solar = dialog->findChild<QComboBox *>(u"ComboBox29"_s);
    auto *mass = dialog->findChild<QLineEdit *>(u"SaEdit44"_s);
    QVERIFY(!mass->isEnabled());
    solar->setCurrentIndex(1); // the standard panels of the worked example
    QVERIFY(!mass->isEnabled());

    auto *ground = find<QLineEdit>(u"SaEdit7"_s);
    auto *upper = find<QLineEdit>(u"SaEdit1"_s);
    ground->setText(u"60"_s);
    upper->setText(u"60"_s);
    QCOMPARE(find<QLineEdit>(u"SaEdit8"_s)->text(), u"0.44"_s);
    QCOMPARE(find<QLineEdit>(u"SaEdit2"_s)->text(), u"0.25"_s);
    QCOMPARE(dialog->findChild<QLabel *>(u"Label121"_s)->text(), u"１階 Lw = 44 cm/m2  W1 = 4.219 kN/m2"_s);

    // Typed into the window as a person does.
    auto *eaves = dialog->findChild<QLineEdit *>(u"SaEdit50"_s);
    eaves->setFocus(Qt::MouseFocusReason);
    eaves->selectAll();
    QTest::keyClicks(eaves, u"0.9"_s);
    QCOMPARE(m_frame->model().control(u"SaEdit50"_s).text, u"0.9"_s);
    QCOMPARE(find<QLineEdit>(u"SaEdit8"_s)->text(), u"0.46"_s);

    // Under the table the data rests, and the roof weight comes back.
    choose(u"ComboBox26"_s, 1);
    QVERIFY(!eaves->isEnabled());
    QVERIFY(find<QComboBox>(u"ComboBox24"_s)->isEnabled());
    QCOMPARE(find<QLineEdit>(u"SaEdit8"_s)->text(), u"0.33"_s);

    QTest::mouseClick(dialog->findChild<QPushButton *>(u"ButtonLwClose"_s), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// Pictures of the page and of the building data for a person to look at;
// not compared.
void TestWallGui::screenshot()
{
    find<QLineEdit>(u"SaEdit1"_s)->setText(u"60"_s);
    find<QLineEdit>(u"SaEdit7"_s)->setText(u"60"_s);
    const QString path = QDir::temp().filePath(u"sk1-wall-page.png"_s);
    QVERIFY(m_frame->grab().save(path));
    qInfo("page drawn to %s", qPrintable(path));
    BuildingDataDialog *dialog = m_frame->buildingDataDialog();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    const QString data = QDir::temp().filePath(u"sk1-wall-data.png"_s);
    QVERIFY(dialog->grab().save(data));
    qInfo("building data drawn to %s", qPrintable(data));
}

// The calculating boxes name themselves in their own messages by the caption
// the frame's messages use.
void TestWallGui::fieldsCarryTheirCaptions()
{
    QCOMPARE(find(u"ComboCalc2"_s)->accessibleName(), u"地震時割増率"_s);
    QCOMPARE(find(u"ComboCalc3"_s)->accessibleName(), u"暴風時割増率"_s);
    QCOMPARE(find(u"SaEdit22"_s)->accessibleName(), u"2階 X方向 上側の存在壁量"_s);
}

QTEST_MAIN(TestWallGui)
#include "tst_window_wall.moc"
