#pragma once

#include "timber/BuildingWeight.h"
#include "timber/WallCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

class TimberForm;

// The building-data window of the wall tab ("建物データ・準耐力壁等"): its
// controls by objectName, their captions, items and start values, and the
// functions that read the data from the form and show what it gives.
namespace BuildingDataBindings {

void declare(TimberForm &form);
// A choice or number of the data (not the method).
bool isDataControl(const QString &name);

// The choices and numbers kept in the wall file, in file order.
const QStringList &choiceFields();
const QStringList &numberFields();
// Item counts of choiceFields(), for checking a file.
const QList<int> &choiceCounts();
// What a new tab shows.
QString defaultText(const QString &name);
int defaultIndex(const QString &name);

// Enables what the method, the storeys, the solar choice and the grade call for.
void applyStates(TimberForm &form, bool formula, bool twoStoreys);
// The data as typed (the floor areas are the wall tab's).
BuildingData read(const TimberForm &form);
// The quasi-bearing wall of a floor and direction as typed.
WallNumber quasiWall(const TimberForm &form, Wall::Floor floor, Wall::Direction direction);
// The weight lines beside the data: {upper floor, ground floor}.
void showWeightLines(TimberForm &form, const QString &upper, const QString &ground);

// How messages name an input of the building.
QString caption(BuildingField field);
QString caption(WallField quasiWall);
// The caption of one of the data's controls by name; empty for any other name.
QString captionOf(const QString &name);

} // namespace BuildingDataBindings
