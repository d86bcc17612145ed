#include "batch/CaseExportName.h"

#include <QDir>
#include <QFileInfo>

QString CaseExportPath(const QString &folder, const QString &caseName, const QString &extension)
{
    return QDir(folder).filePath(QFileInfo(caseName).completeBaseName() + u'.' + extension);
}
