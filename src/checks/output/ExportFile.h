#pragma once

#include <QByteArray>
#include <QString>

// Writes bytes beside the target and renames them over it, so a failed
// export leaves an existing file as it was. what names the export in the
// message ("PDF", "DXF", ...); false with a Japanese message in *error.
bool WriteExportFile(const QString &path, const QByteArray &bytes, const QString &what, QString *error);
