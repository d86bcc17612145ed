#include "batch/Sk1Check.h"
#include "output/gui/SheetPainter.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <memory>

int main(int argc, char *argv[])
{
    // Painting a PDF needs fonts, which come with a GUI application; the
    // offscreen platform needs no display.
    bool pdf = false;
    for (int i = 1; i < argc; ++i)
        pdf = pdf || qstrcmp(argv[i], "--pdf") == 0;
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
