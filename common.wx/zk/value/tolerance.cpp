/*
 * Compares doubles within a tolerance of |x| * rel + abs taken from the reference operand. The
 * functions with explicit epsilons compute the bounds directly, while EpsilonPair's comparisons
 * and IsEqualDouble go through CompareWithEpsilons, which builds a ToleranceBand around the
 * reference and reports below, inside, above or not comparable. Swapping the operands moves the
 * band, so these comparisons are not symmetric. The default pairs live in two variables here,
 * changed through the setters and resets.
 */
#include "zk/value/tolerance.h"

#include "zk/value/variant_kind.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <utility>

namespace zk {
namespace {

// The end of a band that holds nothing.
constexpr double kNoBound = std::numeric_limits<double>::quiet_NaN();

EpsilonPair doubleEpsilons = kDefaultDoubleEpsilons;
EpsilonPair floatEpsilons = kDefaultFloatEpsilons;

// Takes magnitudes because a negative tolerance would turn a band inside out and make a value
// differ from itself.
EpsilonPair AbsolutePair(double rel, double abs)
{
    return EpsilonPair{std::fabs(rel), std::fabs(abs)};
}

} // namespace

double ToleranceOf(double x, double rel, double abs)
{
    return std::fabs(x) * rel + abs;
}

// An infinite reference with a positive rel gives inf - inf = NaN as the lower bound, so this is
// false even for two equal infinities; CompareWithEpsilons reports those as equal.
bool IsEqualWithTolerance(double value, double reference, double rel, double abs)
{
    const double tol = ToleranceOf(reference, rel, abs);
    return reference - tol <= value && value <= reference + tol;
}

bool IsGreaterOrEqualWithTolerance(double value, double reference, double rel, double abs)
{
    return value >= reference - ToleranceOf(reference, rel, abs);
}

bool IsLessOrEqualWithTolerance(double value, double reference, double rel, double abs)
{
    return value <= reference + ToleranceOf(reference, rel, abs);
}

bool IsGreaterWithTolerance(double value, double reference, double rel, double abs)
{
    return value > reference + ToleranceOf(reference, rel, abs);
}

bool IsLessWithTolerance(double value, double reference, double rel, double abs)
{
    return value < reference - ToleranceOf(reference, rel, abs);
}

bool IsInRangeWithTolerance(double value, double lo, double hi, double rel, double abs)
{
    return lo - ToleranceOf(lo, rel, abs) <= value && value <= hi + ToleranceOf(hi, rel, abs);
}

// Both ends move inward and are excluded: with abs 0.1, 9.95 is not inside 0 to 10, because the
// upper end is 9.9.
bool IsInsideWithTolerance(double value, double lo, double hi, double rel, double abs)
{
    return lo + ToleranceOf(lo, rel, abs) < value && value < hi - ToleranceOf(hi, rel, abs);
}

bool IsZeroWithTolerance(double value, double rel, double abs)
{
    return IsEqualWithTolerance(value, 0.0, rel, abs);
}

// A value within the tolerance comes back unchanged, so the result can lie slightly outside [lo,
// hi]. NaN fails both tests and falls through.
double ClampWithTolerance(double value, double lo, double hi, double rel, double abs)
{
    if (value < lo - ToleranceOf(lo, rel, abs))
        return lo;
    if (value > hi + ToleranceOf(hi, rel, abs))
        return hi;
    return value;
}

bool HaveSameSign(double a, double b)
{
    return (a >= 0.0 && b >= 0.0) || (a <= 0.0 && b <= 0.0);
}

double EpsilonPair::ToleranceOf(double x) const
{
    return std::isfinite(x) ? std::fabs(x) * rel + abs : 0.0;
}

double EpsilonPair::LowerBound(double x) const
{
    return x - ToleranceOf(x);
}

double EpsilonPair::UpperBound(double x) const
{
    return x + ToleranceOf(x);
}

// The zero zone excludes its ends: with abs 0.5, -0.5 gives -1 and 0.4 gives 0.
int EpsilonPair::SignOf(double x) const
{
    if (std::isnan(x))
        return kNotComparable;
    if (x <= -abs)
        return -1;
    if (x >= abs)
        return 1;
    return 0;
}

// The first test is needed since kNotComparable equals itself. Unlike in the free function, 0 and
// -3 differ here when abs is positive and at most 3.
bool EpsilonPair::HaveSameSign(double a, double b) const
{
    const int signA = SignOf(a);
    return signA != kNotComparable && signA == SignOf(b);
}

bool EpsilonPair::IsGreater(double a, double b) const
{
    return CompareWithEpsilons(*this, a, b) == 1;
}

// Lists the accepted results, so that kNotComparable yields false.
bool EpsilonPair::IsGreaterOrEqual(double a, double b) const
{
    const int result = CompareWithEpsilons(*this, a, b);
    return result == 1 || result == 0;
}

bool EpsilonPair::IsLess(double a, double b) const
{
    return CompareWithEpsilons(*this, a, b) == -1;
}

bool EpsilonPair::IsLessOrEqual(double a, double b) const
{
    const int result = CompareWithEpsilons(*this, a, b);
    return result == -1 || result == 0;
}

bool EpsilonPair::IsUnequal(double a, double b) const
{
    const int result = CompareWithEpsilons(*this, a, b);
    return result == -1 || result == 1;
}

const EpsilonPair& DoubleEpsilons()
{
    return doubleEpsilons;
}

const EpsilonPair& FloatEpsilons()
{
    return floatEpsilons;
}

void SetDoubleEpsilons(double rel, double abs)
{
    doubleEpsilons = AbsolutePair(rel, abs);
}

void SetDoubleEpsilons(const EpsilonPair& pair)
{
    SetDoubleEpsilons(pair.rel, pair.abs);
}

void SetFloatEpsilons(double rel, double abs)
{
    floatEpsilons = AbsolutePair(rel, abs);
}

void SetFloatEpsilons(const EpsilonPair& pair)
{
    SetFloatEpsilons(pair.rel, pair.abs);
}

void ResetDoubleEpsilons()
{
    doubleEpsilons = kDefaultDoubleEpsilons;
}

void ResetFloatEpsilons()
{
    floatEpsilons = kDefaultFloatEpsilons;
}

ToleranceBand::ToleranceBand() : lower_(kNoBound), upper_(kNoBound) {}

bool ToleranceBand::SetAround(double x, const EpsilonPair& pair)
{
    if (std::isnan(x)) {
        lower_ = upper_ = kNoBound;
        return false;
    }
    if (std::isinf(x)) {
        lower_ = upper_ = x;
        return true;
    }
    const double tol = pair.ToleranceOf(x);
    // Both tests are rearranged so that they do not overflow themselves. Clamping to DBL_MAX keeps
    // infinity outside the band of a finite x: against DBL_MAX, infinity compares as 1.
    lower_ = tol - DBL_MAX > x ? -DBL_MAX : x - tol;
    upper_ = x > DBL_MAX - tol ? DBL_MAX : x + tol;
    return true;
}

bool ToleranceBand::SetRange(double lo, double hi, EndMode loMode, EndMode hiMode, const EpsilonPair& pair)
{
    if (std::isnan(lo) || std::isnan(hi)) {
        lower_ = upper_ = kNoBound;
        return false;
    }
    // The modes are not swapped with the values: loMode applies to the smaller end. With abs 0.5,
    // (10, 0, Widen, Narrow) gives [-0.5, 9.5].
    if (lo > hi)
        std::swap(lo, hi);
    const bool widenLo = loMode == EndMode::Widen;
    const bool widenHi = hiMode == EndMode::Widen;
    // An infinite end has no tolerance to move by: Widen keeps it, Narrow steps to the largest
    // finite magnitude and so excludes the infinity.
    if (lo == -std::numeric_limits<double>::infinity())
        lower_ = widenLo ? lo : -DBL_MAX;
    else
        lower_ = widenLo ? lo - pair.ToleranceOf(lo) : lo + pair.ToleranceOf(lo);
    if (hi == std::numeric_limits<double>::infinity())
        upper_ = widenHi ? hi : DBL_MAX;
    else
        upper_ = widenHi ? hi + pair.ToleranceOf(hi) : hi - pair.ToleranceOf(hi);
    return true;
}

int ToleranceBand::Compare(double v) const
{
    if (std::isnan(lower_) || std::isnan(upper_) || std::isnan(v))
        return kNotComparable;
    if (v > upper_)
        return 1;
    if (lower_ <= v)
        return 0;
    return -1;
}

bool ToleranceBand::IsOutside(double v) const
{
    const int result = Compare(v);
    return result == -1 || result == 1;
}

bool ToleranceBand::IsValid() const
{
    return !std::isnan(lower_) && !std::isnan(upper_);
}

int CompareWithEpsilons(const EpsilonPair& pair, double value, double reference)
{
    ToleranceBand band;
    // The return value can be ignored: a NaN reference leaves NaN bounds, which Compare reports as
    // kNotComparable.
    band.SetAround(reference, pair);
    return band.Compare(value);
}

bool IsEqualDouble(double value, double reference)
{
    return CompareWithEpsilons(DoubleEpsilons(), value, reference) == 0;
}

bool IsNearZeroDouble(double x)
{
    const double abs = DoubleEpsilons().abs;
    // The ends count as near zero, whereas SignOf already gives -1 or 1 there.
    return -abs <= x && x <= abs;
}

} // namespace zk
