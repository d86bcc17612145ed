#pragma once

#include "timber/JointCalc.h"
#include "timber/JointSheet.h"

#include <QString>
#include <QStringList>

class TimberForm;

// The joint tab's controls that other code names, by meaning.
namespace JointControls {
extern const QString calculate; // "計算･ｽﾄｯｸ"
extern const QString clear; // "ｸﾘｱ-"
extern const QString symbol; // the column's symbol "符号"
extern const QString storeys; // "規模": one storey or two
extern const QString outputChoice; // all results or the adopted ones only; kept in the output settings
extern const QString resultGroup; // the box of the four results, which grows with the frame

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

JointCalc::Input readInput(const TimberForm &frame);
JointSheet::Options readSheetOptions(const TimberForm &frame);
void showResult(TimberForm &frame, const JointCalc::Result &result);
void clearResult(TimberForm &frame);

// One storey or two: the first storey's controls shown or hidden, and the
// upper storey's captions named "2階" or, for the only storey, "1階".
void showStoreys(TimberForm &frame, bool twoStoreys);
void clearFirstStoreyBraces(TimberForm &frame);
void clearBraces(TimberForm &frame);
// A mounting choice only beside a single brace.
void showMounts(TimberForm &frame);

} // namespace JointBindings
