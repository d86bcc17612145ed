#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

// A failed property stops the run like a crash, so libFuzzer keeps the input.
#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond)) {                                                                                       \
            std::fprintf(stderr, "property failed: %s (%s:%d)\n", #cond, __FILE__, __LINE__);                \
            std::abort();                                                                                    \
        }                                                                                                    \
    } while (0)

using namespace Qt::StringLiterals;

namespace fuzz {

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// One application object and one scratch folder for the whole run.
inline void initQt()
{
    static int argc = 1;
    static char name[] = "sk1fuzz";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// In memory where the system has it: saves flush to disk, thousands a second.
inline const QString &scratch()
{
    static QTemporaryDir dir(QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm/sk1fuzz-XXXXXX"_s
                                                                    : QDir::tempPath() + u"/sk1fuzz-XXXXXX"_s);
    static const QString path = dir.path();
    return path;
}

} // namespace fuzz
