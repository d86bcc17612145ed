#include "batch/CaseExportName.h"

#include "output/ExportFile.h"
#include "sheet/SentSheet.h"

#include <QDir>
#include <QFileInfo>

QString CaseExportPath(const QString &folder, const QString &caseName, const SentSheet &sheet, const QString &extension)
{
    return QDir(folder).filePath(
        ExportFileName({QFileInfo(caseName).completeBaseName(), sheet.check, sheet.subject}, extension));
}
