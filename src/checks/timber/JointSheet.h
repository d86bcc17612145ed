#pragma once

#include "timber/JointCalc.h"

#include <QList>
#include <QString>

// The rows of the column-joint result sheet. Row 0 is the header; the
// others follow it downwards without gaps, whichever rows are left out.
namespace JointSheet {

enum class Output { AllResults, AdoptedOnly };

// What the sheet shows besides the calculation.
struct Options
{
    QString symbol; // the column's symbol ("符号")
    Output output = Output::AllResults;
};

struct Row
{
    int m = 0; // 0 for the header, then 1, 2, ...
    QString label; // at x = a
    QString text; // at x = a + valueColumn; empty for an adoption row
};

constexpr double valueColumn = 15.0;

QList<Row> rows(const Options &options, const JointCalc::Input &input, const JointCalc::Result &result);

// "45X90ｼﾝｸﾞﾙ 柱頭部 2.0 + 構造用合板… 2.5 = 4.5": what one side of the
// column is made of and its multiplier; "壁なし 0.0" for none.
QString sideText(const JointCalc::BracePair &pair, bool left);
// "1階 横架材上端間 3.30m > 3.2m: ×3.30/2.7" for each tall storey.
QStringList tallStoreyTexts(const JointCalc::Input &input);

} // namespace JointSheet
