#include "timber/JointTables.h"

#include "input/Number.h"

#include <QFile>

using namespace Qt::StringLiterals;

// Outside any namespace, as the resource system wants it.
static void initTables()
{
    Q_INIT_RESOURCE(timber_tables);
}

namespace JointTables {

namespace {

// Data lines of a shipped table split on commas; a line with another
// number of fields is dropped, and the tests see the shortfall.
QList<QStringList> readTable(const QString &path, int fields)
{
    initTables();
    QFile file(path);
    QList<QStringList> rows;
    if (!file.open(QIODevice::ReadOnly))
        return rows;
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList cells = line.split(u',');
        if (cells.size() == fields)
            rows.append(cells);
    }
    return rows;
}

} // namespace

const QList<Wall> &walls()
{
    static const QList<Wall> table = [] {
        QList<Wall> out;
        for (const QStringList &c : readTable(u":/sk1/tables/wall-specs.csv"_s, 5)) {
            if (c.at(2) != u"face"_s && c.at(2) != u"other"_s)
                continue;
            double ratio = 0;
            if (!Number::tryDouble(c.at(3), &ratio))
                continue;
            out.append({c.at(0), c.at(1), ratio, c.at(3).trimmed(), c.at(4)});
        }
        return out;
    }();
    return table;
}

const QList<Hardware> &hardware()
{
    static const QList<Hardware> table = [] {
        QList<Hardware> out;
        for (const QStringList &c : readTable(u":/sk1/tables/joint-hardware.csv"_s, 4)) {
            double n = 0, kn = 0;
            if (!Number::tryDouble(c.at(1), &n) || !Number::tryDouble(c.at(2), &kn))
                continue;
            out.append({c.at(0), n, kn, c.at(2).trimmed(), c.at(3)});
        }
        return out;
    }();
    return table;
}

const Hardware *hardwareOf(const QString &letter)
{
    for (const Hardware &h : hardware()) {
        if (h.letter == letter)
            return &h;
    }
    return nullptr;
}

} // namespace JointTables
