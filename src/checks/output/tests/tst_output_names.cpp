#include "output/ExportFile.h"
#include "output/SheetOutput.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The names exports propose and the dates title blocks carry.
class OutputNamesTest : public QObject
{
    Q_OBJECT

private slots:
    void exportFileName_data();
    void exportFileName();
    void titleDateOf_data();
    void titleDateOf();
};

void OutputNamesTest::exportFileName_data()
{
    QTest::addColumn<QStringList>("parts");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QString>("expected");

    QTest::newRow("project, check, room") << QStringList{u"山田邸"_s, u"採光"_s, u"LDK"_s} << u"pdf"_s
                                          << u"山田邸_採光_LDK.pdf"_s;
    QTest::newRow("no project name") << QStringList{QString(), u"仕口金物"_s, u"C1"_s} << u"dxf"_s
                                     << u"仕口金物_C1.dxf"_s;
    QTest::newRow("no room") << QStringList{u"山田邸"_s, u"必要壁量"_s, QString()} << u"pdf"_s
                             << u"山田邸_必要壁量.pdf"_s;
    QTest::newRow("blanks trimmed and squeezed")
        << QStringList{u" 山田　邸 "_s, u"採光"_s, u"  "_s} << u"pdf"_s << u"山田 邸_採光.pdf"_s;
    QTest::newRow("characters no file system takes")
        << QStringList{u"A/B:C*D?"_s, u"排煙・消防有窓"_s, u"1階<2>|\"x\"\\"_s} << u"pdf"_s
        << u"A_B_C_D__排煙・消防有窓_1階_2___x__.pdf"_s;
    QTest::newRow("nothing at all") << QStringList{QString(), QString()} << u"sk1p"_s << u"無題.sk1p"_s;
}

void OutputNamesTest::exportFileName()
{
    QFETCH(QStringList, parts);
    QFETCH(QString, suffix);
    QFETCH(QString, expected);
    QCOMPARE(ExportFileName(parts, suffix), expected);
}

void OutputNamesTest::titleDateOf_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");

    QTest::newRow("ISO") << u"2025-04-01"_s << u"2025年4月1日"_s;
    QTest::newRow("ISO with blanks") << u" 2026-12-13 "_s << u"2026年12月13日"_s;
    QTest::newRow("already so") << u"2025年4月1日"_s << u"2025年4月1日"_s;
    QTest::newRow("era as typed") << u"令和7年4月1日"_s << u"令和7年4月1日"_s;
    QTest::newRow("not a date") << u"2025-13-01"_s << u"2025-13-01"_s;
    QTest::newRow("empty") << QString() << QString();
}

void OutputNamesTest::titleDateOf()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(TitleDateOf(typed), shown);
    QCOMPARE(TitleDate(QDate(2025, 4, 1)), u"2025年4月1日"_s);
}

QTEST_GUILESS_MAIN(OutputNamesTest)
#include "tst_output_names.moc"
