#include "sheet/ClipboardPort.h"

QString stockFormatName(int stockNo)
{
    switch (stockNo) {
    case 1:
        return QStringLiteral("Kestock01");
    case 2:
        return QStringLiteral("Kestock02");
    default:
        return QStringLiteral("Kestock00");
    }
}
