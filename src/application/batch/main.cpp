#include "batch/Sk1Check.h"
#include "output/gui/SheetPainter.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <memory>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>

namespace {

// The messages are written as UTF-8; a Japanese console shows code page 932
// unless told otherwise, and is given back its own page at the end.
class ConsoleUtf8
{
public:
    ConsoleUtf8() : m_old(GetConsoleOutputCP())
    {
        if (m_old != 0)
            SetConsoleOutputCP(CP_UTF8);
    }
    ~ConsoleUtf8()
    {
        if (m_old != 0)
            SetConsoleOutputCP(m_old);
    }

private:
    UINT m_old;
};

// The offscreen platform looks for fonts in Qt's own folder; on Windows
// they are in the system's.
void useSystemFonts()
{
    if (qEnvironmentVariableIsSet("QT_QPA_FONTDIR"))
        return;
    wchar_t folder[MAX_PATH];
    const UINT n = GetWindowsDirectoryW(folder, MAX_PATH);
    if (n > 0 && n < MAX_PATH)
        qputenv("QT_QPA_FONTDIR", QDir::fromNativeSeparators(QString::fromWCharArray(folder, int(n)) + QStringLiteral("\\Fonts")).toUtf8());
}

} // namespace
#endif

int main(int argc, char *argv[])
{
#ifdef Q_OS_WIN
    const ConsoleUtf8 console;
    useSystemFonts();
#endif
    // Painting a PDF needs fonts, which come with a GUI application; the
    // offscreen platform needs no display.
    bool pdf = false;
    for (int i = 1; i < argc; ++i)
        pdf = pdf || qstrcmp(argv[i], "--pdf") == 0;
#ifndef Q_OS_WIN
    // Without a runtime folder Qt warns on standard error about a matter of
    // the session, not of the user's files; a private one lasts the run.
    std::unique_ptr<QTemporaryDir> runtime;
    if (pdf && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtime = std::make_unique<QTemporaryDir>();
        if (runtime->isValid())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime->path()));
    }
#endif
    std::unique_ptr<QCoreApplication> app;
    if (pdf) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QTextStream out(stdout);
    QTextStream err(stderr);
    out.setEncoding(QStringConverter::Utf8);
    err.setEncoding(QStringConverter::Utf8);
    const int code = Sk1CheckMain(
        QCoreApplication::arguments().mid(1), out, err, pdf ? PdfMaker(SheetPagesToPdf) : PdfMaker());
    out.flush();
    err.flush();
    return code;
}
