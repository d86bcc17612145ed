#pragma once

#include "timber/JointCalc.h"
#include "timber/JointSheet.h"

#include <QString>
#include <QStringList>

#include <functional>

class TimberForm;
namespace JointTables {
struct Wall;
}

// The joint tab's controls that other code names, by meaning.
namespace JointControls {
extern const QString calculate; // "計算･ｽﾄｯｸ"
extern const QString clear; // "ｸﾘｱ-"
extern const QString symbol; // the column's symbol "符号"
extern const QString storeys; // "規模": one storey or two
extern const QString outputChoice; // all results or the adopted ones only; kept in the output settings
extern const QString resultGroup; // the box of the four results, which grows with the frame
// 横架材上端間の距離 of the upper (or only) storey and of the first storey, m.
extern const QString upperHeight;
extern const QString firstHeight;

// What a calculation reads and what it shows, in the order the frame and
// the project keep them.
const QStringList &inputNames();
const QStringList &resultNames();
} // namespace JointControls

// The joint tab's controls: their declarations and which field of the
// calculation's input or result each one holds.
namespace JointBindings {

void declare(TimberForm &frame);

// A list's index as the tab shows it; an index the list does not hold (or
// no selection) counts as no brace, a head mount and a column elsewhere.
JointCalc::Brace braceAt(int index);
JointCalc::Mount mountAt(int index);
JointCalc::Position positionAt(int index);

bool isBraceList(const QString &name);

// The storeys list; a settings slip may leave it without a choice.
enum class Storeys { Unchosen, One, Two };
Storeys readStoreys(const TimberForm &frame);

// The tab's controls as the frame holds them, or as a project row stored them.
struct Lookup
{
    std::function<int(const QString &)> index;
    std::function<QString(const QString &)> text;
};
// Throws CalcError naming the field for a height or a typed multiplier
// that does not read.
JointCalc::Input readInput(const Lookup &controls);
JointCalc::Input readInput(const TimberForm &frame);
// A control's text as the tab first shows it, for a project row saved
// before the control existed.
QString initialText(const QString &name);
JointSheet::Options readSheetOptions(const TimberForm &frame);
void showResult(TimberForm &frame, const JointCalc::Result &result);
void clearResult(TimberForm &frame);

// One storey or two: the first storey's controls shown or hidden, and the
// upper storey's captions named "2階" or, for the only storey, "1階".
void showStoreys(TimberForm &frame, bool twoStoreys);
void clearFirstStoreyBraces(TimberForm &frame);
void clearBraces(TimberForm &frame);
// Faces and typed multipliers back to none.
void clearWalls(TimberForm &frame);
bool isFaceList(const QString &name);
// The table's wall behind a face list's index; null for "面材なし".
const JointTables::Wall *wallAt(int index);
// A mounting choice only beside a single brace.
void showMounts(TimberForm &frame);

} // namespace JointBindings
