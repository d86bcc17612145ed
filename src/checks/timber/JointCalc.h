#pragma once

#include <QString>

// The N-value method for the joints at the head and foot of one column:
// brace multipliers, their corrections, the column and load factors, the
// N values and the worked formula texts. Pure functions of the input.
namespace JointCalc {

// A brace beside the column, in the order of the tab's brace lists.
enum class Brace { None, Single15, Single30, Single45, Double15, Double30, Double45 };
// Where a single brace meets the column: its head or its foot.
enum class Mount { Head, Foot };
// Where the column stands: an external corner ("出隅") or elsewhere ("その他").
enum class Position { ExternalCorner, Other };
enum class StoreyKind { UpperOrOnly, First };

// The braces left and right of the column in one storey and direction.
struct BracePair
{
    Brace left = Brace::None;
    Brace right = Brace::None;
    Mount leftMount = Mount::Head;
    Mount rightMount = Mount::Head;

    bool hasBrace() const { return left != Brace::None || right != Brace::None; }
};

struct Input
{
    bool twoStoreys = true;
    Position upperPosition = Position::ExternalCorner; // upper (or only) storey
    Position firstPosition = Position::ExternalCorner;
    BracePair upperX, upperY, firstX, firstY;
};

struct NValues
{
    double upperX = 0, upperY = 0, firstX = 0, firstY = 0;
};

struct Result
{
    NValues n;
    // Worked formulas with their joint letters; empty where the storey and
    // direction has no brace (the first storey counting the upper one's too),
    // and for the first storey of a one-storey house.
    QString upperX, upperY, firstX, firstY;
};

Result calculate(const Input &input);

double braceValue(Brace brace);
double braceCorrection(const BracePair &pair);
double columnFactor(Position position);
double loadFactor(Position position, StoreyKind kind);
// |braceValue(left) - braceValue(right)|.
double braceDifference(const BracePair &pair);

// "=1.60  (ほ)": n and the letter of the joint it calls for.
QString jointLetterText(double n);
// "+-" written as "-".
QString fixSigns(QString text);

// "N=(d+k)XB-L" with the joint letter of n appended.
QString upperFormula(const BracePair &upper, Position upperPosition, double n);
// "N=(d2+k2)XB2+(d1+k1)XB1-L1" with the joint letter of n appended.
QString firstFormula(
    const BracePair &upper, const BracePair &first, Position upperPosition, Position firstPosition, double n);

} // namespace JointCalc
