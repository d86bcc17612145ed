#include "batch/Usage.h"

using namespace Qt::StringLiterals;

namespace Sk1CheckUsage {

namespace {

struct Entry
{
    const char16_t *command;
    const char16_t *text; // the synopsis lines, then what it does
};

// A command added to the tool gets its entry here.
const Entry kCommands[] = {
    {u"eval", u"  sk1check eval [--combo] TEXT | --file FILE | -\n"
              u"      面積の計算式の値を表示します（--combo は出力設定のｽｹ-ﾙ欄の読み方）。\n"},
    {u"dump", u"  sk1check dump FILE\n"
              u"      ストックのファイルを読める形で表示します。\n"},
    {u"run", u"  sk1check run CASE.json [--stock FILE] [出力]\n"
             u"  sk1check run CASE.json... | - [--stock DIR] [出力 DIR]\n"
             u"      ケースファイルの手順を画面と同じ計算で実行し、結果を JSON で表示します。\n"
             u"      複数のファイル、又は - （標準入力の JSON Lines）では 1 ケース 1 行で表示し、\n"
             u"      出力はフォルダにケースごとのファイルを書きます。\n"},
    {u"wall", u"  sk1check wall FILE.sk1 [--stock FILE] [出力]\n"
              u"      壁量のファイルを開いて「計算･ｽﾄｯｸ」を押した結果を表示します。\n"},
    {u"lw", u"  sk1check lw FILE.json\n"
            u"      建物の重量から必要壁量（Lw）を求めます。\n"},
    {u"column", u"  sk1check column FILE.json\n"
                u"      建物の重量、材料、断面と柱から柱の小径を検討します（令43条）。\n"},
    {u"project", u"  sk1check project FILE.sk1p [--strict] [--pdf FILE]\n"
                 u"  sk1check project --new FILE.sk1p --from CASE.json... [--name 物件名] [--strict] [--pdf FILE]\n"
                 u"      プロジェクトの全行を計算し直して表示します（--new はケースから作ります）。\n"},
    {u"controls", u"  sk1check controls opening|timber [--text]\n"
                  u"      ケースで設定・押下できるコントロールの一覧（名前、見出し、種類、項目、初期値）を\n"
                  u"      JSON で、--text では表で表示します。\n"},
};

const QString kOutput = u"出力: [--text FILE] [--pdf FILE] [--dxf FILE [--dxf-version r12|r2000]]\n"_s;

} // namespace

QString all()
{
    QString text = u"使い方:\n"_s;
    for (const Entry &e : kCommands)
        text += QString::fromUtf16(e.text);
    text += u"  sk1check COMMAND --help   そのコマンドの使い方\n"
            u"  sk1check --version        版数\n"_s;
    text += kOutput;
    text += u"終了コード: 0 正常、1 計算・ファイル・入力の誤り（標準エラーに理由）、2 コマンドの使い方の誤り、\n"
            u"          3 project --strict で NG 又は計算不可がある\n"_s;
    return text;
}

QString of(const QString &command)
{
    for (const Entry &e : kCommands) {
        if (command == QStringView(e.command)) {
            QString text = u"使い方:\n"_s + QString::fromUtf16(e.text);
            if (command == u"run" || command == u"wall")
                text += kOutput;
            return text;
        }
    }
    return QString();
}

QString version()
{
    return QStringLiteral("sk1check " SK1_VERSION);
}

} // namespace Sk1CheckUsage
