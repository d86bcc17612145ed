#include "batch/Sk1Check.h"

#include "batch/BuildingJson.h"

#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>

using namespace Qt::StringLiterals;

namespace {

using BuildingJson::Refusal;
constexpr qint64 kMaxFileSize = 1 << 20;

Building building(const Json &doc)
{
    return BuildingJson::read(doc);
}

Json resultJson(const Building &b, const WeightResult &r)
{
    Json out = Json::object();
    out["lw1"] = r.lw1;
    if (b.storeys == 2)
        out["lw2"] = r.lw2;
    out["w1"] = r.w1;
    if (b.storeys == 2) {
        out["w2"] = r.w2;
        out["a2"] = r.a2;
    }
    out["h"] = r.h;
    out["z2"] = r.z2;
    return out;
}

} // namespace

// sk1check lw FILE.json: the required wall quantity by the formula alone,
// for a building described in FILE.json.
int Sk1CheckLw(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1 || args.first().startsWith(u"--")) {
        err << u"使い方: sk1check lw FILE.json\n"_s;
        err.flush();
        return 2;
    }
    const QString path = args.first();
    const QString shown = QDir::toNativeSeparators(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        err << u"建物データのファイル「%1」を開けませんでした。\n"_s.arg(shown);
        err.flush();
        return 1;
    }
    if (file.size() > kMaxFileSize) {
        err << u"建物データのファイル「%1」は大きすぎます（%2 バイトまで）。\n"_s.arg(shown).arg(
            kMaxFileSize);
        err.flush();
        return 1;
    }
    const QByteArray bytes = file.readAll();

    // The same strict reader as the cases: a key written twice is refused,
    // not silently taken from its last mention.
    Json doc;
    QString why;
    if (!JsonText::parse(bytes, &doc, &why)) {
        err << u"建物データのファイル「%1」は JSON として読めません：%2\n"_s.arg(shown, why);
        err.flush();
        return 1;
    }
    try {
        const Building b = building(doc);
        out << QString::fromStdString(resultJson(b, BuildingWeight::compute(b)).dump(2)) << u'\n';
        out.flush();
        return 0;
    } catch (const Json::exception &e) {
        // Numbers beyond double and the like.
        err << u"建物データのファイル「%1」は JSON として読めません（%2）。\n"_s.arg(
            shown, QString::fromUtf8(e.what()));
    } catch (const Refusal &r) {
        err << u"建物データのファイル「%1」: %2\n"_s.arg(shown, r.message);
    }
    err.flush();
    return 1;
}
