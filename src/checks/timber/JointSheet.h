#pragma once

#include "timber/JointCalc.h"

#include <QList>
#include <QString>

// The rows of the column-joint result sheet. Row 0 is the header; the
// others follow it downwards without gaps, whichever rows are left out.
namespace JointSheet {

enum class Output { AllResults = 0, AdoptedOnly = 1 };

struct Input
{
    QString symbol;
    bool twoStoreys = true;
    Output output = Output::AllResults;
    JointCalc::NValues n;
    // Worked formula texts; empty where that storey and direction has none.
    QString textX2, textY2, textX1, textY1;
};

struct Row
{
    int m = 0; // 0 for the header, then 1, 2, ...
    QString label; // at x = a
    QString text; // at x = a + ValueColumn; empty for an adoption row
};

constexpr double ValueColumn = 15.0;

QList<Row> Rows(const Input &in);

} // namespace JointSheet
