#pragma once

#include <QList>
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

// A face material from the table, or a wall multiplier typed for a wall
// the table does not hold, with its short name.
struct Face
{
    QString name;
    double ratio = 0;
    bool typed = false;
};

// The walls left and right of the column in one storey and direction: a
// brace with its mounting, and the faces on the same wall.
struct BracePair
{
    // The braces alone, as before faces were known.
    BracePair(Brace l = Brace::None, Brace r = Brace::None, Mount lm = Mount::Head, Mount rm = Mount::Head)
        : left(l), right(r), leftMount(lm), rightMount(rm)
    {
    }

    Brace left = Brace::None;
    Brace right = Brace::None;
    Mount leftMount = Mount::Head;
    Mount rightMount = Mount::Head;
    QList<Face> leftFaces;
    QList<Face> rightFaces;

    bool hasBrace() const { return left != Brace::None || right != Brace::None; }
    bool hasFaces() const { return !leftFaces.isEmpty() || !rightFaces.isEmpty(); }
    bool hasWall() const { return hasBrace() || hasFaces(); }
};

// The height of a storey (between the tops of its horizontal members, m)
// from which its term of N grows by H / 2.7.
constexpr double tallStorey = 3.2;
constexpr double baseHeight = 2.7;
constexpr double defaultHeight = 2.7;
// Above this N the joint is designed for N x 5.3 kN.
constexpr double kNPerN = 5.3;

struct Input
{
    bool twoStoreys = true;
    Position upperPosition = Position::ExternalCorner; // upper (or only) storey
    Position firstPosition = Position::ExternalCorner;
    BracePair upperX, upperY, firstX, firstY;
    double upperHeight = defaultHeight; // upper (or only) storey
    double firstHeight = defaultHeight;

    // Braces only and no tall storey: the texts of the brace-only method.
    bool bracesOnly() const;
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
// The brace's name as the lists show it ("45X90ｼﾝｸﾞﾙ").
QString braceName(Brace brace);
// Brace plus faces of one side, with no cap.
double sideValue(const BracePair &pair, bool left);
// H / 2.7 above 3.2 m, 1 otherwise.
double heightFactor(double height);
double braceCorrection(const BracePair &pair);
double columnFactor(Position position);
double loadFactor(Position position, StoreyKind kind);
// |sideValue(left) - sideValue(right)|.
double braceDifference(const BracePair &pair);

// "=1.60  (ほ)": n and the letter of the joint it calls for.
QString jointLetterText(double n);
// The same, but above 5.6 the force the joint is designed for:
// "=6.12  (N×5.3=32.44kN以上の接合)".
QString jointText(double n);
// The letter's row of table 3 ("ほ"); empty above 5.6.
QString letterOf(double n);
// "(ほ) 8.5kN 羽子板ボルト…" or, above 5.6, the force in kN.
QString hardwareText(double n);
// N as shown, times 5.3, to two decimals.
double designForce(double n);
// A multiplier with as many decimals as it has, at least one.
QString multiplierText(double value);
// "+-" written as "-".
QString fixSigns(QString text);

// "N=(d+k)XB-L" with the joint letter of n appended; a tall storey's
// term also "XH/2.7".
QString upperFormula(const BracePair &upper, Position upperPosition, double n, double height = defaultHeight);
// "N=(d2+k2)XB2+(d1+k1)XB1-L1" with the joint letter of n appended.
QString firstFormula(const BracePair &upper, const BracePair &first, Position upperPosition,
    Position firstPosition, double n, double upperHeight = defaultHeight, double firstHeight = defaultHeight);

} // namespace JointCalc
