#include "output/ExportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

bool WriteExportFile(const QString &path, const QByteArray &bytes, const QString &what, QString *error)
{
    const bool existed = QFileInfo::exists(path);
    // Unbuffered: a buffered QSaveFile may commit a short file when only
    // the final flush fails (a full disk).
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && file.write(bytes) == bytes.size()
        && file.commit())
        return true;
    const QString reason = file.errorString();
    file.cancelWriting();
    if (error) {
        *error
            = u"%1を「%2」に書き出せませんでした。（%3）"_s.arg(what, QDir::toNativeSeparators(path), reason);
        if (existed)
            *error += u"\n元のファイルはそのままです。"_s;
    }
    return false;
}

QString ExportFileName(const QStringList &parts, const QString &suffix)
{
    QStringList kept;
    for (const QString &part : parts) {
        const QString p = part.simplified();
        if (!p.isEmpty())
            kept << p;
    }
    QString base = kept.join(u'_');
    if (base.isEmpty())
        base = QStringLiteral("無題");
    static const QString bad = QStringLiteral("\\/:*?\"<>|");
    for (QChar &c : base) {
        if (bad.contains(c) || c.unicode() < 0x20)
            c = u'_';
    }
    return base + u'.' + suffix;
}
