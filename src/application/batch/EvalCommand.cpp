#include "batch/Sk1Check.h"

#include "input/CalcError.h"
#include "input/Formula.h"
#include "input/Number.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// Far beyond any formula a person writes; /dev/zero is not read for ever.
constexpr qint64 kMaxFormulaBytes = 16 << 20;

// The formula in a file or on standard input: UTF-8 with or without a BOM;
// one final line end belongs to the file, not to the formula.
bool readFormula(QIODevice &device, const QString &shown, QString *text, QTextStream &err)
{
    QByteArray bytes;
    while (bytes.size() <= kMaxFormulaBytes) {
        const QByteArray chunk = device.read(kMaxFormulaBytes + 1 - bytes.size());
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    const auto *file = qobject_cast<QFileDevice *>(&device);
    if (file && file->error() != QFileDevice::NoError) {
        err << u"sk1check eval: %1を読み込めません（%2）。\n"_s.arg(shown, file->errorString());
        return false;
    }
    if (bytes.size() > kMaxFormulaBytes) {
        err << u"sk1check eval: %1の式が長すぎます（%2 バイトまで）。\n"_s.arg(shown).arg(kMaxFormulaBytes);
        return false;
    }
    QByteArrayView body(bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    if (body.endsWith('\n'))
        body.chop(1);
    if (body.endsWith('\r'))
        body.chop(1);
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    *text = decoder(body);
    if (decoder.hasError()) {
        err << u"sk1check eval: %1は UTF-8 のテキストではありません。\n"_s.arg(shown);
        return false;
    }
    return true;
}

} // namespace

// sk1check eval [--combo] [--] TEXT | --file FILE | -
int Sk1CheckEval(const QStringList &args, QTextStream &out, QTextStream &err, QIODevice *in)
{
    QStringList rest = args;
    bool combo = false;
    if (!rest.isEmpty() && rest.first() == u"--combo") {
        combo = true;
        rest.removeFirst();
    }
    QString file;
    bool fromInput = false;
    if (rest.size() == 2 && rest.first() == u"--file" && !rest.last().isEmpty()) {
        file = rest.last();
        rest.clear();
    } else if (rest.size() == 1 && rest.first() == u"-") {
        fromInput = true;
        rest.clear();
    } else if (!rest.isEmpty() && rest.first() == u"--") {
        // "--" lets a text start with "--" or be "-".
        rest.removeFirst();
        if (rest.size() != 1)
            rest.clear();
    } else if (rest.size() != 1 || rest.first() == u"--file") {
        rest.clear();
    }
    if (rest.isEmpty() && file.isEmpty() && !fromInput) {
        err << u"使い方: sk1check eval [--combo] TEXT | --file FILE | -\n"_s;
        err.flush();
        return 2;
    }

    QString text;
    if (!file.isEmpty()) {
        const QString shown = u"ファイル「%1」"_s.arg(QDir::toNativeSeparators(file));
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            err << u"sk1check eval: %1を開けません（%2）。\n"_s.arg(shown, f.errorString());
            err.flush();
            return 1;
        }
        if (!readFormula(f, shown, &text, err)) {
            err.flush();
            return 1;
        }
    } else if (fromInput) {
        QFile standardInput;
        QIODevice *device = in;
        if (!device) {
            if (!standardInput.open(stdin, QIODevice::ReadOnly)) {
                err << u"sk1check eval: 標準入力を開けません。\n"_s;
                err.flush();
                return 1;
            }
            device = &standardInput;
        }
        if (!readFormula(*device, u"標準入力"_s, &text, err)) {
            err.flush();
            return 1;
        }
    } else {
        text = rest.first();
    }

    try {
        const double value = combo ? CalcText(text) : EvalFormula(text);
        out << Number::roundTrip(value) << u'\n';
        out.flush();
        return 0;
    } catch (const CalcError &e) {
        err << e.message() << u'\n';
        err.flush();
        return 1;
    }
}
