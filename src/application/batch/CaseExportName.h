#pragma once

#include <QString>

struct SentSheet;

// Where one case's export goes when several cases share a folder: named as
// the window names an export (check, then room or column symbol), after the
// case file's name without its extension or a stream's line number, which
// keeps two cases of the same room apart: "d_採光_LDK.pdf", "3_排煙.pdf".
QString CaseExportPath(const QString &folder, const QString &caseName, const SentSheet &sheet, const QString &extension);
