#include "form/Settings.h"
#include "opening/OpeningBindings.h"
#include "opening/OpeningFrameModel.h"
#include "sheet/ClipboardPort.h"

#include <QTest>

using namespace Qt::StringLiterals;

// The binding table against the frame it declares: the names other layers
// use by meaning, and the captions the checks' messages name fields by.
class TestOpeningBindings : public QObject
{
    Q_OBJECT

private slots:
    void namedControls_data();
    void namedControls();
    void fieldCaptions_data();
    void fieldCaptions();
};

void TestOpeningBindings::namedControls_data()
{
    using K = Control::Kind;
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<int>("kind");
    using namespace OpeningControls;
    const struct
    {
        const QString &name;
        const char *objectName;
        K kind;
    } rows[] = {
        {daylightPage, "TabSheet1", K::Page},
        {ventilationPage, "TabSheet2", K::Page},
        {smokePage, "TabSheet3", K::Page},
        {outputPage, "TabSheet4", K::Page},
        {daylightCalculate, "Button2", K::Button},
        {ventilationCalculate, "Button1", K::Button},
        {smokeCalculate, "Button3", K::Button},
        {daylightRoom, "ComboBox3", K::Combo},
        {daylightDoorCode, "ComboBox4", K::Combo},
        {daylightFloor, "Edit1", K::Edit},
        {daylightRatio, "ComboBox2", K::List},
        {daylightOpening, "Edit2", K::Edit},
        {daylightCoefficient1, "Label11", K::Label},
        {ventilationRoom, "ComboBox6", K::Combo},
        {ventilationDoorCode, "ComboBox7", K::Combo},
        {ventilationFloor, "Edit3", K::Edit},
        {ventilationOpening, "Edit4", K::Edit},
        {ventilationFanCount, "Label37", K::Label},
        {smokeRoom, "ComboBox8", K::Combo},
        {smokeDoorCode, "ComboBox9", K::Combo},
        {smokeFloor, "Edit5", K::Edit},
        {smokeRatio, "ComboBox10", K::List},
        {smokeOpening, "Edit6", K::Edit},
        {outputScale, "ComboCalc1", K::Combo},
        {textStyleNumber, "ComboBox5", K::List},
    };
    for (const auto &r : rows)
        QTest::newRow(r.objectName) << r.name << QString::fromLatin1(r.objectName) << int(r.kind);
}

// The project and case formats store these objectNames.
void TestOpeningBindings::namedControls()
{
    QFETCH(QString, name);
    QFETCH(QString, objectName);
    QFETCH(int, kind);
    AppState app;
    MemoryClipboard clip;
    OpeningFrameModel model(app, clip);
    QCOMPARE(name, objectName);
    QCOMPARE(int(model.control(name).kind), kind);
}

void TestOpeningBindings::fieldCaptions_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("expected");
    using D = DaylightCheck::Field;
    using V = VentilationCheck::Field;
    using S = SmokeCheck::Field;
    using OpeningBindings::caption;
    QTest::newRow("daylight D1") << caption(D::Distance1) << u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ1）"_s;
    QTest::newRow("daylight H1") << caption(D::Height1) << u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ1）"_s;
    QTest::newRow("daylight D2") << caption(D::Distance2) << u"境界までの水平距離 D（ﾊﾟﾀ-ﾝ2）"_s;
    QTest::newRow("daylight H2") << caption(D::Height2) << u"上部から開口部の中心までの鉛直距離 H（ﾊﾟﾀ-ﾝ2）"_s;
    QTest::newRow("daylight floor") << caption(D::FloorFormula) << u"床面積(計算式)"_s;
    QTest::newRow("daylight opening") << caption(D::OpeningFormula) << u"開口面積(計算式)"_s;
    QTest::newRow("ventilation floor") << caption(V::FloorFormula) << u"床面積"_s;
    QTest::newRow("ventilation opening") << caption(V::OpeningFormula) << u"有効開口面積"_s;
    QTest::newRow("ventilation N") << caption(V::AreaPerOccupant) << u"N="_s;
    QTest::newRow("ventilation fan") << caption(V::FanVolume) << u"換気扇風量"_s;
    QTest::newRow("smoke floor") << caption(S::FloorFormula) << u"床面積"_s;
    QTest::newRow("smoke opening") << caption(S::OpeningFormula) << u"有効開口面積"_s;
}

// A check names a field by its enum; a wrong row in the table would name
// another field in the message.
void TestOpeningBindings::fieldCaptions()
{
    QFETCH(QString, caption);
    QFETCH(QString, expected);
    QCOMPARE(caption, expected);
}

QTEST_GUILESS_MAIN(TestOpeningBindings)
#include "tst_opening_bindings.moc"
