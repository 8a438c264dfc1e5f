#pragma once

namespace zk {

// |x| * rel + abs: the half width of every tolerance band. No finiteness test.
double ToleranceOf(double x, double rel, double abs);

// Explicit-epsilon comparisons; the tolerance always comes from the reference
// (or from the range ends). Every comparison with a NaN operand is false.
bool IsEqualWithTolerance(double value, double reference, double rel, double abs);
bool IsGreaterOrEqualWithTolerance(double value, double reference, double rel, double abs);
bool IsLessOrEqualWithTolerance(double value, double reference, double rel, double abs);
bool IsGreaterWithTolerance(double value, double reference, double rel, double abs);
bool IsLessWithTolerance(double value, double reference, double rel, double abs);
bool IsInRangeWithTolerance(double value, double lo, double hi, double rel, double abs);
bool IsInsideWithTolerance(double value, double lo, double hi, double rel, double abs);
bool IsZeroWithTolerance(double value, double rel, double abs);
// lo below the band of lo, hi above the band of hi, else the value (a NaN stays).
double ClampWithTolerance(double value, double lo, double hi, double rel, double abs);
bool HaveSameSign(double a, double b);

struct EpsilonPair {
    double rel = 0.0;
    double abs = 0.0;

    // 0 for an infinite or NaN x.
    double ToleranceOf(double x) const;
    double LowerBound(double x) const;
    double UpperBound(double x) const;
    // -1, 0, 1, or kNotComparable for a NaN.
    int SignOf(double x) const;
    bool HaveSameSign(double a, double b) const;

    bool IsGreater(double a, double b) const;
    bool IsGreaterOrEqual(double a, double b) const;
    bool IsLess(double a, double b) const;
    bool IsLessOrEqual(double a, double b) const;
    // Below or above the band: a NaN is never unequal.
    bool IsUnequal(double a, double b) const;
};

inline constexpr EpsilonPair kDefaultDoubleEpsilons{2.220446049250313e-16, 2.2250738585072014e-308};
inline constexpr EpsilonPair kDefaultFloatEpsilons{1.1920928955078125e-07, 1.1754943508222875e-38};

// The process-wide pairs read by every comparison without explicit epsilons.
// They are set only at start-up, if ever: nothing guards them against threads.
const EpsilonPair& DoubleEpsilons();
const EpsilonPair& FloatEpsilons();
void SetDoubleEpsilons(double rel, double abs);
void SetDoubleEpsilons(const EpsilonPair& pair);
void SetFloatEpsilons(double rel, double abs);
void SetFloatEpsilons(const EpsilonPair& pair);
void ResetDoubleEpsilons();
void ResetFloatEpsilons();

constexpr double FloatMin() { return 1.1754943508222875e-38; }
constexpr double FloatEpsilon() { return 1.1920928955078125e-07; }
constexpr double DoubleEpsilon() { return 2.220446049250313e-16; }

// A closed band [lower, upper]; NaN bounds make it empty.
class ToleranceBand {
public:
    // How SetRange moves an end: outward by its tolerance, or inward.
    enum class EndMode : int { Narrow = 0, Widen = 1 };

    ToleranceBand();

    // The band |x| * rel + abs around x, clamped to the finite doubles. An
    // infinite x gives the band [x, x], so equal infinities compare equal.
    bool SetAround(double x, const EpsilonPair& pair);
    bool SetRange(double lo, double hi, EndMode loMode, EndMode hiMode, const EpsilonPair& pair);

    // -1 below, 0 inside, 1 above, kNotComparable for a NaN bound or value.
    int Compare(double v) const;
    bool IsOutside(double v) const;
    bool IsValid() const;

    double Lower() const { return lower_; }
    double Upper() const { return upper_; }

private:
    double lower_;
    double upper_;
};

// value against the band around reference.
int CompareWithEpsilons(const EpsilonPair& pair, double value, double reference);
bool IsEqualDouble(double value, double reference);
bool IsNearZeroDouble(double x);

} // namespace zk
