#pragma once

#include <QString>

// What each command of sk1check takes, as --help prints it.
namespace Sk1CheckUsage {

// Every command's usage, then the exit codes.
QString all();
// One command's usage, or empty for a command without an entry.
QString of(const QString &command);
// "sk1check 1.0".
QString version();

} // namespace Sk1CheckUsage
