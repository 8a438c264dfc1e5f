/*
 * Checks the gauge arithmetic against worked values: polar points, the pointer's overshoot, marker
 * classes, whole scale walks and the splitting of a label. Most tests loop over a table and stream
 * the row's input into the message, so a failure names its row. Angles are written in degrees and
 * converted just before use.
 */
#include "zk/controls/gauge_geometry.h"

#include "zk/format/number_parsing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zk {
namespace {

TEST(GaugeGeometry, PolarPointRoundsAndReportsRemainders)
{
    struct Case {
        double length, degrees;
        int32_t x, y;
    };
    // At 45 degrees the exact point is (57.07, 42.93), which rounds to (57, 43); a length of zero
    // stays on the centre whatever the angle.
    const Case cases[] = {
        {10, 0, 50, 40}, {10, 90, 60, 50}, {10, 180, 50, 60}, {10, -90, 40, 50}, {10, 45, 57, 43}, {0, 30, 50, 50},
    };
    for (const Case& c : cases) {
        const PolarResult p = PolarPoint(c.length, c.degrees * kDegreesToRadians, 50, 50);
        EXPECT_EQ(p.x, c.x) << c.degrees;
        EXPECT_EQ(p.y, c.y) << c.degrees;
        // Taking the remainder off the rounded x must give back the exact one, here 57 + 0.07.
        EXPECT_NEAR(p.x - p.remainderX, 50 + c.length * std::sin(c.degrees * kDegreesToRadians), 1e-9);
    }
}

TEST(GaugeGeometry, PointerOvershootsTheScaleByTwoPercentAtMost)
{
    struct Case {
        double value, expected;
    };
    // Two percent of the span 0..100 is 2, so 101 passes unchanged while 150 stops at 102 and -30
    // at -2. Infinities stop at the same limits.
    const Case cases[] = {
        {50, 50}, {101, 101}, {102, 102}, {150, 102}, {-1.5, -1.5}, {-30, -2}, {INFINITY, 102}, {-INFINITY, -2},
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(ClampPointerValue(c.value, 0, 100), c.expected) << c.value;
    // NaN equals nothing, itself included, so it cannot be a row of the table.
    EXPECT_TRUE(std::isnan(ClampPointerValue(NAN, 0, 100)));
    EXPECT_EQ(PointerWidth(199), 2);
    EXPECT_EQ(PointerWidth(200), 5);
}

TEST(GaugeGeometry, MarkerClassesFollowTheStepNumber)
{
    // Default factors 10/5/1: thick every 10 steps, medium every 5, thin else.
    struct Case {
        double value, increment;
        MarkerClass expected;
    };
    // 0.9999999 / 0.1 falls just short of 10 and the slack of 0.001 lifts it to step 10, thick.
    // 8999.9999 / 1000 likewise becomes step 9, thin. The sign is dropped, so -0.5 is step 5,
    // medium.
    const Case cases[] = {
        {0.0, 0.1, MarkerClass::kThick},     {0.5, 0.1, MarkerClass::kMedium},  {0.3, 0.1, MarkerClass::kThin},
        {0.7000000000000001, 0.1, MarkerClass::kThin}, {0.9999999, 0.1, MarkerClass::kThick},
        {1.0, 0.1, MarkerClass::kThick},     {-0.5, 0.1, MarkerClass::kMedium}, {20, 2, MarkerClass::kThick},
        {10, 2, MarkerClass::kMedium},       {6, 2, MarkerClass::kThin},        {10000, 1000, MarkerClass::kThick},
        {9000, 1000, MarkerClass::kThin},    {5000, 1000, MarkerClass::kMedium}, {8999.9999, 1000, MarkerClass::kThin},
    };
    for (const Case& c : cases) {
        uint64_t n = 0;
        ASSERT_TRUE(StepNumber(c.value, c.increment, n)) << c.value;
        EXPECT_EQ(ClassifyMarker(n, MarkerFactors{}), c.expected) << c.value << " / " << c.increment;
    }
    uint64_t n = 0;
    // The quotient overflows to infinity, which is past the largest step number.
    EXPECT_FALSE(StepNumber(1e300, 1e-10, n));
    EXPECT_FALSE(StepNumber(NAN, 1, n));
    // With each factor 0 no class can match, and no modulo by zero takes place.
    EXPECT_EQ(ClassifyMarker(3, MarkerFactors{0, 0, 0, 0}), MarkerClass::kNone);
    EXPECT_EQ(MarkerWidth(MarkerClass::kThick, 199), 3);
    EXPECT_EQ(MarkerWidth(MarkerClass::kThick, 200), 5);
    EXPECT_EQ(MarkerWidth(MarkerClass::kThin, 50), 1);
}

TEST(GaugeGeometry, ScaleWalkOnAThousandStepScale)
{
    // 0...15000 with increment 1000: the thick marker sits at 10000, not 9000.
    const ScaleGeometry scale{0, 15000, -135 * kDegreesToRadians, 135 * kDegreesToRadians, 1000, 135};
    const auto marks = WalkScale(scale, MarkerFactors{});
    // Fifteen steps have sixteen markers, both ends included.
    ASSERT_EQ(marks.size(), 16u);
    for (const ScaleMark& m : marks) {
        // Numbers fall on the thick markers because the default text and thick factors are both
        // 10; 5000 and 15000 are steps 5 and 15 and only medium.
        const bool thick = m.value == 0 || m.value == 10000;
        EXPECT_EQ(m.markerClass == MarkerClass::kThick, thick) << m.value;
        EXPECT_EQ(m.withNumber, thick) << m.value;
    }
    EXPECT_DOUBLE_EQ(marks.front().angle, -135 * kDegreesToRadians);
    EXPECT_DOUBLE_EQ(marks.back().angle, 135 * kDegreesToRadians);
}

TEST(GaugeGeometry, ScaleWalkIsSkippedWhenNothingSensibleCanBeDrawn)
{
    const double a = 135 * kDegreesToRadians;
    struct Case {
        ScaleGeometry scale;
    };
    // Row by row: equal ends, an infinite end, a NaN start, a zero increment, markers far less
    // than a pixel apart, an increment below the smallest accepted, and reversed ends. The last
    // row has 200000 pixels between markers but a million of them, so only the count limit stops
    // it.
    const Case cases[] = {
        {{0, 0, -a, a, 1, 100}},       {{0, INFINITY, -a, a, 1, 100}}, {{NAN, 10, -a, a, 1, 100}},
        {{0, 100, -a, a, 0, 100}},     {{0, 1e12, -a, a, 1, 100}},     {{-1e300, 1e300, -a, a, 1e-300, 100}},
        {{10, 0, -a, a, 1, 100}},      {{0, 1e6, -1e9, 1e9, 1, 100}},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(WalkScale(c.scale, MarkerFactors{}).empty()) << c.scale.startValue << ".." << c.scale.endValue;
}

TEST(GaugeGeometry, LabelSplitsAtTheBlankNearestTheMiddle)
{
    struct Case {
        const wchar_t* text;
        const wchar_t* first;
        const wchar_t* second;
    };
    // Text without a blank stays whole in the first part. In "abcde fghij klmnop" the blank at 11
    // is nearer the middle than the one at 5; in "a b c" the blanks lie evenly about the centre
    // letter and the later one is expected. The blank itself belongs to neither part.
    const Case cases[] = {
        {L"Speed", L"Speed", L""},
        {L"abcde fghij klmnop", L"abcde fghij", L"klmnop"},
        {L"ab cd", L"ab", L"cd"},
        {L"a b c", L"a b", L"c"},
        {L"", L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring first, second;
        SplitAtMiddleBlank(c.text, first, second);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(second, c.second) << c.text;
    }
}

} // namespace
} // namespace zk
