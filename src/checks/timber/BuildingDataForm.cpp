#include "timber/BuildingDataForm.h"

namespace BuildingDataForm {

bool open(Needs needs, bool formula, bool typedSolarMass, bool twoStoreys, bool graded)
{
    switch (needs) {
    case Needs::TypedSolarMass:
        return formula && typedSolarMass;
    case Needs::TwoStoreys:
        return formula && twoStoreys;
    case Needs::Grade:
        return formula && graded;
    case Needs::Always:
        break;
    }
    return formula;
}

} // namespace BuildingDataForm
