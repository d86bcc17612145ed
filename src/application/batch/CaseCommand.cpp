#include "batch/CaseCommand.h"

#include "cases/FrameFactory.h"
#include "output/ExportFile.h"
#include "stock/SheetText.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace CaseCommand {

bool parseArgs(
    const QStringList &args, const QString &command, Options *options, QTextStream &err, bool manyInputs)
{
    struct FileOption
    {
        QString flag;
        QString *file;
        QString what;
        bool seen = false;
    };
    FileOption files[] = {{u"--stock"_s, &options->stockFile, u"ストック"_s},
        {u"--text"_s, &options->textFile, u"計算書のテキスト"_s}, {u"--pdf"_s, &options->pdfFile, u"PDF"_s},
        {u"--dxf"_s, &options->dxfFile, u"DXF"_s}};
    bool haveVersion = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        FileOption *file = nullptr;
        for (FileOption &f : files) {
            if (a == f.flag)
                file = &f;
        }
        if (file) {
            if (i + 1 >= args.size() || file->seen) {
                err << u"sk1check %1: %2 の後に%3を書き出すファイルを一つ指定してください。\n"_s.arg(
                    command, file->flag, file->what);
                return false;
            }
            *file->file = args.at(++i);
            file->seen = true;
            if (file->file->isEmpty()) {
                err << u"sk1check %1: %2 のファイル名が空です。\n"_s.arg(command, file->flag);
                return false;
            }
        } else if (a == u"--dxf-version") {
            if (i + 1 >= args.size() || haveVersion
                || !ParseDxfVersion(args.at(i + 1), &options->dxfVersion)) {
                err << u"sk1check %1: --dxf-version の後に r12 か r2000 を一つ指定してください。\n"_s.arg(
                    command);
                return false;
            }
            ++i;
            haveVersion = true;
        } else if (a.startsWith(u"--") || (!manyInputs && !options->input.isEmpty())) {
            err << u"sk1check %1: 引数「%2」は使えません。\n"_s.arg(command, a);
            return false;
        } else {
            if (options->input.isEmpty())
                options->input = a;
            options->inputs.append(a);
        }
    }
    if (options->input.isEmpty()) {
        err << u"sk1check %1: ファイルを指定してください。\n"_s.arg(command);
        return false;
    }
    if (haveVersion && options->dxfFile.isEmpty()) {
        err << u"sk1check %1: --dxf-version は --dxf と一緒に指定してください。\n"_s.arg(command);
        return false;
    }
    return true;
}

CaseRunner runner()
{
    return CaseRunner(createFrameModel, {u"opening"_s, u"timber"_s});
}

int finish(const CaseOutcome &outcome, const Options &options, const PdfMaker &pdf, QTextStream &out,
    QTextStream &err)
{
    if (!outcome.ok) {
        err << outcome.error << u'\n';
        return 1;
    }
    // A stream on a device gets the document's bytes as they are, without
    // a UTF-16 copy of what may be a large output.
    if (QIODevice *device = out.device()) {
        out.flush();
        device->write(outcome.json);
        device->write("\n", 1);
    } else {
        out << QString::fromUtf8(outcome.json) << u'\n';
        out.flush();
    }

    // A file the case names that was not written or read fails the run.
    int code = 0;
    for (const QString &failure : outcome.fileFailures) {
        err << failure << u'\n';
        code = 1;
    }
    return writeFiles(outcome, options, pdf, err) ? 1 : code;
}

int writeFiles(const CaseOutcome &outcome, const Options &options, const PdfMaker &pdf, QTextStream &err)
{
    int code = 0;
    auto write = [&](const QString &file, const QString &what,
                     const std::function<bool(QByteArray *, QString *)> &make) {
        if (file.isEmpty())
            return;
        const QString shown = QDir::toNativeSeparators(file);
        // An older file of that name is left alone rather than passed off as this run's output.
        if (!outcome.stockSent) {
            err << u"ストックが一度も送られなかったため、「%1」には書き出していません。\n"_s.arg(shown);
            code = 1;
            return;
        }
        QByteArray bytes;
        QString error;
        if (!make(&bytes, &error) || !WriteExportFile(file, bytes, what, &error)) {
            err << error << u'\n';
            code = 1;
        }
    };

    const SentSheet &sheet = outcome.lastSheet;
    write(options.stockFile, u"ストック"_s, [&](QByteArray *bytes, QString *) {
        *bytes = outcome.lastStock;
        return true;
    });
    write(options.textFile, u"計算書のテキスト"_s, [&](QByteArray *bytes, QString *) {
        *bytes = SheetPlainText(sheet.lines).toUtf8();
        return true;
    });
    write(options.pdfFile, u"PDF"_s, [&](QByteArray *bytes, QString *error) {
        if (!pdf) {
            *error = u"PDF はこのプログラムからは書き出せません。"_s;
            return false;
        }
        return pdf(LayoutSheetPages(sheet, TitleFor(sheet, QString(), QDate::currentDate())), bytes, error);
    });
    write(options.dxfFile, u"DXF"_s, [&](QByteArray *bytes, QString *error) {
        DxfOptions dxf;
        dxf.version = options.dxfVersion;
        return SheetToDxf(sheet, dxf, bytes, error);
    });
    return code;
}

} // namespace CaseCommand
