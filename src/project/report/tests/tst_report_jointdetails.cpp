#include "project/Project.h"
#include "project/ScheduleTable.h"
#include "report/JointDetails.h"

#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

ControlValue byIndex(const QString &name, int index)
{
    return {name, true, QString(), index};
}

ControlValue byText(const QString &name, const QString &text)
{
    return {name, false, text, -1};
}

// A one-storey column C1 with a 45X90 single at the head in X, as a file
// written before faces and heights existed stores it.
ScheduleRow oldRow()
{
    ScheduleRow row;
    row.inputs = {byText(u"ComboBox12"_s, u"C1"_s), byIndex(u"ComboBox1"_s, 0), byIndex(u"ComboBox7"_s, 0),
        byIndex(u"ComboBox21"_s, 0), byIndex(u"ComboBox3"_s, 3), byIndex(u"ComboBox13"_s, 0)};
    return row;
}

const QString hardwareHo
    = u"　　羽子板ボルト又は短ざく金物に長さ50mm径4.5mmのスクリュー釘打ちを加えたもの、又は同等以上"_s;

} // namespace

class TestReportJointDetails : public QObject
{
    Q_OBJECT

private slots:
    void scheduleCell_data();
    void scheduleCell();
    void oldRowGivesTheHardwareOnly();
    void facesAndHeights();
    void rowThatDoesNotCalculate();
};

void TestReportJointDetails::scheduleCell_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("cell");
    QTest::newRow("letter") << u"N=(2.0+0.5)X0.8-0.4=1.60  (ほ)"_s << u"1.60 (ほ)"_s;
    QTest::newRow("negative") << u"N=(0.0+0.0)X0.5-0.6=-0.60 →0 (い)"_s << u"-0.60 →0 (い)"_s;
    QTest::newRow("tall storey") << u"N=(2.0+0.5)X0.8X3.30/2.7-0.4=2.04  (と)"_s << u"2.04 (と)"_s;
    // The "=" inside the brackets is the force's, not N's.
    QTest::newRow("above 5.6") << u"N=(8.15+0.0)X0.8-0.4=6.12  (N×5.3=32.44kN以上の接合)"_s
                               << u"6.12 (N×5.3=32.44kN以上の接合)"_s;
}

void TestReportJointDetails::scheduleCell()
{
    QFETCH(QString, result);
    QFETCH(QString, cell);
    QCOMPARE(ScheduleTable::jointShort(result), cell);
}

void TestReportJointDetails::oldRowGivesTheHardwareOnly()
{
    QCOMPARE(jointDetails(oldRow()), (QStringList{u"C1  1階 X方向: (ほ) 8.5kN"_s, hardwareHo}));
}

void TestReportJointDetails::facesAndHeights()
{
    ScheduleRow row = oldRow();
    row.inputs.append(byIndex(u"ComboBox77"_s, 17)); // right: せっこうボード 0.9
    row.inputs.append(byText(u"SaEdit89"_s, u"3.5"_s));
    QCOMPARE(jointDetails(row),
        (QStringList{u"C1  1階 横架材上端間 3.50m > 3.2m: ×3.50/2.7"_s,
            // (2.0 - 0.9 + 0.5) x 0.8 x 3.5 / 2.7 - 0.4 = 1.26
            u"C1  1階 X方向: (に) 7.5kN"_s,
            u"　　羽子板ボルト(鋼板3.2mm、径12mmボルト)又は短ざく金物(鋼板3.2mm、径12mmボルト)、又は同等以上"_s,
            u"　　左の壁 筋かい45X90ｼﾝｸﾞﾙ 柱頭部 2.0"_s, u"　　右の壁 せっこうボード 大壁 0.9"_s}));
}

void TestReportJointDetails::rowThatDoesNotCalculate()
{
    ScheduleRow row = oldRow();
    row.inputs.append(byText(u"SaEdit89"_s, u"0"_s));
    QCOMPARE(jointDetails(row), QStringList());
    row = oldRow();
    row.error = u"「符号」: x"_s;
    QCOMPARE(jointDetails(row), QStringList());
}

QTEST_GUILESS_MAIN(TestReportJointDetails)
#include "tst_report_jointdetails.moc"
