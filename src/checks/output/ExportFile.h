#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Writes bytes beside the target and renames them over it, so a failed
// export leaves an existing file as it was. what names the export in the
// message ("PDF", "DXF", ...); false with a Japanese message in *error.
bool WriteExportFile(const QString &path, const QByteArray &bytes, const QString &what, QString *error);

// A file name from its parts ("山田邸", "採光", "LDK" → "山田邸_採光_LDK.pdf"):
// empty parts left out, blanks trimmed, characters no file system takes
// turned into "_".
QString ExportFileName(const QStringList &parts, const QString &suffix);
