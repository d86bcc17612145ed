#include "project/ProjectSession.h"

#include "output/SheetOutput.h"
#include "project/ProjectFile.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace {

bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    return f.commit();
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

ProjectSession::ProjectSession(const QString &folder) : m_folder(folder)
{
    reset();
}

QString ProjectSession::displayName() const
{
    return m_path.isEmpty() ? u"無題"_s : QFileInfo(m_path).fileName();
}

void ProjectSession::changed()
{
    m_modified = true;
    writeRecovery();
}

void ProjectSession::reset()
{
    m_project = Project();
    m_project.info.date = TitleDate(QDate::currentDate());
    m_path.clear();
    m_modified = false;
}

bool ProjectSession::open(const QString &path, QString *error)
{
    Project p;
    if (!ProjectFile::load(path, &p, error))
        return false;
    m_project = std::move(p);
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    addRecent(m_path);
    return true;
}

bool ProjectSession::save(const QString &path, QString *error)
{
    if (!ProjectFile::save(path, m_project, error))
        return false;
    // What was written is what later saves build on.
    m_project.source = ProjectFile::toJson(m_project);
    m_path = QFileInfo(path).absoluteFilePath();
    m_modified = false;
    addRecent(m_path);
    discardRecovery();
    return true;
}

QString ProjectSession::recoveryPath() const
{
    return QDir(m_folder).filePath(u"recovery.sk1p"_s);
}

bool ProjectSession::hasRecovery() const
{
    return QFileInfo(recoveryPath()).isFile();
}

bool ProjectSession::writeRecovery(QString *error)
{
    if (m_folder.isEmpty())
        return false;
    QDir().mkpath(m_folder);
    // The file it belongs to goes beside it, so that a restore saves there.
    const QString origin = QDir(m_folder).filePath(u"recovery.path"_s);
    if (!writeAtomically(origin, m_path.toUtf8())
        || !writeAtomically(recoveryPath(), ProjectFile::toJson(m_project))) {
        if (error)
            *error
                = u"復元用のファイル「%1」を書き込めません。"_s.arg(QDir::toNativeSeparators(recoveryPath()));
        return false;
    }
    return true;
}

bool ProjectSession::restoreRecovery(QString *error)
{
    Project p;
    if (!ProjectFile::load(recoveryPath(), &p, error))
        return false;
    const QString origin = QString::fromUtf8(readAll(QDir(m_folder).filePath(u"recovery.path"_s))).trimmed();
    // Unknown members of the original file are still in the copy.
    m_project = std::move(p);
    m_path = origin;
    m_modified = true;
    return true;
}

void ProjectSession::discardRecovery()
{
    QFile::remove(recoveryPath());
    QFile::remove(QDir(m_folder).filePath(u"recovery.path"_s));
}

QStringList ProjectSession::recentFiles() const
{
    const QString text = QString::fromUtf8(readAll(QDir(m_folder).filePath(u"recent-projects.txt"_s)));
    QStringList out = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString &s : out)
        s = s.trimmed();
    out.removeAll(QString());
    return out.mid(0, kRecentFiles);
}

void ProjectSession::addRecent(const QString &path)
{
    if (m_folder.isEmpty())
        return;
    QStringList list = recentFiles();
    list.removeAll(path);
    list.prepend(path);
    QDir().mkpath(m_folder);
    writeAtomically(QDir(m_folder).filePath(u"recent-projects.txt"_s),
        list.mid(0, kRecentFiles).join(u'\n').toUtf8() + '\n');
}
