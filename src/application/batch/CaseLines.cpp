#include "batch/CaseLines.h"

#include "batch/CaseExportName.h"
#include "form/JsonText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// One case of the run: what the "case" member holds and how messages name it.
struct CaseName
{
    QString file; // the file name as given, or empty for a line of the stream
    int line = 0;

    QString shown() const { return file.isEmpty() ? u"%1 行目"_s.arg(line) : u"「%1」"_s.arg(file); }
    QString exportName() const { return file.isEmpty() ? QString::number(line) : file; }
    void writeTo(QByteArray &out) const
    {
        out += "{\"case\":";
        if (file.isEmpty())
            out += QByteArray::number(line);
        else
            JsonText::writeString(out, file.toUtf8());
    }
};

// Writes whole lines and flushes each, so that a reader sees a case as soon
// as it is done and never half of one. false once the reader has gone.
class LineWriter
{
public:
    explicit LineWriter(QTextStream &out) : m_out(out) { }

    bool write(const QByteArray &line)
    {
        errno = 0;
        if (QIODevice *device = m_out.device()) {
            m_out.flush();
            if (device->write(line) != line.size())
                return false;
            auto *file = qobject_cast<QFileDevice *>(device);
            return !file || file->flush();
        }
        m_out << QString::fromUtf8(line);
        m_out.flush();
        return m_out.status() == QTextStream::Ok;
    }

private:
    QTextStream &m_out;
};

struct ExportOption
{
    QString CaseCommand::Options::*file;
    const char *flag;
    QString extension;
};

const ExportOption kExports[] = {{&CaseCommand::Options::stockFile, "--stock", u"stk"_s},
    {&CaseCommand::Options::textFile, "--text", u"txt"_s}, {&CaseCommand::Options::pdfFile, "--pdf", u"pdf"_s},
    {&CaseCommand::Options::dxfFile, "--dxf", u"dxf"_s}};

// Several cases cannot share one export file: each option names a folder,
// and no two case files may give the same name in it.
bool checkExports(const CaseCommand::Options &options, bool stream, QTextStream &err)
{
    bool any = false;
    for (const ExportOption &e : kExports) {
        const QString &folder = options.*e.file;
        if (folder.isEmpty())
            continue;
        any = true;
        if (!QFileInfo(folder).isDir()) {
            err << u"sk1check run: %1では %2 に書き出し先のフォルダーを指定してください（「%3」はフォルダーではありません）。\n"_s
                       .arg(stream ? u"標準入力のケース"_s : u"複数のケース"_s, QLatin1StringView(e.flag),
                           QDir::toNativeSeparators(folder));
            return false;
        }
    }
    if (!any || stream)
        return true;
    QHash<QString, QString> byName;
    for (const QString &file : options.inputs) {
        const QString name = QFileInfo(file).completeBaseName().toCaseFolded();
        const auto seen = byName.constFind(name);
        if (seen != byName.constEnd()) {
            err << u"sk1check run: ケースファイル「%1」と「%2」の書き出しファイルが同じ名前になります。\n"_s.arg(
                QDir::toNativeSeparators(*seen), QDir::toNativeSeparators(file));
            return false;
        }
        byName.insert(name, file);
    }
    return true;
}

class CaseLineRun
{
public:
    CaseLineRun(const CaseCommand::Options &options, const PdfMaker &pdf, QTextStream &out, QTextStream &err)
        : m_options(options), m_pdf(pdf), m_writer(out), m_err(err)
    {
        m_runner.setLayout(CaseRunner::Layout::OneLine);
    }

    // false once the output cannot be written.
    bool runFile(const QString &file) { return finish({file, 0}, m_runner.runFile(file)); }
    bool runLine(int line, const QByteArray &text)
    {
        return finish({QString(), line}, m_runner.run(text, QDir::currentPath()));
    }
    bool failed() const { return m_failed; }
    void fail(const QString &message)
    {
        m_err << message << u'\n';
        m_err.flush();
        m_failed = true;
    }

private:
    // A reader that left (a broken pipe) is no error to report; a full disk is.
    bool write(const QByteArray &line)
    {
        if (m_writer.write(line))
            return true;
        if (errno != 0 && errno != EPIPE)
            fail(u"標準出力に書き出せませんでした（%1）。"_s.arg(QString::fromLocal8Bit(std::strerror(errno))));
        return false;
    }

