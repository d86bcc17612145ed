#pragma once

#include <QString>

// The N-value method for the joints at the head and foot of one column:
// brace multipliers, their corrections, the column and load factors, the
// N values and the worked formula texts. Pure functions of the choices.
namespace JointCalc {

enum class StoreyKind { UpperOrOnly, First };

// The braces left and right of the column in one storey and direction.
// Brace: index of the brace list (0 none, 1..3 single, 4..6 double);
// mount: 0 at the column head, 1 at the foot.
struct BracePair
{
    int left = 0;
    int right = 0;
    int leftMount = 0;
    int rightMount = 0;

    bool hasBrace() const { return left != 0 || right != 0; }
};

struct Choices
{
    int p2 = 0; // upper (or only) storey column position, 0 external corner
    int p1 = 0; // first storey column position
    BracePair upperX, upperY, firstX, firstY;
};

struct NValues
{
    double x2 = 0, y2 = 0, x1 = 0, y1 = 0;
};

double BraceValue(int brace);
double BraceCorrection(int left, int right, int leftMount, int rightMount);
double ColumnFactor(int position);
double LoadFactor(int position, StoreyKind kind);
// |BraceValue(left) - BraceValue(right)|.
double BraceDifference(const BracePair &pair);
double BraceCorrection(const BracePair &pair);

NValues ComputeNValues(const Choices &choices);

QString JointSpecText(double n);
QString FixSigns(QString text);

// "N=(d+k)XB-L" with the joint letter of n appended.
QString UpperFormulaText(const BracePair &upper, int p2, double n);
// "N=(d2+k2)XB2+(d1+k1)XB1-L1" with the joint letter of n appended.
QString FirstFormulaText(const BracePair &upper, const BracePair &first, int p2, int p1, double n);

} // namespace JointCalc
