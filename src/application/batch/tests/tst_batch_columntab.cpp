#include "batch/Sk1Check.h"
#include "form/Settings.h"
#include "sheet/ClipboardPort.h"
#include "timber/TimberFrameModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// The official worked example's building with E95 glulam beside すぎ 目視二級
// on the first storey and three columns: once typed on the tab, once given
// to `sk1check column`.
const char kBuilding[] = R"json({
  "storeys": 2, "use": "house", "h1": 3.0, "h2": 3.0, "rise": 0.5, "eaves": 0.5, "pitch": 4,
  "roof": "slate", "wall": "siding", "solar": "standard", "af1": 60, "af2": 60, "c0": 0.2,
  "materials": {
    "2": [{"standard": "visual", "species": "すぎ", "grade": "二級"}],
    "1": [{"standard": "visual", "species": "すぎ", "grade": "二級"},
          {"standard": "glulam", "species": "ー", "grade": "E95-F315(4層以上)"}]},
  "sections": [{"b": 105, "d": 105}, {"b": 120, "d": 120}, {"b": 210, "d": 105}],
  "columns": [
    {"symbol": "C1", "storey": 2, "position": "perimeter", "b": 105, "d": 105,
     "material": {"standard": "visual", "species": "すぎ", "grade": "二級"}, "area": 5},
    {"symbol": "C2", "storey": 1, "position": "interior", "b": 120, "d": 120,
     "material": {"standard": "glulam", "species": "ー", "grade": "E95-F315(4層以上)"}, "area": 12.5},
    {"symbol": "C3", "storey": 1, "position": "perimeter", "b": 105, "d": 105,
     "material": {"standard": "visual", "species": "すぎ", "grade": "二級"}, "area": 6}]
})json";

QString fixed(double v, int digits)
{
    return QString::number(v, 'f', digits);
}

QString areaList(const QJsonObject &areas)
{
    QStringList out;
    for (const QString &key : {u"105"_s, u"120"_s, u"210×105"_s})
        out.append(fixed(areas[key].toDouble(), 1));
    return out.join(u"/"_s);
}

} // namespace

class TestBatchColumnTab : public QObject
{
    Q_OBJECT
private slots:
    void tabAndBatchAgree();
};

