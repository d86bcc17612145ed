#pragma once

#include "timber/WallCheck.h"

#include <QString>
#include <QStringList>

class TimberForm;

// The controls of the wall-quantity tab that other code names.
namespace WallControls {
extern const QString calculate; // "計算･ｽﾄｯｸ"
extern const QString saveFile; // "ﾌｧｲﾙ保存"
extern const QString openFile; // "ﾌｧｲﾙを開く"
extern const QString storeys;
extern const QString method; // "算定方法"
// The verdict labels: whole floor 2F X, 1F X, 2F Y, 1F Y; wall ratio 2F X,
// 1F X, 2F Y, 1F Y; the side quarters' message.
extern const QString upperWallXVerdict, groundWallXVerdict, upperWallYVerdict, groundWallYVerdict;
extern const QString upperRatioX, groundRatioX, upperRatioY, groundRatioY;
extern const QString ratioMessage;
} // namespace WallControls

// The method list's items as a person reads them. The table of the old
// rule applies only under the transition, which ends on 2026-03-31.
namespace WallMethods {
extern const QString formulaName; // "令和7年4月以降（算定式）"
extern const QString tableName; // "令和7年3月以前の基準（経過措置は令和8年3月31日まで）"
// The question before the old method is used in a project.
extern const QString tableQuestion;
} // namespace WallMethods

// The wall-quantity tab ("必要壁量"): its controls by objectName with their
// captions, items and start values, the fields of the check's input and
// result they stand for, and the functions that read the input from the
// form and show a result on it.
namespace WallBindings {

void declare(TimberForm &form);

// What a calculation reads, and what it shows (labels and result fields).
QStringList inputNames();
QStringList resultNames();

// Field kinds by name, for the tab's handlers.
bool isStoreysRoofOrWind(const QString &name);
bool isGroundFloorArea(const QString &name);
bool isFloorArea(const QString &name);

WallStoreys storeys(const TimberForm &form);
WallMethod method(const TimberForm &form);
// Everything a press reads; the kept upper ratios are the tab's.
WallInput read(const TimberForm &form, const std::array<double, 2> &keptUpperRatios);
// Only what the building's weight needs: storeys, floor areas, data.
WallInput readForWeight(const TimberForm &form);

// The formula's multipliers and weight lines, or all empty.
void showWeighing(TimberForm &form, const Building *b, const WeightResult *r);
// The results of a run, as far as it got.
void showResult(TimberForm &form, const WallResult &r);
// After a run: each wall-ratio cell whose check fails in red.
void markFailingRatios(TimberForm &form, const WallResult &r);
// A problem worded with the fields' captions.
CalcError error(const WallProblem &problem);

// The table's multipliers, the wind multipliers and the field states for
// the chosen storeys, roof and wind zone.
void showChoices(TimberForm &form);
// The earthquake multipliers of the table for the storeys and roof.
void showTableMultipliers(TimberForm &form);
// The building data's states and the roof choice the table alone uses.
void applyMethodStates(TimberForm &form);
// A face or strip field marks its part of the plan while it has the focus.
bool markPlan(TimberForm &form, const QString &name, bool focused);

// How messages name a field of the tab; empty for a name that is none.
QString caption(WallField field);
QString captionOf(const QString &name);

} // namespace WallBindings
