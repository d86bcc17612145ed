#include "sheet/StockTypes.h"

#include <QtEndian>

#include <cstring>

double DrawRecord::doubleAt(int offset) const
{
    Q_ASSERT(offset >= 0 && offset + 8 <= kSize);
    quint64 raw;
    std::memcpy(&raw, bytes.data() + offset, sizeof raw);
    raw = qFromLittleEndian(raw);
    double v;
    std::memcpy(&v, &raw, sizeof v);
    return v;
}

void DrawRecord::setDoubleAt(int offset, double v)
{
    Q_ASSERT(offset >= 0 && offset + 8 <= kSize);
    quint64 raw;
    std::memcpy(&raw, &v, sizeof raw);
    raw = qToLittleEndian(raw);
    std::memcpy(bytes.data() + offset, &raw, sizeof raw);
}

qint32 DrawRecord::intAt(int offset) const
{
    Q_ASSERT(offset >= 0 && offset + 4 <= kSize);
    qint32 raw;
    std::memcpy(&raw, bytes.data() + offset, sizeof raw);
    return qFromLittleEndian(raw);
}

void DrawRecord::setIntAt(int offset, qint32 v)
{
    Q_ASSERT(offset >= 0 && offset + 4 <= kSize);
    const qint32 raw = qToLittleEndian(v);
    std::memcpy(bytes.data() + offset, &raw, sizeof raw);
}
