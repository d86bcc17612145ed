#include "timber/ColumnSheet.h"

#include "input/Number.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

QString f(const char *spec, double v)
{
    return Number::format(spec, v);
}

// A length or area as typed: no trailing zeros.
QString plain(double v)
{
    return QString::number(v, 'g', 10);
}

QString storeyName(int storey)
{
    return storey == 2 ? u"2階"_s : u"1階"_s;
}

QString positionName(ColumnPosition p)
{
    return p == ColumnPosition::Interior ? u"内部"_s : u"外周"_s;
}

QString solarText(const Building &b, double z2)
{
    switch (b.solar) {
    case Building::Solar::None:
        return u"0"_s;
    case Building::Solar::Standard:
        return u"200X"_s + f("%.4f", z2);
    case Building::Solar::Mass:
        return plain(b.solarMass) + u"X9.8/"_s
            + plain(b.storeys == 2 ? std::max(b.af1, b.af2) : b.af1);
    }
    return u"0"_s;
}

QString dbeText(double l, double d0, double dbe)
{
    if (l / 52.7 > d0)
        return u"l/52.7=%1>d0: (12Xl^2/3000Xd0^2)^(1/4) → %2"_s.arg(f("%.2f", l / 52.7), f("%.0f", dbe));
    if (l / 8.66 < d0)
        return u"l/8.66=%1<d0: d0 → %2"_s.arg(f("%.2f", l / 8.66), f("%.0f", dbe));
    return u"l/75.05+√((l/75.05)^2+d0^2/1.3) = %1+√(%2^2+%3^2/1.3) → %4"_s.arg(
        f("%.3f", l / 75.05), f("%.3f", l / 75.05), f("%.2f", d0), f("%.0f", dbe));
}

QString etaText(const ColumnArea &a)
{
    if (a.slender)
        return u"細長比超過"_s;
    return u"λ=%1 η=%2"_s.arg(f("%.2f", a.lambda), f("%.3f", a.eta));
}

} // namespace