    bool finish(const CaseName &name, const CaseOutcome &outcome)
    {
        QByteArray line;
        name.writeTo(line);
        if (!outcome.ok) {
            m_failed = true;
            line += ",\"error\":";
            JsonText::writeString(line, outcome.error.toUtf8());
            line += "}\n";
            return write(line);
        }
        // The document is an object: its members follow "case".
        line.reserve(line.size() + outcome.json.size() + 1);
        if (outcome.json.size() > 2)
            line += ',';
        line.append(QByteArrayView(outcome.json).sliced(1));
        line += '\n';
        if (!write(line))
            return false;

        QString messages;
        QTextStream stream(&messages);
        for (const QString &failure : outcome.fileFailures)
            stream << failure << u'\n';
        bool wrote = outcome.fileFailures.isEmpty();
        if (m_exporting) {
            CaseCommand::Options files = m_options;
            for (const ExportOption &e : kExports) {
                QString &file = files.*e.file;
                if (!file.isEmpty())
                    file = CaseExportPath(file, name.exportName(), outcome.lastSheet, e.extension);
            }
            wrote = CaseCommand::writeFiles(outcome, files, m_pdf, stream) == 0 && wrote;
        }
        stream.flush();
        for (const QString &message : messages.split(u'\n', Qt::SkipEmptyParts))
            m_err << name.shown() << u"："_s << message << u'\n';
        m_err.flush();
        m_failed = m_failed || !wrote;
        return true;
    }

    CaseCommand::Options m_options;
    const PdfMaker &m_pdf;
    CaseRunner m_runner = CaseCommand::runner();
    LineWriter m_writer;
    QTextStream &m_err;
    bool m_exporting = !m_options.stockFile.isEmpty() || !m_options.textFile.isEmpty()
        || !m_options.pdfFile.isEmpty() || !m_options.dxfFile.isEmpty();
    bool m_failed = false;
};

bool blank(const QByteArray &line)
{
    for (char c : line) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            return false;
    }
    return true;
}

} // namespace

int RunCaseLines(
    const CaseCommand::Options &options, const PdfMaker &pdf, QTextStream &out, QTextStream &err, QIODevice *in)
{
    const bool stream = options.inputs.contains(u"-"_s);
    if (stream && options.inputs.size() > 1) {
        err << u"sk1check run: 「-」（標準入力）はケースファイルと一緒には指定できません。\n"_s;
        return 2;
    }
    if (!checkExports(options, stream, err))
        return 2;
#ifdef SIGPIPE
    // A reader that stops early (| head) ends the run through a failed
    // write, not a signal that would kill it mid-export.
    std::signal(SIGPIPE, SIG_IGN);
#endif

    CaseLineRun run(options, pdf, out, err);
    if (!stream) {
        for (const QString &file : options.inputs) {
            if (!run.runFile(file))
                return 1;
        }
        return run.failed() ? 1 : 0;
    }

    QFile standardInput;
    if (!in) {
        if (!standardInput.open(stdin, QIODevice::ReadOnly)) {
            run.fail(u"標準入力を読み込めません。"_s);
            return 1;
        }
        in = &standardInput;
    }
    int number = 0;
    for (;;) {
        // readLine gives at least the line end for every line but the end.
        const QByteArray line = in->readLine();
        if (line.isEmpty())
            break;
        ++number;
        if (blank(line))
            continue;
        // Without its line end, a message's column counts within the line.
        if (!run.runLine(number, line.endsWith("\r\n") ? line.chopped(2) : line.chopped(line.endsWith('\n'))))
            return 1;
    }
    const auto *file = qobject_cast<const QFileDevice *>(in);
    if (file && file->error() != QFileDevice::NoError)
        run.fail(u"標準入力を %1 行目の後で読み込めませんでした。"_s.arg(number));
    return run.failed() ? 1 : 0;
}
