/*
 * Gives plain functions for classifying, converting, clamping and rounding doubles. They keep no
 * state, and several test for NaN first because ordered comparisons with a NaN are false and would
 * choose the wrong branch.
 */
#include "zk/value/double_math.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zk {
namespace {

// The top bit of the 52-bit fraction, which is set in a quiet NaN.
constexpr uint64_t kQuietBit = uint64_t{1} << 51;

} // namespace

bool IsFinite(double x) { return std::isfinite(x); }
bool IsNaN(double x) { return std::isnan(x); }
bool IsPosInf(double x) { return x == std::numeric_limits<double>::infinity(); }
bool IsNegInf(double x) { return x == -std::numeric_limits<double>::infinity(); }

bool IsQuietNaN(double x)
{
    // The bit alone proves nothing, as ordinary numbers such as 1.5 have it set too.
    return std::isnan(x) && (std::bit_cast<uint64_t>(x) & kQuietBit) != 0;
}

bool IsSignalingNaN(double x)
{
    // An infinity also has the bit clear, so the NaN test is needed here as well.
    return std::isnan(x) && (std::bit_cast<uint64_t>(x) & kQuietBit) == 0;
}

bool IsNormalNumber(double x) { return std::isnormal(x); }
bool EitherIsNaN(double a, double b) { return std::isnan(a) || std::isnan(b); }

double SignumDouble(double x)
{
    if (std::isnan(x))
        return x;
    if (x < 0.0)
        return -1.0;
    return x > 0.0 ? 1.0 : 0.0;
}

double QuietNaN() { return std::numeric_limits<double>::quiet_NaN(); }
double PositiveInfinity() { return std::numeric_limits<double>::infinity(); }
double NegativeInfinity() { return -std::numeric_limits<double>::infinity(); }

bool IsInFloatRange(double x)
{
    return x > -kFloatRangeLimit && x < kFloatRangeLimit;
}

float FloatFromDouble(double x, bool& overflow)
{
    // Must come before the range test, which a NaN fails and which would report it as an overflow.
    if (std::isnan(x))
        return std::numeric_limits<float>::quiet_NaN();
    if (std::isinf(x))
        return static_cast<float>(x);
    if (!IsInFloatRange(x)) {
        // The flag is set but never cleared, so the caller starts it at false and may gather
        // several conversions in it. 1e39 sets it and gives infinity.
        overflow = true;
        return x < 0.0 ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    return static_cast<float>(x);
}

float FloatFromDouble(double x)
{
    bool ignored = false;
    return FloatFromDouble(x, ignored);
}

double ClampDouble(double x, double lo, double hi)
{
    if (x < lo)
        return lo;
    if (x >= hi || std::isnan(x))
        return hi;
    return x;
}

double RoundHalfUp(double x)
{
    // For an infinity the difference is a NaN, the comparison fails and the infinity comes back
    // unchanged.
    const double down = std::floor(x);
    return x - down >= 0.5 ? down + 1.0 : down;
}

double RoundToFloatDigits(double x)
{
    // Zero has no logarithm to scale by.
    if (x == 0.0)
        return 0.0;
    const double exponent = std::floor(std::log10(std::fabs(x)));
    // Moves seven digits before the point: 1234.5678 has exponent 3 and scale 1000, so 1234567.8
    // rounds to 1234568 and gives 1234.568.
    const double scale = std::pow(10.0, 6.0 - exponent);
    return std::floor(scale * x + 0.5) / scale;
}

double Pow10(int n) { return std::pow(10.0, n); }
float PowFloat(float base, float exponent) { return std::pow(base, exponent); }
float CubeRootFloat(float x) { return std::pow(x, 1.0f / 3.0f); }
double CubeRootDouble(double x) { return std::pow(x, 1.0 / 3.0); }
double AbsDouble(double x) { return std::fabs(x); }
// If either argument is a NaN the comparison is false and b comes back, so the order of arguments
// matters; MaxDouble does the same.
double MinDouble(double a, double b) { return a < b ? a : b; }
double MaxDouble(double a, double b) { return a > b ? a : b; }

} // namespace zk
