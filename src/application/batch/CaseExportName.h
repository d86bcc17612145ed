#pragma once

#include <QString>

// Where one case's export goes when several cases share a folder: the case
// file's name without its extension, or a stream's line number, then the
// export's extension ("pdf", "dxf", "txt", "stk").
QString CaseExportPath(const QString &folder, const QString &caseName, const QString &extension);
