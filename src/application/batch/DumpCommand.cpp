#include "batch/Sk1Check.h"

#include "stock/StockCodec.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

const char *const kKindNames[]
    = {"DrSen", "DrBox", "DrMozi", "Dren", "DrTen", "Drboxsen", "Drsankaku", "Drno"};

quint16 wordAt(const DrawRecord &rec, int offset)
{
    return quint16(rec.byteAt(offset) | (rec.byteAt(offset + 1) << 8));
}

void putDoubles(QJsonObject &o, const DrawRecord &rec, std::initializer_list<const char *> names)
{
    int offset = 16;
    for (const char *name : names) {
        o.insert(QLatin1String(name), rec.doubleAt(offset));
        offset += 8;
    }
}

void putBytes(QJsonObject &o, const DrawRecord &rec, int offset, std::initializer_list<const char *> names)
{
    for (const char *name : names)
        o.insert(QLatin1String(name), rec.byteAt(offset++));
}

QJsonObject recordJson(const DrawRecord &rec)
{
    QJsonObject o;
    const int kind = rec.byteAt(0);
    o.insert(u"ztyp"_s, kind);
    o.insert(u"kind"_s, kind < 8 ? QJsonValue(QLatin1String(kKindNames[kind])) : QJsonValue(u"unknown"_s));
    putBytes(o, rec, 1, {"typ", "col", "glp", "lay", "atu", "flg", "Pflg", "UndoTyp"});
    switch (rec.drawType()) {
    case DrawType::Line:
    case DrawType::Box:
        putDoubles(o, rec, {"x1", "y1", "x2", "y2", "z1", "z2", "sdmy1", "sdmy2"});
        o.insert(u"sflg1"_s, rec.byteAt(80));
        o.insert(u"sflg2"_s, wordAt(rec, 82));
        o.insert(u"sflg10"_s, wordAt(rec, 84));
        o.insert(u"sflg11"_s, rec.byteAt(86));
        break;
    case DrawType::Text:
        putDoubles(o, rec, {"mx1", "my1", "mx2", "my2", "mz1", "mz2", "kakudo"});
        o.insert(u"m_h"_s, rec.intAt(72));
        o.insert(u"m_w"_s, rec.intAt(76));
        o.insert(u"m_pt"_s, rec.intAt(80));
        o.insert(u"s"_s, rec.intAt(84));
        o.insert(u"Bs"_s, rec.intAt(88));
        putBytes(
            o, rec, 92, {"no", "y_t", "senmozi", "ninimozi", "mflg1", "itaric", "nini", "futosa", "f_no"});
        break;
    case DrawType::Circle:
        putDoubles(o, rec,
            {"ex1", "ey1", "ez1", "r", "kaisikaku", "syurokaku", "katamuki", "henpei", "katamukiz",
                "kaitenkaku"});
        putBytes(o, rec, 96, {"sinen", "eflg1", "eflg2", "eflg3"});
        break;
    default: {
        // Kinds whose variant this program does not interpret.
        const QByteArray variant(reinterpret_cast<const char *>(rec.bytes.data()) + 16, DrawRecord::kSize - 16);
        o.insert(u"variant"_s, QString::fromLatin1(variant.toHex()));
        break;
    }
    }
    return o;
}

QJsonObject styleJson(const TextStyle &st)
{
    return QJsonObject{
        {u"col"_s, qint64(st.col)},
        {u"Pcol"_s, qint64(st.printColor)},
        {u"PBcol"_s, qint64(st.printBackColor)},
        {u"Haba"_s, st.width},
        {u"takasa"_s, st.height},
        {u"Pitch"_s, st.gap},
        {u"Futosa"_s, st.boldness},
        {u"itaric"_s, st.italic},
        {u"fontname"_s, st.fontName},
        {u"Pfontname"_s, st.printFontName},
    };
}

QJsonObject stockJson(const ParsedStock &stock)
{
    QJsonObject o;
    o.insert(u"hasHeader"_s, stock.hasHeader);
    o.insert(u"recordCount"_s, stock.recordCount);
    QJsonArray scales, styles, records;
    if (stock.hasHeader) {
        o.insert(u"angle"_s, stock.angle);
        o.insert(u"magnificationX"_s, stock.scaleX);
        o.insert(u"magnificationY"_s, stock.scaleY);
        for (double v : stock.scales)
            scales.append(v);
        for (const TextStyle &st : stock.styles)
            styles.append(styleJson(st));
    }
    for (const DrawRecord &rec : stock.records)
        records.append(recordJson(rec));
    o.insert(u"scales"_s, scales);
    o.insert(u"styles"_s, styles);
    o.insert(u"records"_s, records);
    o.insert(u"lines"_s, QJsonArray::fromStringList(stock.lines));
    return o;
}

} // namespace

int Sk1CheckDump(const QStringList &args, QTextStream &out, QTextStream &err)
{
    if (args.size() != 1) {
        err << QStringLiteral("使い方: sk1check dump FILE\n");
        err.flush();
        return 2;
    }
    QFile file(args.first());
    if (!file.open(QIODevice::ReadOnly)) {
        err << QStringLiteral("ファイル「%1」を読めません: %2\n").arg(args.first(), file.errorString());
        err.flush();
        return 1;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        err << QStringLiteral("ファイル「%1」を読めません: %2\n").arg(args.first(), file.errorString());
        err.flush();
        return 1;
    }
    ParsedStock stock;
    QString error;
    if (!ParseStock(bytes, &stock, &error)) {
        err << QStringLiteral("ファイル「%1」はストックとして読めません: %2\n").arg(args.first(), error);
        err.flush();
        return 1;
    }
    out << QString::fromUtf8(QJsonDocument(stockJson(stock)).toJson(QJsonDocument::Indented));
    out.flush();
    return 0;
}