void TestBatchColumnTab::tabAndBatchAgree()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(u"house.json"_s);
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kBuilding);
    }
    QString outText, errText;
    {
        QTextStream out(&outText), err(&errText);
        QCOMPARE(Sk1CheckMain({u"column"_s, path}, out, err), 0);
    }
    const QJsonObject batch = QJsonDocument::fromJson(outText.toUtf8()).object();

    AppState app;
    MemoryClipboard clipboard;
    TimberFrameModel model{app, clipboard};
    model.start();
    // The building on the wall tab and its data window; the rest as the tab opens.
    model.setText(u"SaEdit1"_s, u"60"_s);
    model.setText(u"SaEdit7"_s, u"60"_s);
    model.setIndex(u"ComboBox29"_s, 1);
    QCOMPARE(model.changeTab(u"TabSheet4"_s).error, QString());
    QVERIFY(model.control(u"Label211"_s).text.contains(u"2階建て"_s));
    // First storey, material 2: glulam E95-F315 of four layers or more.
    model.setIndex(u"ComboBox45"_s, 4);
    QCOMPARE(model.control(u"ComboBox46"_s).items, QStringList{u"ー"_s});
    const int e95 = int(model.control(u"ComboBox47"_s).items.indexOf(u"E95-F315(4層以上)"_s));
    QVERIFY(e95 >= 0);
    model.setIndex(u"ComboBox47"_s, e95);
    struct Row
    {
        QString symbol;
        int storey, position, material;
        QString b, d, area;
    };
    const Row rows[] = {{u"C1"_s, 1, 0, 0, u"105"_s, u"105"_s, u"5"_s},
        {u"C2"_s, 0, 1, 1, u"120"_s, u"120"_s, u"12.5"_s}, {u"C3"_s, 0, 0, 0, u"105"_s, u"105"_s, u"6"_s}};
    for (int k = 0; k < 3; ++k) {
        model.setText(u"ComboBox%1"_s.arg(51 + k), rows[k].symbol);
        model.setIndex(u"ComboBox%1"_s.arg(57 + k), rows[k].storey);
        model.setIndex(u"ComboBox%1"_s.arg(63 + k), rows[k].position);
        model.setIndex(u"ComboBox%1"_s.arg(69 + k), rows[k].material);
        model.setText(u"SaEdit%1"_s.arg(71 + k), rows[k].b);
        model.setText(u"SaEdit%1"_s.arg(77 + k), rows[k].d);
        model.setText(u"SaEdit%1"_s.arg(83 + k), rows[k].area);
    }
    const ActionResult pressed = model.press(u"Button6"_s);
    QCOMPARE(pressed.error, QString());
    QVERIFY(pressed.sent);
    auto label = [&model](int n) { return model.control(u"Label%1"_s.arg(n)).text; };

    // Per storey: l, Wd, de and l/de.
    const int first[2] = {224, 228};
    const char *storeys[2] = {"2", "1"};
    for (int i = 0; i < 2; ++i) {
        const QJsonObject s = batch[u"storeys"_s][QLatin1StringView(storeys[i])].toObject();
        QCOMPARE(label(first[i]), u"l = %1 mm"_s.arg(s[u"l"_s].toInt()));
        QCOMPARE(label(first[i] + 1), u"Wd 外周 %1 / 内部 %2 kN/㎡"_s.arg(fixed(s[u"wdPerimeter"_s].toDouble(), 3),
                                          fixed(s[u"wdInterior"_s].toDouble(), 3)));
        QCOMPARE(label(first[i] + 2), u"de = %1 mm"_s.arg(s[u"de"_s].toInt()));
        QCOMPARE(label(first[i] + 3), u"１/"_s + fixed(s[u"ratio"_s].toDouble(), 1));
    }
    QCOMPARE(label(227), u"１/34.4"_s);
    QCOMPARE(label(231), u"１/27.4"_s);

    // Per material: 2F material 1 is Label212, 1F materials 1 and 2 Label215 and 216.
    const QJsonArray upper = batch[u"storeys"_s][u"2"_s][u"materials"_s].toArray();
    const QJsonArray lower = batch[u"storeys"_s][u"1"_s][u"materials"_s].toArray();
    const std::pair<int, QJsonValue> materials[] = {{212, upper[0]}, {215, lower[0]}, {216, lower[1]}};
    for (const auto &[n, m] : materials) {
        QCOMPARE(label(n), u"de %1  外 %2  内 %3"_s.arg(m[u"de"_s].toInt())
                               .arg(areaList(m[u"areas"_s][u"perimeter"_s].toObject()),
                                   areaList(m[u"areas"_s][u"interior"_s].toObject())));
    }
    QCOMPARE(label(216), u"de 97  外 7.4/13.1/14.9  内 10.2/17.9/20.5"_s);

    // Per column.
    const QJsonArray columns = batch[u"columns"_s].toArray();
    QCOMPARE(columns.size(), 3);
    for (int k = 0; k < 3; ++k) {
        const QJsonObject c = columns[k].toObject();
        const QString text = label(218 + k);
        QVERIFY2(text.startsWith(u"Aa %1  de %2  "_s.arg(fixed(c[u"carries"_s].toDouble(), 1))
                                     .arg(c[u"required"_s].toInt())),
            qPrintable(text));
        QCOMPARE(text.contains(u"*NG"_s), c[u"verdict"_s].toString() == u"NG"_s);
    }
    QCOMPARE(columns[2][u"verdict"_s].toString(), u"NG"_s); // 6 m² on 5.8
    QCOMPARE(model.control(u"Label220"_s).color, u"clRed"_s);

    // The sheet cites the law and shows the worked numbers.
    QStringList lines;
    for (const SheetLine &line : pressed.sheet)
        lines.append(line.text);
    const QString sheet = lines.join(u'\n');
    QVERIFY(sheet.contains(u"令43条"_s));
    QVERIFY(sheet.contains(u"平12建告1349号"_s));
    QVERIFY(sheet.contains(u"max(84, 67) = 84 mm  １/34.4"_s));
    QVERIFY(sheet.contains(u"3000-120 = 2880 mm"_s));
}

QTEST_GUILESS_MAIN(TestBatchColumnTab)
#include "tst_batch_columntab.moc"
