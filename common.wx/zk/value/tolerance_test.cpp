/*
 * Tests the tolerance comparisons and, beside them, the typed number comparators and the double
 * helpers from neighbouring headers. Several tables hold results computed while the array is
 * built, so their loops just compare result with expectation and name the row. The tests share the
 * process-wide epsilons: some expect the defaults, so a test that changes them must restore them
 * before it ends.
 */
#include "zk/value/tolerance.h"

#include "zk/value/double_math.h"
#include "zk/value/number_comparator.h"
#include "zk/value/variant_kind.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace zk {
namespace {

using zktest::kInf;
using zktest::kNaN;

TEST(ToleranceOf, IsRelativeOfTheReferencePlusAbsolute)
{
    // 2 * 0.1 + 0.01: the magnitude of the reference counts, not its sign.
    EXPECT_DOUBLE_EQ(ToleranceOf(-2.0, 0.1, 0.01), 0.21);
    EXPECT_EQ(kDefaultDoubleEpsilons.ToleranceOf(kInf), 0.0);
    EXPECT_EQ(kDefaultDoubleEpsilons.ToleranceOf(kNaN), 0.0);
}

TEST(ExplicitEpsilons, CompareWithinTheBandOfTheReference)
{
    struct Case {
        const char* what;
        bool result;
        bool expected;
    };
    // For reference 1.0 with rel 0.01 and abs 0.05 the tolerance is 0.06, so the band runs from
    // 0.94 to 1.06. The zero cases depend on FLT_MIN alone, as FLT_EPSILON is multiplied by a
    // reference of 0.
    const Case cases[] = {
        {"equal within 0.06", IsEqualWithTolerance(1.05, 1.0, 0.01, 0.05), true},
        {"equal beyond 0.06", IsEqualWithTolerance(1.07, 1.0, 0.01, 0.05), false},
        {"equal below the band", IsEqualWithTolerance(0.93, 1.0, 0.01, 0.05), false},
        {"equal NaN value", IsEqualWithTolerance(kNaN, 1.0, 0.01, 0.05), false},
        {"equal NaN reference", IsEqualWithTolerance(1.0, kNaN, 0.01, 0.05), false},
        {"zero within FLT_MIN", IsZeroWithTolerance(1e-39, FLT_EPSILON, FLT_MIN), true},
        {"zero beyond FLT_MIN", IsZeroWithTolerance(1e-37, FLT_EPSILON, FLT_MIN), false},
        {"greater or equal inside", IsGreaterOrEqualWithTolerance(0.95, 1.0, 0.0, 0.1), true},
        {"greater or equal below", IsGreaterOrEqualWithTolerance(0.85, 1.0, 0.0, 0.1), false},
        {"less or equal inside", IsLessOrEqualWithTolerance(1.05, 1.0, 0.0, 0.1), true},
        {"less or equal above", IsLessOrEqualWithTolerance(1.15, 1.0, 0.0, 0.1), false},
        {"greater inside the band", IsGreaterWithTolerance(1.05, 1.0, 0.0, 0.1), false},
        {"greater above", IsGreaterWithTolerance(1.15, 1.0, 0.0, 0.1), true},
        {"less inside the band", IsLessWithTolerance(0.95, 1.0, 0.0, 0.1), false},
        {"less below", IsLessWithTolerance(0.85, 1.0, 0.0, 0.1), true},
        {"in range at the widened end", IsInRangeWithTolerance(10.05, 0.0, 10.0, 0.0, 0.1), true},
        {"in range NaN", IsInRangeWithTolerance(kNaN, 0.0, 10.0, 0.0, 0.1), false},
        {"inside at the narrowed end", IsInsideWithTolerance(9.95, 0.0, 10.0, 0.0, 0.1), false},
        {"inside well within", IsInsideWithTolerance(5.0, 0.0, 10.0, 0.0, 0.1), true},
        {"same sign with zero", HaveSameSign(0.0, -3.0), true},
        {"same sign opposite", HaveSameSign(1.0, -3.0), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(ClampWithTolerance, KeepsValuesWithinTheTolerance)
{
    // The tolerance at 10 is 10 * 1e-6 = 1e-5, so an excess of 1e-7 is kept rather than cut to 10.
    EXPECT_EQ(ClampWithTolerance(10.0000001, 0.0, 10.0, 1e-6, 0.0), 10.0000001);
    EXPECT_EQ(ClampWithTolerance(10.1, 0.0, 10.0, 1e-6, 0.0), 10.0);
    EXPECT_EQ(ClampWithTolerance(-0.1, 0.0, 10.0, 1e-6, 0.0), 0.0);
    EXPECT_TRUE(std::isnan(ClampWithTolerance(kNaN, 0.0, 10.0, 1e-6, 0.0)));
}

TEST(CompareWithEpsilons, OrdersByTheBandAroundTheReference)
{
    struct Case {
        double value;
        double reference;
        int expected;
    };
    // A difference of 2.2e-16 from 1.0 is inside the default band, 4.4e-16 is outside. An infinity
    // equals itself but no finite value, and 1e-320 counts as zero since it is below the default
    // abs of about 2.2e-308.
    const Case cases[] = {
        {1.0000000000000002, 1.0, 0},
        {1.0, 1.0000000000000002, 0},
        {1.0000000000000004, 1.0, 1},
        {0.9999999999999996, 1.0, -1},
        {kNaN, 1.0, kNotComparable},
        {1.0, kNaN, kNotComparable},
        {kInf, kInf, 0},
        {-kInf, -kInf, 0},
        {kInf, -kInf, 1},
        {DBL_MAX, kInf, -1},
        {-kInf, -DBL_MAX, -1},
        {0.0, -0.0, 0},
        {1e-320, 0.0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CompareWithEpsilons(DoubleEpsilons(), c.value, c.reference), c.expected)
            << c.value << " against " << c.reference;
    }
}

TEST(ToleranceBand, ClampsToTheFiniteRange)
{
    ToleranceBand band;
    EXPECT_FALSE(band.IsValid());
    EXPECT_EQ(band.Compare(1.0), kNotComparable);
    // Adding its tolerance to DBL_MAX would overflow to infinity, so the upper end has to stop at
    // DBL_MAX.
    ASSERT_TRUE(band.SetAround(DBL_MAX, DoubleEpsilons()));
    EXPECT_EQ(band.Upper(), DBL_MAX);
    ASSERT_TRUE(band.SetAround(-DBL_MAX, DoubleEpsilons()));
    EXPECT_EQ(band.Lower(), -DBL_MAX);
    EXPECT_FALSE(band.SetAround(kNaN, DoubleEpsilons()));
    EXPECT_FALSE(band.IsValid());
}

TEST(ToleranceBand, RangeWidensOrNarrowsEachEnd)
{
    const EpsilonPair pair{0.0, 0.5};
    using Mode = ToleranceBand::EndMode;
    ToleranceBand band;
    // The ends come reversed: after the swap Widen applies to 0, giving -0.5, and Narrow to 10,
    // giving 9.5.
    ASSERT_TRUE(band.SetRange(10.0, 0.0, Mode::Widen, Mode::Narrow, pair));
    EXPECT_EQ(band.Lower(), -0.5);
    EXPECT_EQ(band.Upper(), 9.5);
    EXPECT_TRUE(band.IsOutside(9.7));
    ASSERT_TRUE(band.SetRange(-kInf, kInf, Mode::Widen, Mode::Narrow, pair));
    EXPECT_EQ(band.Lower(), -kInf);
    EXPECT_EQ(band.Upper(), DBL_MAX);
    EXPECT_FALSE(band.SetRange(kNaN, 1.0, Mode::Widen, Mode::Widen, pair));
}

TEST(EpsilonPair, SignAndPredicates)
{
    // With rel 0 the tolerance of a finite value is 0.5, so the band around 1.0 is 0.5 to 1.5: 0.8
    // and 1.4 are inside, 0.4 is below.
    const EpsilonPair pair{0.0, 0.5};
    EXPECT_EQ(pair.SignOf(-0.5), -1);
    EXPECT_EQ(pair.SignOf(0.4), 0);
    EXPECT_EQ(pair.SignOf(kNaN), kNotComparable);
    EXPECT_TRUE(pair.HaveSameSign(0.1, -0.1));
    // Two NaN give the same SignOf result, yet must not count as the same sign.
    EXPECT_FALSE(pair.HaveSameSign(kNaN, kNaN));
    EXPECT_TRUE(pair.IsGreaterOrEqual(0.8, 1.0));
    EXPECT_FALSE(pair.IsGreater(1.4, 1.0));
    EXPECT_TRUE(pair.IsLess(0.4, 1.0));
    EXPECT_FALSE(pair.IsUnequal(kNaN, 1.0));
}

TEST(EpsilonPairs, SettersStoreMagnitudesAndResetRestores)
{
    // Negative input is stored as magnitudes, so the tolerance at 1.0 is 0.5 + 0.25 = 0.75 and 1.4
    // compares equal.
    SetDoubleEpsilons(-0.5, -0.25);
    EXPECT_EQ(DoubleEpsilons().rel, 0.5);
    EXPECT_EQ(DoubleEpsilons().abs, 0.25);
    EXPECT_TRUE(IsEqualDouble(1.4, 1.0));
    // Needed for more than the next check: the pair is process-wide and would otherwise stay in
    // force for tests that run later.
    ResetDoubleEpsilons();
    EXPECT_FALSE(IsEqualDouble(1.4, 1.0));
    SetFloatEpsilons(kDefaultDoubleEpsilons);
    EXPECT_EQ(FloatEpsilons().rel, kDefaultDoubleEpsilons.rel);
    ResetFloatEpsilons();
    EXPECT_EQ(FloatEpsilons().rel, kDefaultFloatEpsilons.rel);
}

TEST(NumberComparator, ComparesEachPairOfTypes)
{
    // 2^53 + 1 is the first positive whole number that a double cannot hold; converted, it becomes
    // 2^53.
    const int64_t twoTo53 = int64_t{1} << 53;
    struct Case {
        const char* what;
        int result;
        int expected;
    };
    // Mixed signs must not go through the usual C++ conversion, which would turn -1 into the
    // largest uint64. An integer is expected to compare with the precision of the floating-point
    // type it meets: 16777217, 2^24 + 1, equals the float 16777216 but exceeds the same double.
    // 0.1f is slightly above the double 0.1, hence 1.
    const Case cases[] = {
        {"int64 -1 vs uint64 0", CreateInt64Comparator(-1)->CompareTo(uint64_t{0}), -1},
        {"uint64 0 vs int64 -1", CreateUInt64Comparator(0)->CompareTo(int64_t{-1}), 1},
        {"uint64 max vs int64 max", CreateUInt64Comparator(UINT64_MAX)->CompareTo(INT64_MAX), 1},
        {"int64 2^53+1 vs int64 2^53", CreateInt64Comparator(twoTo53 + 1)->CompareTo(twoTo53), 1},
        {"int64 2^53+1 vs double 2^53", CreateInt64Comparator(twoTo53 + 1)->CompareTo(double(twoTo53)), 0},
        {"uint64 vs uint64", CreateUInt64Comparator(5)->CompareTo(uint64_t{7}), -1},
        {"float 0.1f vs double 0.1", CreateFloatComparator(0.1f)->CompareTo(0.1), 1},
        {"float 0.1f vs float 0.1f", CreateFloatComparator(0.1f)->CompareTo(0.1f), 0},
        {"float 1 vs int64 1", CreateFloatComparator(1.0f)->CompareTo(int64_t{1}), 0},
        {"int64 16777217 vs float", CreateInt64Comparator(16777217)->CompareTo(16777216.0f), 0},
        {"int64 16777217 vs double", CreateInt64Comparator(16777217)->CompareTo(16777216.0), 1},
        {"double 1 vs int64 1", CreateDoubleComparator(1.0)->CompareTo(int64_t{1}), 0},
        {"double NaN vs uint64", CreateDoubleComparator(kNaN)->CompareTo(uint64_t{1}), kNotComparable},
        {"int64 vs double NaN", CreateInt64Comparator(1)->CompareTo(kNaN), kNotComparable},
        {"uint64 vs float", CreateUInt64Comparator(3)->CompareTo(2.0f), 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(FloatFromDouble, OverflowBecomesInfinityWithTheFlag)
{
    bool overflow = false;
    EXPECT_EQ(FloatFromDouble(1e39, overflow), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(overflow);
    overflow = false;
    EXPECT_EQ(FloatFromDouble(-1e39, overflow), -std::numeric_limits<float>::infinity());
    EXPECT_TRUE(overflow);
    overflow = false;
    // An infinity on input is not an overflow, so the flag, cleared beforehand, has to stay false.
    EXPECT_EQ(FloatFromDouble(kInf, overflow), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(overflow);
    EXPECT_TRUE(std::isnan(FloatFromDouble(kNaN, overflow)));
    EXPECT_FALSE(overflow);
    EXPECT_EQ(FloatFromDouble(0.1), 0.1f);
}

TEST(DoubleMath, RoundingAndClassification)
{
    struct Case {
        double x;
        double rounded;
    };
    // Halves go up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2. Two rows would catch
    // a plain floor(x + 0.5): 0.49999999999999994 + 0.5 rounds to 1.0, and 2^52 + 1 plus 0.5
    // rounds to 2^52 + 2. The -0.5 row accepts either zero, since 0.0 == -0.0.
    const Case cases[] = {
        {2.5, 3}, {2.4, 2}, {-2.4, -2}, {-2.5, -2}, {-2.7, -3}, {-0.7, -1},
        {0.49999999999999994, 0}, {4503599627370497.0, 4503599627370497.0}, {-0.5, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.rounded) << c.x;

    EXPECT_EQ(RoundToFloatDigits(1.23456789), 1.234568);
    EXPECT_EQ(RoundToFloatDigits(0.0), 0.0);
    // NaN is expected to come out as the upper limit, unlike in ClampWithTolerance, which returns
    // it.
    EXPECT_EQ(ClampDouble(kNaN, 0.0, 1.0), 1.0);
    EXPECT_EQ(ClampDouble(-1.0, 0.0, 1.0), 0.0);
    EXPECT_EQ(SignumDouble(-5e-320), -1.0);
    EXPECT_EQ(SignumDouble(-0.0), 0.0);
    EXPECT_TRUE(std::isnan(SignumDouble(kNaN)));
    // Negative input is expected to give NaN, where std::cbrt would give -2.
    EXPECT_TRUE(std::isnan(CubeRootDouble(-8.0)));
    EXPECT_DOUBLE_EQ(CubeRootDouble(8.0), 2.0);
    EXPECT_TRUE(IsQuietNaN(QuietNaN()));
    EXPECT_TRUE(IsSignalingNaN(std::numeric_limits<double>::signaling_NaN()));
    EXPECT_FALSE(IsNormalNumber(5e-320));
    EXPECT_TRUE(IsNormalNumber(-1.0));
    EXPECT_TRUE(IsPosInf(PositiveInfinity()));
    EXPECT_TRUE(IsNegInf(NegativeInfinity()));
    EXPECT_TRUE(EitherIsNaN(1.0, kNaN));
}

} // namespace
} // namespace zk
