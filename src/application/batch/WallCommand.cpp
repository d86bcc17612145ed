#include "batch/Sk1Check.h"

#include "form/JsonText.h"
#include "batch/CaseCommand.h"
#include "timber/WallBindings.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

using namespace Qt::StringLiterals;

namespace {

Json press(const QString &button, const QString &file = QString())
{
    Json step = Json::object();
    JsonText::append(step, u"press"_s, JsonText::fromText(button));
    if (!file.isEmpty())
        JsonText::append(step, u"file"_s, JsonText::fromText(file));
    return step;
}

QByteArray timberCase(const QList<Json> &steps)
{
    Json list = Json::array();
    for (const Json &s : steps)
        list.push_back(s);
    Json c = Json::object();
    JsonText::append(c, u"frame"_s, JsonText::fromText(u"timber"_s));
    JsonText::append(c, u"steps"_s, std::move(list));
    QByteArray text;
    JsonText::write(text, c);
    return text;
}

} // namespace

// sk1check wall FILE.sk1 [--stock FILE] [--text/--pdf/--dxf FILE ...]: the timber frame as a person uses
// it - open the wall file ("ﾌｧｲﾙを開く"), then "計算･ｽﾄｯｸ".
int Sk1CheckWall(const QStringList &args, QTextStream &out, QTextStream &err, const PdfMaker &pdf)
{
    CaseCommand::Options options;
    if (!CaseCommand::parseArgs(args, u"wall"_s, &options, err))
        return 2;
    const QString &wallPath = options.input;
    const QFileInfo info(wallPath);
    if (!info.isFile()) {
        err << u"壁量ファイル「%1」がありません。\n"_s.arg(QDir::toNativeSeparators(wallPath));
        return 1;
    }
    const QString file = info.absoluteFilePath();
    const CaseRunner runner = CaseCommand::runner();

    // A file the frame refuses leaves the tab as it was; calculating that
    // would pass off an empty tab as the file's result.
    const CaseOutcome opened = runner.run(timberCase({press(WallControls::openFile, file)}), QString());
    if (opened.ok) {
        const QJsonObject first
            = QJsonDocument::fromJson(opened.json).object().value(u"results"_s).toArray().at(0).toObject();
        const QString problem = first.value(u"error"_s).isString() ? first.value(u"error"_s).toString()
                                                                   : first.value(u"message"_s).toString();
        if (!problem.isEmpty()) {
            out << QString::fromUtf8(opened.json) << u'\n';
            err << u"壁量ファイル「%1」を開けませんでした：%2\n"_s.arg(
                QDir::toNativeSeparators(wallPath), problem);
            return 1;
        }
    }
    const CaseOutcome outcome
        = runner.run(timberCase({press(WallControls::openFile, file), press(WallControls::calculate)}), QString());
    return CaseCommand::finish(outcome, options, pdf, out, err);
}
