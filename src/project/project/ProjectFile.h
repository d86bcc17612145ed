#pragma once

#include "project/Project.h"

#include <QByteArray>
#include <QString>

// The project file (.sk1p): UTF-8 JSON
//   {"format": "sk1-project", "version": 1,
//    "project": {"name", "address", "designer", "date"},
//    "output": {"opening": {...}, "timber": {...}},
//    "schedules": {"daylight": [ROW…], "ventilation": […], "smoke": […], "joint": […]},
//    "wall": ROW or null}
//   ROW: {"inputs": {CONTROL: text or item index, …},
//         "results": {CONTROL: text, …}, "verdict": "OK"/"NG"/null, "error": text or null}
// Members this version does not know are kept when the project is saved
// again: at the top, in "project", "output" and in every row.
namespace ProjectFile {

inline constexpr const char *kFormat = "sk1-project";
inline constexpr int kVersion = 1;

QByteArray toJson(const Project &project);
// false, with a Japanese reason in *error and *project untouched, for
// anything that is not a project file of this or an older version.
bool fromJson(const QByteArray &bytes, Project *project, QString *error);

// Written to a new file that replaces the old one only when complete.
bool save(const QString &path, const Project &project, QString *error);
bool load(const QString &path, Project *project, QString *error);

QString dialogFilter();
QString defaultSuffix();

} // namespace ProjectFile
