#include "timber/WallFile.h"

#include "input/Number.h"
#include "timber/BuildingDataBindings.h"
#include "timber/TimberTab.h"
#include "timber/WallBindings.h"
#include "timber/WallCaptions.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QtEndian>

#include <cmath>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

void putInt(QByteArray &out, qint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

void putDouble(QByteArray &out, double v)
{
    quint64 bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    char b[8];
    qToLittleEndian(bits, b);
    out.append(b, 8);
}

qint32 intAt(const QByteArray &in, int offset)
{
    return qFromLittleEndian<qint32>(in.constData() + offset);
}

double doubleAt(const QByteArray &in, int offset)
{
    const quint64 bits = qFromLittleEndian<quint64>(in.constData() + offset);
    double v = 0;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The file's choices and factors on the tab.
const QString kRoof = u"ComboBox24"_s;
const QString kWindZone = u"ComboBox25"_s;
const QString kQuakeFactor = u"ComboCalc2"_s;
const QString kWindFactor = u"ComboCalc3"_s;

double numberOr(const QString &text, double otherwise)
{
    double v = otherwise;
    return Number::tryDouble(text, &v) ? v : otherwise;
}

} // namespace

const QStringList &WallFile::numberFields()
{
    static const QStringList fields = [] {
        QStringList out{u"SaEdit1"_s, u"SaEdit2"_s};
        for (int n = 6; n <= 41; ++n)
            out.append(u"SaEdit%1"_s.arg(n));
        return out;
    }();
    return fields;
}

QStringList WallFile::fieldNames()
{
    return numberFields() + BuildingDataBindings::choiceFields() + BuildingDataBindings::numberFields()
        + QStringList{WallControls::storeys, kRoof, kWindZone, WallControls::method, kQuakeFactor, kWindFactor};
}

WallFile::Content WallFile::contentOf(const TimberForm &form)
{
    Content content;
    content.storey = form.index(WallControls::storeys);
    content.roof = form.index(kRoof);
    content.wind = form.index(kWindZone);
    const QStringList &fields = numberFields();
    for (int i = 0; i < kNumbers; ++i)
        content.numbers[i] = numberOr(form.text(fields.at(i)), 0.0);
    // A factor still showing an unevaluated expression is stored as 1.
    content.factor2 = numberOr(form.text(kQuakeFactor), 1.0);
    content.factor3 = numberOr(form.text(kWindFactor), 1.0);
    content.method = form.index(WallControls::method);
    for (int i = 0; i < kLwChoices; ++i)
        content.lwChoices[i] = form.index(BuildingDataBindings::choiceFields().at(i));
    for (int i = 0; i < kLwNumbers; ++i)
        content.lwNumbers[i] = numberOr(form.text(BuildingDataBindings::numberFields().at(i)), 0.0);
    return content;
}

void WallFile::show(TimberForm &form, const Content &content)
{
    form.setIndexOf(WallControls::storeys, content.storey);
    form.setIndexOf(kRoof, content.roof);
    form.setIndexOf(kWindZone, content.wind);
    const QStringList &fields = numberFields();
    for (int i = 0; i < kNumbers; ++i)
        form.setTextOf(fields.at(i), Number::format("%2.2f", content.numbers[i]));
    form.setTextOf(kQuakeFactor, Number::general(content.factor2));
    form.setTextOf(kWindFactor, Number::general(content.factor3));
    // Files without the building data open under the table, with the data
    // as a new tab has it.
    form.setIndexOf(WallControls::method, content.method);
    for (int i = 0; i < kLwChoices; ++i)
        form.setIndexOf(BuildingDataBindings::choiceFields().at(i), content.lwChoices[i]);
    for (int i = 0; i < kLwNumbers; ++i)
        form.setTextOf(BuildingDataBindings::numberFields().at(i), Number::format("%2.2f", content.lwNumbers[i]));
}

std::array<qint32, WallFile::kLwChoices> WallFile::defaultChoices()
{
    std::array<qint32, kLwChoices> out{};
    for (int i = 0; i < kLwChoices; ++i)
        out[i] = BuildingDataBindings::defaultIndex(BuildingDataBindings::choiceFields().at(i));
    return out;
}

std::array<double, WallFile::kLwNumbers> WallFile::defaultNumbers()
{
    std::array<double, kLwNumbers> out{};
    for (int i = 0; i < kLwNumbers; ++i)
        out[i] = BuildingDataBindings::defaultText(BuildingDataBindings::numberFields().at(i)).toDouble();
    return out;
}

QByteArray WallFile::encode(const Content &content)
{
    const bool tableOnly = content.method == 1 && content.lwChoices == defaultChoices()
        && content.lwNumbers == defaultNumbers();
    QByteArray out;
    out.reserve(kSize);
    putInt(out, tableOnly ? kTableMarker : WallFileMarker);
    putInt(out, content.storey);
    putInt(out, content.roof);
    putInt(out, content.wind);
    for (double v : content.numbers)
        putDouble(out, v);
    putDouble(out, content.factor2);
    putDouble(out, content.factor3);
    if (tableOnly)
        return out;
    putInt(out, content.method);
    for (qint32 v : content.lwChoices)
        putInt(out, v);
    for (double v : content.lwNumbers)
        putDouble(out, v);
    return out;
}

bool WallFile::decode(const QByteArray &bytes, Content *content, QString *error)
{
    auto refuse = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (bytes.size() < 4)
        return refuse(u"ファイルが短すぎます（%1 バイト）。"_s.arg(bytes.size()));

    // The older layout starts with the storey index itself (0 or 1); the
    // others with their marker.
    const qint32 first = intAt(bytes, 0);
    Content read;
    read.older = first == 0 || first == 1;
    if (!read.older && first != kTableMarker && first != WallFileMarker)
        return refuse(u"壁量ファイルの形式番号 %1 は、このプログラムの知らない形式です。"_s.arg(first));
    const bool hasData = first == WallFileMarker;
    const int need = read.older ? kOlderSize : (hasData ? kSize : kTableSize);
    if (bytes.size() < need)
        return refuse(
            u"ファイルが短すぎます（%1 バイト、必要なのは %2 バイト）。"_s.arg(bytes.size()).arg(need));
    // The older layout has no marker; only its exact size tells it from a
    // newer record whose marker was damaged into 0 or 1.
    if (read.older && bytes.size() > need)
        return refuse(u"壁量ファイルの形式番号 %1 は、このプログラムの知らない形式です。"_s.arg(first));

    int at = read.older ? 0 : 4;
    read.storey = intAt(bytes, at);
    read.roof = intAt(bytes, at + 4);
    read.wind = intAt(bytes, at + 8);
    at += 12;
    for (qint32 index : {read.storey, read.roof, read.wind}) {
        if (index != 0 && index != 1)
            return refuse(
                u"建物規模・地震荷重・風荷重の選択番号が 0 か 1 ではありません（%1）。"_s.arg(index));
    }
    for (int i = 0; i < kNumbers; ++i, at += 8) {
        read.numbers[i] = doubleAt(bytes, at);
        if (!std::isfinite(read.numbers[i]))
            return refuse(u"「%1」の値が数値ではありません（有限の数値が必要です）。"_s.arg(
                WallFieldCaption(numberFields().at(i))));
    }
    if (!read.older) {
        read.factor2 = doubleAt(bytes, at);
        read.factor3 = doubleAt(bytes, at + 8);
        for (const auto &[value, field] :
            {std::pair{read.factor2, kQuakeFactor}, std::pair{read.factor3, kWindFactor}}) {
            if (!std::isfinite(value))
                return refuse(u"「%1」の値が数値ではありません（有限の数値が必要です）。"_s.arg(
                    WallFieldCaption(field)));
        }
        at += 16;
    }
    if (hasData) {
        read.method = intAt(bytes, at);
        at += 4;
        if (read.method != 0 && read.method != 1)
            return refuse(u"「算定方法」の選択番号が 0 か 1 ではありません（%1）。"_s.arg(read.method));
        for (int i = 0; i < kLwChoices; ++i, at += 4) {
            read.lwChoices[i] = intAt(bytes, at);
            if (read.lwChoices[i] < 0 || read.lwChoices[i] >= BuildingDataBindings::choiceCounts().at(i))
                return refuse(u"「%1」の選択番号 %2 が範囲外です。"_s
                                  .arg(WallFieldCaption(BuildingDataBindings::choiceFields().at(i)))
                                  .arg(read.lwChoices[i]));
        }
        for (int i = 0; i < kLwNumbers; ++i, at += 8) {
            read.lwNumbers[i] = doubleAt(bytes, at);
            if (!std::isfinite(read.lwNumbers[i]))
                return refuse(u"「%1」の値が数値ではありません（有限の数値が必要です）。"_s.arg(
                    WallFieldCaption(BuildingDataBindings::numberFields().at(i))));
        }
    }
    *content = read;
    return true;
}

bool WallFile::save(const QString &path, const Content &content, QString *error)
{
    QSaveFile file(path);
    const QByteArray bytes = encode(content);
    bool ok = file.open(QIODevice::WriteOnly);
    // commit() does not look at a failed flush of the buffer (a full disk),
    // so flush first and give up before the rename.
    ok = ok && file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
    if (!ok)
        file.cancelWriting();
    ok = ok && file.commit();
    if (!ok) {
        if (error)
            *error
                = u"ファイル「%1」に保存できませんでした。\n同じ名前のファイルがあれば、それは変更されていません。"_s
                      .arg(shown(path));
        return false;
    }
    return true;
}

bool WallFile::load(const QString &path, Content *content, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = u"ファイル「%1」を開けませんでした。"_s.arg(shown(path));
        return false;
    }
    // One byte more than the longest layout tells a longer file; a huge
    // file of another kind is not read whole.
    const QByteArray bytes = file.read(kSize + 1);
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = u"ファイル「%1」を読めませんでした。"_s.arg(shown(path));
        return false;
    }
    QString why;
    if (!decode(bytes, content, &why)) {
        if (error)
            *error = u"ファイル「%1」は壁量ファイルとして読めません。\n%2"_s.arg(shown(path), why);
        return false;
    }
    return true;
}

QString WallFile::dialogFilter()
{
    return u"壁量ファイル(*sk1) (*.sk1)"_s;
}

QString WallFile::defaultSuffix()
{
    return u"sk1"_s;
}

QString WallFile::initialName()
{
    return u"無題"_s;
}