namespace ColumnSheet {

QString ratioText(double ratio)
{
    return u"１/"_s + f("%.1f", ratio);
}

QString areaText(const ColumnArea &a)
{
    return a.slender ? u"細長比超過"_s : f("%.1f", a.area);
}

QList<Row> rows(const ColumnInput &in, const ColumnResult &r)
{
    QList<Row> out;
    int m = 0;
    auto add = [&out, &m](const QString &label, const QString &text) { out.append({m++, label, text}); };
    const Building &b = in.building;
    const bool two = b.storeys == 2;
    const ColumnSize::Loads w = ColumnSize::loads(b);
    const double z2 = BuildingWeight::compute(b).z2;

    add(u"柱の小径"_s, u"令43条（令和7年4月施行）・平12建告1349号"_s);
    add(u"建物"_s, u"%1 %2 屋根 %3N/m2 外壁 %4N/m2"_s.arg(two ? u"2階建て"_s : u"平屋建て"_s,
                     b.office ? u"事務所等（積載 1800N/m2）"_s : u"住宅（積載 1300N/m2）"_s,
                     plain(BuildingWeight::roofLoad(b.roof)), plain(BuildingWeight::finishLoad(b.finish))));
    add(u"階高・屋根"_s, u"%1 軒の出 %2m 勾配 %3寸 Z2=%4"_s.arg(
                          two ? u"1階 %1m 2階 %2m"_s.arg(f("%.2f", b.h1), f("%.2f", b.h2))
                              : u"1階 %1m"_s.arg(f("%.2f", b.h1)),
                          f("%.2f", b.eaves), f("%.2f", b.pitch), f("%.4f", z2)));
    add(u"断熱材"_s, u"天井 %1N/m2 外壁 %2N/m2 (積雪は含めない)"_s.arg(
                        plain(b.ceilingInsulation), plain(b.wallInsulation)));
    add(u"屋根 R"_s, u"(%1X%2+%3+%4)/1000 = %5 kN/m2"_s.arg(plain(BuildingWeight::roofLoad(b.roof)),
                        f("%.4f", z2), solarText(b, z2), plain(b.ceilingInsulation), f("%.4f", w.roof)));
    if (two) {
        add(u"壁 W2"_s, u"外壁・断熱・開口・内壁 %1/1000 = %2 kN/m2"_s.arg(f("%.2f", w.wall2 * 1000), f("%.4f", w.wall2)));
        add(u"内壁 2階"_s, u"200X%1/2.8/1000 = %2"_s.arg(f("%.2f", b.h2), f("%.4f", w.inner2)));
    }
    add(u"壁 W1"_s, u"外壁・断熱・開口・内壁 %1/1000 = %2 kN/m2"_s.arg(f("%.2f", w.wall1 * 1000), f("%.4f", w.wall1)));
    add(u"内壁 1階"_s, u"200X%1/2.8/1000 = %2"_s.arg(f("%.2f", b.h1), f("%.4f", w.inner1)));
    if (two) {
        add(u"床 F"_s, u"(610+%1)/1000 = %2"_s.arg(b.office ? u"1800"_s : u"1300"_s, f("%.3f", w.floor)));
        add(u"2階外周"_s, u"Wd = R+0.5XW2 = %1+0.5X%2 = %3 kN/m2"_s.arg(
                                f("%.4f", w.roof), f("%.4f", w.wall2), f("%.4f", w.perimeter2)));
        add(u"2階内部"_s, u"Wd = R+0.5X内壁2 = %1+0.5X%2 = %3 kN/m2"_s.arg(
                                f("%.4f", w.roof), f("%.4f", w.inner2), f("%.4f", w.interior2)));
        add(u"1階外周"_s, u"Wd = R+W2+F+0.5XW1 = %1+%2+%3+0.5X%4 = %5 kN/m2"_s.arg(f("%.4f", w.roof),
                                f("%.4f", w.wall2), f("%.3f", w.floor), f("%.4f", w.wall1), f("%.4f", w.perimeter1)));
        add(u"1階内部"_s, u"Wd = R+内壁2+F+0.5X内壁1 = %1+%2+%3+0.5X%4 = %5 kN/m2"_s.arg(f("%.4f", w.roof),
                                f("%.4f", w.inner2), f("%.3f", w.floor), f("%.4f", w.inner1), f("%.4f", w.interior1)));
    } else {
        add(u"1階外周"_s, u"Wd = R+0.5XW1 = %1+0.5X%2 = %3 kN/m2"_s.arg(
                                f("%.4f", w.roof), f("%.4f", w.wall1), f("%.4f", w.perimeter1)));
        add(u"1階内部"_s, u"Wd = R+0.5X内壁1 = %1+0.5X%2 = %3 kN/m2"_s.arg(
                                f("%.4f", w.roof), f("%.4f", w.inner1), f("%.4f", w.interior1)));
    }
    add(u"d0"_s, u"√(WdXAe/(1.1/3XFc)X1000)  Ae=5m2 (Fc=17.7 無等級すぎ)"_s);
    add(u"Aa"_s, u"ROUNDDOWN(1.1/3XηXFcXbXd/Wd/1000,1)  λ=3.46Xl/db"_s);
    add(QString(), u"η=1(λ≦30) 1.3-0.01λ(λ≦100) 3000/λ^2  l/db>43.3は細長比超過"_s);

    for (const ColumnStoreyResult &s : r.storeys) {
        const QString name = storeyName(s.storey);
        const double h = s.storey == 2 ? b.h2 : b.h1;
        add(name + u" l"_s, u"%1-%2 = %3 mm"_s.arg(plain(h * 1000),
                                s.storey == 1 && two ? u"120"_s : u"105"_s, f("%.0f", s.l)));
        add(name + u" d0"_s, u"√(%1X5/(1.1/3X17.7)X1000) = %2"_s.arg(f("%.4f", s.wdPerimeter), f("%.2f", s.d0)));
        add(name + u" dbe"_s, dbeText(s.l, s.d0, s.dbe));
        add(name + u" dse"_s, u"√12X%1/150 → %2"_s.arg(f("%.0f", s.l), f("%.0f", s.dse)));
        add(name + u" de"_s, u"max(%1, %2) = %3 mm  %4"_s.arg(
                                 f("%.0f", s.dbe), f("%.0f", s.dse), f("%.0f", s.de), ratioText(s.ratio)));
        if (!s.materials.isEmpty() && !in.sections.isEmpty()) {
            QStringList eta;
            for (qsizetype i = 0; i < in.sections.size(); ++i)
                eta.append(in.sections[i].key().replace(u"×"_s, u"X"_s) + u" "_s
                    + etaText(s.materials[0].perimeter[i]));
            add(name + u" λη"_s, eta.join(u"  "_s));
        }
        const QList<ColumnMaterial> &materials = s.storey == 2 ? in.materials2 : in.materials1;
        for (qsizetype i = 0; i < s.materials.size(); ++i) {
            const ColumnMaterialResult &mr = s.materials[i];
            add(name + u"材料"_s + QString::number(i + 1),
                u"%1 Fc=%2 d0=%3 de=%4 mm"_s.arg(
                    materials[i].label(), plain(mr.fc), f("%.2f", mr.d0), f("%.0f", mr.de)));
            for (ColumnPosition p : {ColumnPosition::Perimeter, ColumnPosition::Interior}) {
                const QList<ColumnArea> &areas = p == ColumnPosition::Perimeter ? mr.perimeter : mr.interior;
                if (areas.isEmpty())
                    continue;
                QStringList parts;
                for (qsizetype k = 0; k < areas.size(); ++k)
                    parts.append(in.sections[k].key().replace(u"×"_s, u"X"_s) + u" "_s + areaText(areas[k]));
                add(u" "_s + positionName(p) + u"Aa"_s, parts.join(u"  "_s) + u" (m2)"_s);
            }
        }
    }

    for (qsizetype i = 0; i < r.columns.size(); ++i) {
        const ColumnEntry &c = in.columns[i];
        const ColumnVerdict &v = r.columns[i];
        add(c.symbol, u"%1 %2 %3X%4 %5 Fc=%6 負担面積 %7m2 Wd=%8"_s.arg(storeyName(c.storey),
                          positionName(c.position), plain(c.b), plain(c.d), c.material.label(), plain(v.fc),
                          f("%.2f", c.area), f("%.4f", v.wd)));
        const QString area = v.slender ? u"細長比超過"_s
                                       : u"Aa=%1%2%3"_s.arg(areaText(v.carries), v.overloaded ? u"＜"_s : u"≧"_s,
                                             f("%.2f", c.area));
        add(QString(), u"%1 小径 %2%3%4 %5"_s.arg(area, plain(v.side), v.thin ? u"＜"_s : u"≧"_s,
                           f("%.0f", v.required), v.ok() ? u" OK"_s : u"*NG "_s + v.reason()));
    }
    return out;
}

} // namespace ColumnSheet
