#pragma once

#include "sheet/SentSheet.h"

#include <QByteArray>
#include <QString>

enum class DxfVersion { R12, R2000 };

struct DxfOptions
{
    DxfVersion version = DxfVersion::R12; // AC1009, or AC1015
    // false: millimetres of the real building (paper position × scale);
    // true: paper millimetres (1:1).
    bool paperSize = false;
};

// The sheet as a DXF drawing for Japanese CAD programs: $DWGCODEPAGE
// ANSI_932, texts in Shift-JIS, one TEXT entity per line on the layer
// "SK1", at the line's position, with the style's character height and its
// width as the width factor. A text Shift-JIS cannot hold is refused with a
// message naming it, rather than written with "?" in it.
bool SheetToDxf(const SentSheet &sheet, const DxfOptions &options, QByteArray *out, QString *error);

// "r12" / "r2000" (any case); false for anything else.
bool ParseDxfVersion(const QString &text, DxfVersion *version);
