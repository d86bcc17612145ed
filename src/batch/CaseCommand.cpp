#include "batch/CaseCommand.h"

#include "app/FrameFactory.h"

#include <QDir>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace CaseCommand {

bool parseArgs(
    const QStringList &args, const QString &command, QString *input, QString *stockFile, QTextStream &err)
{
    bool haveStock = false;
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args.at(i);
        if (a == u"--stock") {
            if (i + 1 >= args.size() || haveStock) {
                err << u"sk1check %1: --stock の後にストックを書き出すファイルを一つ指定してください。\n"_s
                           .arg(command);
                return false;
            }
            *stockFile = args.at(++i);
            haveStock = true;
        } else if (a.startsWith(u"--") || !input->isEmpty()) {
            err << u"sk1check %1: 引数「%2」は使えません。\n"_s.arg(command, a);
            return false;
        } else {
            *input = a;
        }
    }
    if (input->isEmpty()) {
        err << u"sk1check %1: ファイルを指定してください。\n"_s.arg(command);
        return false;
    }
    if (haveStock && stockFile->isEmpty()) {
        err << u"sk1check %1: --stock のファイル名が空です。\n"_s.arg(command);
        return false;
    }
    return true;
}

CaseRunner runner()
{
    return CaseRunner(createFrameModel, {u"opening"_s, u"timber"_s});
}

int finish(const CaseOutcome &outcome, const QString &stockFile, QTextStream &out, QTextStream &err)
{
    if (!outcome.ok) {
        err << outcome.error << u'\n';
        return 1;
    }
    out << QString::fromUtf8(outcome.json) << u'\n';
    out.flush();
    if (stockFile.isEmpty())
        return 0;
    const QString shown = QDir::toNativeSeparators(stockFile);
    // An older file of that name is left alone rather than passed off as this run's stock.
    if (!outcome.stockSent) {
        err << u"ストックが一度も送られなかったため、「%1」には書き出していません。\n"_s.arg(shown);
        return 1;
    }
    QSaveFile file(stockFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)
        || file.write(outcome.lastStock) != outcome.lastStock.size() || !file.commit()) {
        err << u"ストックを「%1」に書き出せませんでした。（%2）\n"_s.arg(shown, file.errorString());
        file.cancelWriting();
        return 1;
    }
    return 0;
}

} // namespace CaseCommand
