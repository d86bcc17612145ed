#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// Shift-JIS as Windows code page 932 has it, which is what drawing programs
// read from a stock or a DXF file ($DWGCODEPAGE ANSI_932). Qt converts with
// ICU on Linux; Qt on Windows has no ICU, so there the Windows code page
// converts. Characters the code page maps only by a best guess are refused.
namespace ShiftJis {

bool available();
// False, and the first character that has no code in *bad, when the text
// cannot be written whole.
bool encode(QStringView text, QByteArray *out, QString *bad = nullptr);
// False when the bytes are not code page 932 text.
bool decode(QByteArrayView bytes, QString *out);

} // namespace ShiftJis
