#include "timber/WallDigits.h"

#include <cmath>

namespace WallDigits {

namespace {

// Beyond this many steps a double has no places left to round.
constexpr double kMaxSteps = 1e15;

double toStep(double value, int decimals, bool up)
{
    if (!std::isfinite(value) || decimals < 0 || decimals > 15)
        return value;
    const double scale = std::pow(10.0, decimals);
    const double steps = value * scale;
    if (std::fabs(steps) >= kMaxSteps)
        return value;
    const double nearest = std::round(steps);
    if (std::fabs(value - nearest / scale) <= kGuard)
        return nearest / scale;
    return (up ? std::ceil(steps) : std::floor(steps)) / scale;
}

} // namespace

double roundRequiredUp(double value, int decimals)
{
    return toStep(value, decimals, true);
}

double roundProvidedDown(double value, int decimals)
{
    return toStep(value, decimals, false);
}

} // namespace WallDigits
