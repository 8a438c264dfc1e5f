#pragma once

// The simulator's guards that keep every value finite: motor data may be
// missing (zeros) or anything a file holds.

#include <cfloat>
#include <cmath>

namespace dravik {

// A quotient whose divisor is 0 counts as 0.
inline double Quotient(double dividend, double divisor)
{
    return divisor == 0 ? 0.0 : dividend / divisor;
}

// NaN becomes 0, anything beyond the float range its nearest end.
inline float FiniteFloat(double value)
{
    if (std::isnan(value))
        return 0.0f;
    if (value > FLT_MAX)
        return FLT_MAX;
    if (value < -FLT_MAX)
        return -FLT_MAX;
    return static_cast<float>(value);
}

} // namespace dravik
