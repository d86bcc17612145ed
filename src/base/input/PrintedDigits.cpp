#include "input/PrintedDigits.h"

#include "input/Number.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace PrintedDigits {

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

struct Spec
{
    int width = 0;
    int precision = 6;
    bool leftAlign = false;
};

// "%[-][width][.precision]f"
Spec parse(const char *spec)
{
    Spec s;
    const char *p = spec;
    if (*p == '%')
        ++p;
    if (*p == '-') {
        s.leftAlign = true;
        ++p;
    }
    s.width = int(std::strtol(p, const_cast<char **>(&p), 10));
    if (*p == '.') {
        ++p;
        s.precision = int(std::strtol(p, const_cast<char **>(&p), 10));
    }
    return s;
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

QString requiredText(double value, int width, int decimals)
{
    return Number::fixed(roundRequiredUp(value, decimals), width, decimals);
}

QString providedText(double value, int width, int decimals)
{
    return Number::fixed(roundProvidedDown(value, decimals), width, decimals);
}

QString formatRequired(const char *spec, double value)
{
    const Spec s = parse(spec);
    return Number::fixed(roundRequiredUp(value, s.precision), s.width, s.precision, s.leftAlign);
}

QString formatProvided(const char *spec, double value)
{
    const Spec s = parse(spec);
    return Number::fixed(roundProvidedDown(value, s.precision), s.width, s.precision, s.leftAlign);
}

} // namespace PrintedDigits
