#include "output/gui/SheetPainter.h"
#include "project/ProjectRunner.h"
#include "project/ScheduleTable.h"
#include "report/ProjectReport.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

QString casePath(const QString &name)
{
    return QDir::cleanPath(QStringLiteral(SK1_TEST_DATA "/../../../../project/project/tests/data/project/") + name);
}

QString squeeze(QString s)
{
    s.remove(QRegularExpression(u"\\s+"_s));
    return s;
}

// A floor area typed as the sum of its parts, longer than its cell.
const QString kLongFormula = u"3.64×4.55+1.82×0.91+2.73×1.365+0.91×0.455+1.82×2.73+0.455×0.91"_s;

} // namespace

// The report's pages as a reviewer gets them: long texts wrap inside their
// cells, the PDF gives every text back, the wall pages quote their inputs.
class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void nothingIsCut();
    void longFormulaReadBackFromPdf();
    void wallPagesNameRulesAndStrips();
    void everyCheckNamesArticleAndDate_data();
    void everyCheckNamesArticleAndDate();

private:
    QList<SheetPage> m_pages;
    QTemporaryDir m_dir;
};

void TestReportPages::initTestCase()
{
    Project p;
    p.info.name = u"山田邸"_s;
    QString error;
    QVERIFY2(ProjectRunner::addCase(p, casePath(u"opening.json"_s), &error), qPrintable(error));
    QVERIFY2(ProjectRunner::addCase(p, casePath(u"wall.json"_s), &error), qPrintable(error));
    QVERIFY2(ProjectRunner::addCase(p, casePath(u"joint.json"_s), &error), qPrintable(error));
    QVERIFY(!p.rows(ScheduleKind::Daylight).isEmpty());
    ScheduleRow &row = p.rows(ScheduleKind::Daylight)[0];
    for (ControlValue &v : row.inputs)
        if (v.name == u"Edit1"_s)
            v.text = kLongFormula;
    // A storey's fire-access windows beside the rooms' smoke exhaust.
    QVERIFY(!p.rows(ScheduleKind::Smoke).isEmpty());
    ScheduleRow storey = p.rows(ScheduleKind::Smoke).first();
    for (ControlValue &v : storey.inputs) {
        if (v.name == u"ComboBox8"_s)
            v.text = u"1階"_s;
        if (v.name == u"ComboBox10"_s)
            v = {v.name, true, QString(), 1};
    }
    p.put(ScheduleKind::Smoke, storey);
    QCOMPARE(ScheduleTable::rowsOf(p, ScheduleKind::Smoke, ScheduleTable::Part::FireAccess).size(), 1);
    ProjectRunner::recalculateAll(p);
    m_pages = LayoutProjectReport(p, u"2026-12-13"_s);
    QVERIFY(m_pages.size() >= 6);
}

void TestReportPages::nothingIsCut()
{
    // Every clipped text fits its clip; a page stays inside A4.
    for (int i = 0; i < m_pages.size(); ++i) {
        for (const PageText &t : m_pages.at(i).lines) {
            if (t.clipWidth <= 0)
                continue;
            const double advance = TextAdvance(t.text, t.width, 0);
            QVERIFY2(advance <= t.clipWidth + 1e-6,
                qPrintable(u"page %1: 「%2」 %3 mm in %4 mm"_s.arg(i + 1).arg(t.text).arg(advance).arg(t.clipWidth)));
            QVERIFY2(t.baseline <= 297 && t.x >= 0 && t.x + advance <= 210 + 1e-6, qPrintable(t.text));
        }
    }
}

void TestReportPages::longFormulaReadBackFromPdf()
{
    QByteArray pdf;
    QString error;
    QVERIFY2(SheetPagesToPdf(m_pages, &pdf, &error), qPrintable(error));
    const QString path = m_dir.filePath(u"report.pdf"_s);
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pdf);
    f.close();
    const QString tool = QStandardPaths::findExecutable(u"pdftotext"_s);
    if (tool.isEmpty())
        QSKIP("pdftotext (poppler-utils, scripts/install-deps) is not installed");
    QProcess p;
    // -raw: the order the page draws its texts, a cell's lines one after the other.
    p.start(tool, {u"-raw"_s, path, u"-"_s});
    QVERIFY(p.waitForFinished(60000));
    const QString text = squeeze(QString::fromUtf8(p.readAllStandardOutput()));
    QVERIFY2(text.contains(squeeze(kLongFormula)), qPrintable(text.left(2000)));
    QVERIFY(text.contains(u"令和8年3月31日"_s));
    QVERIFY(text.contains(u"平成12年建設省告示第1352号"_s));
}

void TestReportPages::wallPagesNameRulesAndStrips()
{
    QStringList texts;
    for (const SheetPage &page : std::as_const(m_pages))
        for (const PageText &t : page.lines)
            texts << t.text;
    const QString all = texts.join(u'\n');
    // The case uses the old table: its rule with the transition's end, and the strips.
    QVERIFY2(all.contains(u"経過措置は令和8年3月31日まで"_s), qPrintable(all.right(3000)));
    QVERIFY(all.contains(u"存在壁量（階・方向別）"_s));
    QVERIFY(all.contains(u"側端部分（四分割法）"_s));
    QVERIFY(all.contains(u"平成12年建設省告示第1460号"_s));
}

void TestReportPages::everyCheckNamesArticleAndDate_data()
{
    QTest::addColumn<QString>("article");

    QTest::newRow("daylight") << u"建築基準法第28条第1項"_s;
    QTest::newRow("ventilation") << u"建築基準法第28条第2項"_s;
    QTest::newRow("smoke exhaust") << u"第126条の3"_s;
    QTest::newRow("fire access") << u"消防法施行規則第5条の2"_s;
    QTest::newRow("joints") << u"平成12年建設省告示第1460号"_s;
    QTest::newRow("wall") << u"施行令第46条第4項"_s;
    QTest::newRow("side quarters") << u"平成12年建設省告示第1352号"_s;
}

// Each check's rule line names its article and the date of the rule, so a
// reviewer can tell today's rule from an older one. A long line wraps: the
// page's texts are read on together.
void TestReportPages::everyCheckNamesArticleAndDate()
{
    QFETCH(QString, article);
    const QRegularExpression rule(u"根拠：[^（]*"_s + QRegularExpression::escape(article) + u"[^（]*（[^）]*）"_s);
    const QRegularExpression date(u"(令和|平成)\\d+年"_s);
    int found = 0;
    for (const SheetPage &page : std::as_const(m_pages)) {
        QString text;
        for (const PageText &t : page.lines)
            text += t.text;
        for (const QRegularExpressionMatch &m : rule.globalMatch(text)) {
            QVERIFY2(date.match(m.captured()).hasMatch(), qPrintable(m.captured()));
            ++found;
        }
    }
    QVERIFY2(found > 0, qPrintable(article));
}

QTEST_MAIN(TestReportPages)
#include "tst_batch_reportpages.moc"
