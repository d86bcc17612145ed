#pragma once

#include "project/Project.h"

#include <QString>
#include <QStringList>

// The project the window has open: its file, whether it has unsaved
// changes, the recovery copy kept while it has, and the recently used
// files. The recovery copy and the list live in a folder of their own (the
// settings file's), so a crash leaves the copy behind for the next start.
class ProjectSession
{
public:
    explicit ProjectSession(const QString &folder);

    Project &project() { return m_project; }
    const Project &project() const { return m_project; }
    QString path() const { return m_path; }
    bool modified() const { return m_modified; }
    // The file's name, "無題" for a project never saved.
    QString displayName() const;

    // A change to the project: marks it unsaved and refreshes the recovery copy.
    void changed();
    // A new, empty project dated today.
    void reset();
    // On failure the open project stays as it was.
    bool open(const QString &path, QString *error);
    bool save(const QString &path, QString *error);

    QString recoveryPath() const;
    bool hasRecovery() const;
    // Writes the project as it stands to the recovery copy.
    bool writeRecovery(QString *error = nullptr);
    // The copy becomes the open project, unsaved, under the file it came from.
    bool restoreRecovery(QString *error);
    void discardRecovery();

    QStringList recentFiles() const;
    static constexpr int kRecentFiles = 8;

private:
    void addRecent(const QString &path);

    QString m_folder;
    Project m_project;
    QString m_path;
    bool m_modified = false;
};
