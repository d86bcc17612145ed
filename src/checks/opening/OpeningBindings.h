#pragma once

#include "form/FormModel.h"
#include "opening/DaylightCheck.h"
#include "opening/SmokeCheck.h"
#include "opening/VentilationCheck.h"

#include <QList>
#include <QString>
#include <QStringList>

// The opening frame's controls by meaning. Their objectNames are the names
// of the case and project formats and of the widgets in OpeningFrame.ui.
namespace OpeningControls {

// The frame's pages and the tab widget that holds them.
extern const QString pages;
extern const QString daylightPage;
extern const QString ventilationPage;
extern const QString smokePage;
extern const QString outputPage;

// The button of each check.
extern const QString daylightCalculate;
extern const QString ventilationCalculate;
extern const QString smokeCalculate;

// Daylight tab: inputs.
extern const QString daylightDistrict;
extern const QString daylightRoad;
extern const QString daylightDistance1;
extern const QString daylightHeight1;
extern const QString daylightDistance2;
extern const QString daylightHeight2;
extern const QString daylightRoom;
extern const QString daylightDoorCode;
extern const QString daylightFloor; // floor-area formula
extern const QString daylightRatio;
extern const QString daylightOpening; // opening-area formula
// Daylight tab: results.
extern const QString daylightResultGroup;
extern const QString daylightCoefficient1;
extern const QString daylightCoefficient2;
extern const QString daylightRequired;
extern const QString daylightEffective;
extern const QString daylightVerdict;

// Ventilation tab: inputs.
extern const QString ventilationRoom;
extern const QString ventilationDoorCode;
extern const QString ventilationFloor;
extern const QString ventilationOpening;
extern const QString ventilationAreaPerOccupant; // N
extern const QString ventilationFanVolume;
// Ventilation tab: results.
extern const QString ventilationResultGroup;
extern const QString ventilationRequired;
extern const QString ventilationEffective;
extern const QString ventilationVerdict;
extern const QString ventilationFanCount;

// Smoke tab: inputs.
extern const QString smokeRoom;
extern const QString smokeDoorCode;
extern const QString smokeFloor;
extern const QString smokeRatio;
extern const QString smokeOpening;
// Smoke tab: results.
extern const QString smokeResultGroup;
extern const QString smokeRequired;
extern const QString smokeEffective;
extern const QString smokeVerdict;

// The buttons that copy room, door code and formulas from another tab.
extern const QString daylightFromVentilation;
extern const QString daylightFromSmoke;
extern const QString ventilationFromDaylight;
extern const QString ventilationFromSmoke;
extern const QString smokeFromDaylight;
extern const QString smokeFromVentilation;

// Output-settings tab.
extern const QString outputScale;
extern const QString lineSpacing;
extern const QString yDistance;
extern const QString xDistance;
extern const QString characterWidth;
extern const QString characterGap;
extern const QString textStyleNumber;
extern const QString layoutPicture;

// The inputs and results of each check's button, in the order of the tab.
const QStringList &daylightInputs();
const QStringList &daylightResults();
const QStringList &ventilationInputs();
const QStringList &ventilationResults();
const QStringList &smokeInputs();
const QStringList &smokeResults();

} // namespace OpeningControls

// The opening frame's binding table: each control's declaration, which
// input or result field it holds, and the reading of inputs and showing of
// results between the form and the checks.
namespace OpeningBindings {

struct Declaration
{
    QString name;
    Control::Kind kind = Control::Kind::Other;
    QString text; // start text; a label's, button's or page's caption
    QStringList items;
    int index = -1;
    QString caption; // how messages name the field
    bool visible = true;
    bool tabStop = true;
    QString color;
    bool formula = false;
};

// Every control of the frame, in the order of its pages.
const QList<Declaration> &declarations();

// The caption a message names the field by.
QString caption(DaylightCheck::Field field);
QString caption(VentilationCheck::Field field);
QString caption(SmokeCheck::Field field);

// The inputs as the form holds them. A number field that holds no number
// throws a CalcError naming it; the numbers are read in the tab's order.
DaylightCheck::Input readDaylight(const FormModel &form);
VentilationCheck::Input readVentilation(const FormModel &form);
VentilationCheck::FanInput readFans(const FormModel &form);
SmokeCheck::Input readSmoke(const FormModel &form);

// A result label and the text it shows.
struct Shown
{
    QString name;
    QString text;
};
QList<Shown> daylightShown(const DaylightCheck::Result &r);
QList<Shown> ventilationShown(const VentilationCheck::Result &r);
QList<Shown> smokeShown(const SmokeCheck::Result &r);

// A copy button: the room, door code, floor and opening fields of one tab
// copied to those of another, whose results then stand for older inputs.
struct Copy
{
    QString button;
    QStringList from;
    QStringList to;
    QString calculate;
};
// The copy the button makes, or nullptr.
const Copy *copyOf(const QString &button);

} // namespace OpeningBindings
