#pragma once

// Helpers of the opening-checks tests: sheet lines as readable text, and
// stock bytes written out by hand, field by field, to compare with.

#include "form/FormModel.h"
#include "form/Settings.h"
#include "opening/OpeningFrameModel.h"
#include "sheet/ClipboardPort.h"

#include <QByteArray>
#include <QStringList>
#include <QList>
#include <QString>
#include <QTest>
#include <QtEndian>

#include <cstring>

// A started opening-checks frame with the default settings and its own clipboard.
struct OpeningFixture
{
    AppState app;
    MemoryClipboard clip;
    OpeningFrameModel model{app, clip};
    OpeningFixture() { model.start(); }

    void set(const QString &name, const QString &text) { QVERIFY(model.setText(name, text).error.isEmpty()); }
    void choose(const QString &name, int index) { QVERIFY(model.setIndex(name, index).error.isEmpty()); }
    QString label(const QString &name) const { return model.control(name).text; }
    // The labels' texts in one line, joined by "|".
    QString labels(const QStringList &names) const
    {
        QStringList texts;
        for (const QString &name : names)
            texts << label(name);
        return texts.join(u'|');
    }
    QByteArray clipboard() const
    {
        QByteArray bytes;
        clip.data(QStringLiteral("Kestock00"), &bytes);
        return bytes;
    }
};

namespace expected {

// "text@x,y", the numbers in their shortest exact form.
inline QString describe(const QString &text, double x, double y)
{
    return text + u'@' + QString::number(x, 'g', 17) + u',' + QString::number(y, 'g', 17);
}

inline QStringList describe(const QList<SheetLine> &lines)
{
    QStringList out;
    for (const SheetLine &l : lines)
        out << describe(l.text, l.x, l.y);
    return out;
}

struct Line
{
    QString text;
    double x;
    double y;
};

inline void putInt(QByteArray &b, qint32 v)
{
    char raw[4];
    qToLittleEndian(v, raw);
    b.append(raw, 4);
}

inline void putWord(QByteArray &b, quint16 v)
{
    char raw[2];
    qToLittleEndian(v, raw);
    b.append(raw, 2);
}

inline void putDouble(QByteArray &b, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, 8);
    char raw[8];
    qToLittleEndian(bits, raw);
    b.append(raw, 8);
}

inline void putText(QByteArray &b, const QString &s)
{
    putInt(b, qint32((s.size() + 1) * 2));
    for (QChar ch : s)
        putWord(b, ch.unicode());
    putWord(b, 0);
}

// The reverse of describe(), for building expected stocks from a table.
inline QList<Line> parse(const QStringList &rows)
{
    QList<Line> out;
    for (const QString &row : rows) {
        const qsizetype at = row.lastIndexOf(u'@');
        const QStringList xy = row.mid(at + 1).split(u',');
        out.append(Line{row.left(at), xy.at(0).toDouble(), xy.at(1).toDouble()});
    }
    return out;
}

// A sheet of the opening-checks frame: scale in all 16 slots, styles 0..11
// with the given width (also the height) and gap, text style number on
// every record, layer 0.
inline QByteArray sheet(const QList<Line> &lines, double scale, int width, int gap, quint8 style)
{
    QByteArray b;
    if (!lines.isEmpty()) {
        putInt(b, qint32(lines.size()));
        putDouble(b, 0.0); // angle
        putDouble(b, 1.0); // magnifications
        putDouble(b, 1.0);
        for (int i = 0; i < 16; ++i)
            putDouble(b, scale);
        for (int i = 0; i < 61; ++i) {
            const bool set = i < 12;
            putInt(b, set ? 0xFFFFFF : 0); // col
            putInt(b, 0); // printColor
            putInt(b, 0); // printBackColor
            putWord(b, set ? quint16(width) : 0);
            putWord(b, set ? quint16(width) : 0);
            putWord(b, set ? quint16(qint16(gap)) : 0);
            putWord(b, set ? 1 : 0); // boldness
            putWord(b, 0); // italic
            putText(b, QString());
            putText(b, QString());
        }
        for (int i = 0; i < lines.size(); ++i) {
            QByteArray rec(104, '\0');
            rec[0] = 2; // Text
            rec[2] = char(style);
            QByteArray at;
            putDouble(at, lines[i].x);
            putDouble(at, lines[i].y);
            putDouble(at, lines[i].x);
            putDouble(at, lines[i].y);
            rec.replace(16, 32, at);
            QByteArray s;
            putInt(s, qint32(i));
            rec.replace(84, 4, s);
            rec[92] = char(style);
            b.append(rec);
        }
    }
    putInt(b, qint32(lines.size()));
    for (const Line &l : lines)
        putText(b, l.text);
    return b;
}

} // namespace expected
