/*
 * Checks the point text, the values and the built segments of SplineTable, the table-number guard
 * of SplineSet, and the root search inside one SplineFunction. Most tests build a table with
 * TableOf, evaluate it and compare with a value worked out by hand or with a known curve.
 * Evaluation comes before any look at Segments(), because the segments exist only after it. Where
 * a default is not the expected answer, the tests pass one that would show up, such as NaN or -1.
 */
#include "zk/spline/spline_table.h"

#include "support/user_locale.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace {

using zk::SplineTable;

using zktest::kNaN;
using zktest::kInf;

// A refused text is reported as a failure, yet the table still comes back, so the calling test
// runs on with the points read before the fault. The return works by move; the table cannot be
// copied, since it declares move operations and owns its segments through unique_ptr.
SplineTable TableOf(const std::wstring& points)
{
    SplineTable table;
    EXPECT_TRUE(table.SetPoints(points)) << std::string(points.begin(), points.end());
    return table;
}

TEST(SplineText, GrammarAcceptsAndRefuses)
{
    struct Case {
        const wchar_t* text;
        bool accepted;
        std::vector<double> xs;  // the points that stay, accepted or not
        std::vector<double> ys;
    };
    // One bar after the last point is allowed, but an empty item between bars or a lone bar is
    // not. A point is stored before the text behind it is judged: "1;2;3" is refused and still
    // leaves (1, 2). Numbers may be hexadecimal or infinite, so "0x10;inf" gives x = 16 and an
    // infinite y.
    const Case cases[] = {
        {L"", true, {}, {}},
        {L"  \t\r\n", true, {}, {}},
        {L"1;2", true, {1}, {2}},
        {L" 1 ; 2 | 3 ;\t4 ", true, {1, 3}, {2, 4}},
        {L"1;2|3;4|", true, {1, 3}, {2, 4}},
        {L"1;2|3;4| ", true, {1, 3}, {2, 4}},
        {L"-1.5e1;+.25|0x10;inf", true, {-15, 16}, {0.25, kInf}},
        {L"1;2|x", false, {1}, {2}},
        {L"1,2", false, {}, {}},
        {L"1;", false, {}, {}},
        {L";2", false, {}, {}},
        {L"1 2", false, {}, {}},
        {L"1;2;3", false, {1}, {2}},
        {L"1;2||3;4", false, {1}, {2}},
        {L"|", false, {}, {}},
    };
    for (const auto& c : cases) {
        SplineTable table;
        EXPECT_EQ(table.SetPoints(c.text), c.accepted) << "text " << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(table.XValues(), c.xs) << testing::PrintToString(std::wstring(c.text));
        EXPECT_EQ(table.YValues(), c.ys) << testing::PrintToString(std::wstring(c.text));
    }
}

TEST(SplineText, EmbeddedNulIsAnotherCharacter)
{
    SplineTable table;
    // The length 8 is given because construction from the bare literal would stop at the NUL and
    // leave "1;2", which is accepted.
    EXPECT_FALSE(table.SetPoints(std::wstring(L"1;2\0|3;4", 8)));
    EXPECT_EQ(table.XValues(), std::vector<double>{1});
}

TEST(SplineText, SetReplacesAndAppendAdds)
{
    SplineTable table = TableOf(L"0;0|1;1");
    EXPECT_TRUE(table.AppendPoints(L"2;4"));
    EXPECT_EQ(table.XValues(), (std::vector<double>{0, 1, 2}));
    EXPECT_TRUE(table.SetPoints(L"5;5"));
    EXPECT_EQ(table.XValues(), std::vector<double>{5});
}

TEST(SplineText, ReadsDotsUnderADecimalCommaLocale)
{
    bool dotted = false;
    bool comma = false;
    // The results are kept in variables outside the inner block, so the checks run once german has
    // gone out of scope. "1,5;2" must be refused even where the comma is the decimal sign.
    std::vector<double> xs;
    {
        ZK_USE_GERMAN_LOCALE(german);
        SplineTable table;
        dotted = table.SetPoints(L"1.5;2.25");
        xs = table.XValues();
        SplineTable commaTable;
        comma = commaTable.SetPoints(L"1,5;2");
    }

    EXPECT_TRUE(dotted);
    EXPECT_EQ(xs, std::vector<double>{1.5});
    EXPECT_FALSE(comma);
}

TEST(SplineValue, OneAndTwoPointsAreLines)
{
    SplineTable constant = TableOf(L"2;7");
    SplineTable diagonal = TableOf(L"0;0|1;1");
    SplineTable vertical = TableOf(L"1;0|1;5");
    // The far values ±1e300 show that a line stays finite and exact at a distance. The vertical
    // pair answers the y of its first point, 0, and not 5.
    for (double x : {-1e300, -3.0, 0.0, 0.5, 5.0, 1e300}) {
        EXPECT_EQ(constant.Evaluate(x, -1), 7.0) << x;
        EXPECT_DOUBLE_EQ(diagonal.Evaluate(x, -1), x) << x;
        EXPECT_EQ(vertical.Evaluate(x, -1), 0.0) << "equal x gives slope 0 at " << x;
    }
}

TEST(SplineValue, DefaultOutsideEveryRange)
{
    SplineTable empty;
    SplineTable curve = TableOf(L"0;0|1;1|2;0");
    // The curve and the two-point line are both asked, since a line could otherwise carry NaN or
    // infinity through its arithmetic instead of giving the default.
    for (double x : {kNaN, kInf, -kInf}) {
        EXPECT_EQ(curve.Evaluate(x, -42), -42) << x;
        EXPECT_EQ(TableOf(L"0;0|1;1").Evaluate(x, -42), -42) << x;
    }
    EXPECT_EQ(empty.Evaluate(0.0, 9.5), 9.5);
}

TEST(SplineValue, PassesThroughItsPointsAndContinuesAlongItsEnds)
{
    SplineTable table = TableOf(L"0;0|1;1|2;0");
    EXPECT_EQ(table.Evaluate(0.0, kNaN), 0.0);
    EXPECT_NEAR(table.Evaluate(1.0, kNaN), 1.0, 1e-9);
    EXPECT_NEAR(table.Evaluate(2.0, kNaN), 0.0, 1e-9);

    // Outside, a straight line through the end point with the slope of the
    // end segment's last thousandth.
    const double slopeLeft = (table.Evaluate(0.001, kNaN) - 0.0) / 0.001;
    const double slopeRight = (0.0 - table.Evaluate(1.999, kNaN)) / 0.001;
    // The natural curve bulges above the chords, whose slopes are 1 and -1, so it leaves the first
    // point and reaches the last one more steeply than they do.
    EXPECT_GT(slopeLeft, 1.0);
    EXPECT_LT(slopeRight, -1.0);
    // Both end points have y = 0, so one unit outside the value is the slope itself, negated on
    // the left. Eleven units out an error in the slope grows elevenfold, hence the wider tolerance
    // there.
    EXPECT_NEAR(table.Evaluate(-1.0, kNaN), -slopeLeft, 1e-6);
    EXPECT_NEAR(table.Evaluate(3.0, kNaN), slopeRight, 1e-6);
    EXPECT_NEAR(table.Evaluate(-11.0, kNaN), -11.0 * slopeLeft, 1e-5);
}

TEST(SplineValue, CollinearPointsStayOnTheirLine)
{
    // All five points lie on y = 2x + 1 at uneven distances, for example 2.5 gives 6. The loop
    // runs from -5 to 12, so it covers both continuations as well as the cubics.
    SplineTable table = TableOf(L"0;1|1;3|2.5;6|3;7|7;15");
    for (double x = -5.0; x <= 12.0; x += 0.37)
        EXPECT_NEAR(table.Evaluate(x, kNaN), 2.0 * x + 1.0, 1e-9) << x;
}

TEST(SplineValue, FollowsASmoothCurveThroughDensePoints)
{
    // The 33 points span one period in steps of pi/16. The sine has no curvature at 0 and 2 pi,
    // which suits the natural ends. std::to_wstring keeps six decimals, a rounding far below the
    // tolerance of 2e-3, and the bar left after the last point is valid.
    std::wstring points;
    for (int i = 0; i <= 32; ++i) {
        const double x = i * std::numbers::pi / 16.0;
        points += std::to_wstring(x) + L";" + std::to_wstring(std::sin(x)) + L"|";
    }
    SplineTable table = TableOf(points);
    for (double x = 0.05; x < 2 * std::numbers::pi; x += 0.1)
        EXPECT_NEAR(table.Evaluate(x, kNaN), std::sin(x), 2e-3) << x;
}

TEST(SplineSegments, JoinSmoothlyWithNaturalEnds)
{
    SplineTable table = TableOf(L"0;0|1;2|2;1|4;3|5;0");
    table.Evaluate(0.5, kNaN);
    const auto& segments = table.Segments();
    ASSERT_EQ(segments.size(), 6u);  // left line, four cubics, right line

    const zk::SplineFunction& first = *segments[1];
    // With x(t) = ax t^3 + bx t^2 + cx t + dx the second derivative is 6 ax t + 2 bx. At t = 0
    // only 2 bx remains, so zero curvature means bx = 0; at the far end it is taken at t = chord.
    EXPECT_EQ(first.bx, 0.0);
    EXPECT_EQ(first.by, 0.0);
    const zk::SplineFunction& last = *segments[4];
    EXPECT_NEAR(6 * last.ax * last.chord + 2 * last.bx, 0.0, 1e-12);
    EXPECT_NEAR(6 * last.ay * last.chord + 2 * last.by, 0.0, 1e-12);
    EXPECT_EQ(last.endTangentX, 0.0);

    for (size_t i = 1; i <= 4; ++i) {
        const zk::SplineFunction& s = *segments[i];
        const double h = s.chord;
        // At t = chord each cubic must reach its stored end point.
        EXPECT_NEAR(((s.ax * h + s.bx) * h + s.cx) * h + s.dx, s.endX, 1e-12) << i;
        EXPECT_NEAR(((s.ay * h + s.by) * h + s.cy) * h + s.dy, s.endY, 1e-12) << i;
        // The fourth cubic is left out because segments[5] is the straight continuation. At each
        // inner joint the derivative at the end of one cubic must equal cx and cy of the next,
        // which are its derivative at t = 0.
        if (i < 4) {
            const zk::SplineFunction& next = *segments[i + 1];
            EXPECT_NEAR(3 * s.ax * h * h + 2 * s.bx * h + s.cx, next.cx, 1e-12) << i;
            EXPECT_NEAR(3 * s.ay * h * h + 2 * s.by * h + s.cy, next.cy, 1e-12) << i;
            EXPECT_EQ(s.endTangentX, next.cx) << i;
            EXPECT_EQ(s.endTangentY, next.cy) << i;
        }
    }
}

TEST(SplineSegments, RebuiltAfterEveryChange)
{
    SplineTable table = TableOf(L"0;0|1;1");
    EXPECT_DOUBLE_EQ(table.Evaluate(3.0, kNaN), 3.0);
    table.AddPoint(2.0, 0.0);
    // AddPoint drops the segments at once; the next evaluation builds them from three points, so
    // the old line, which gives 2 at x = 2, must not answer.
    EXPECT_TRUE(table.Segments().empty());
    EXPECT_NEAR(table.Evaluate(2.0, kNaN), 0.0, 1e-9);
    // A refused text drops the segments too, even though "oops" adds no point.
    EXPECT_FALSE(table.AppendPoints(L"oops"));
    EXPECT_TRUE(table.Segments().empty());
    table.ClearSegments();
    EXPECT_NEAR(table.Evaluate(1.0, kNaN), 1.0, 1e-9);
}

TEST(SplineValue, PointsOutOfOrderEndWithoutHanging)
{
    // Every evaluation must come back: the segment solve is bounded. A table
    // the solve cannot fit answers NaN everywhere, never a stray number.
    const struct {
        const wchar_t* points;
        bool solvable;
    } tables[] = {
        {L"0;0|2;1|1;2|3;3", true},
        {L"0;0|1;1|1;1|2;0", false},
        {L"3;0|2;1|1;0", false},
        {L"0;0|1e300;1|-1e300;0|5;5", false},
        {L"0;0|1e-300;1e300|2e-300;-1e300", false},
        {L"0;0|1;nan|2;0", false},
    };
    // The default is 0.0, a finite number, so a NaN can only come from the table's own segments.
    // The first table runs backwards in x from 2 to 1 and still has to give finite values.
    for (const auto& t : tables) {
        SplineTable table = TableOf(t.points);
        for (double x = -4.0; x <= 4.0; x += 0.25) {
            const double y = table.Evaluate(x, 0.0);
            if (t.solvable) {
                EXPECT_TRUE(std::isfinite(y)) << testing::PrintToString(std::wstring(t.points)) << " at " << x;
            } else {
                EXPECT_TRUE(std::isnan(y)) << testing::PrintToString(std::wstring(t.points)) << " at " << x;
            }
        }
    }
}

TEST(SplineValue, EqualNeighboursAnswerNaNAroundThem)
{
    SplineTable table = TableOf(L"0;0|1;1|1;1|2;0");
    // x = 0.5 lies between the first two points, away from the repeated one, so the NaN is not
    // confined to the segment of zero length.
    EXPECT_TRUE(std::isnan(table.Evaluate(0.5, 0.0)));
}

TEST(SplineSet, TableNumbersAboveNineAreRefused)
{
    zk::SplineSet set;
    EXPECT_FALSE(zk::SetSplinePoints(set, 10, L"0;0"));
    EXPECT_FALSE(zk::AppendSplinePoints(set, 10, L"0;0"));
    EXPECT_FALSE(zk::AddSplinePoint(set, 10, 0, 0));
    EXPECT_EQ(zk::EvaluateSpline(set, 10, 0.5, -7), -7);

    EXPECT_TRUE(zk::SetSplinePoints(set, 9, L"0;0|1;2"));
    EXPECT_TRUE(zk::AppendSplinePoints(set, 9, L"2;4"));
    EXPECT_TRUE(zk::AddSplinePoint(set, 0, 1, 5));
    // Set and append together give (0, 0), (1, 2), (2, 4), a line of slope 2, so 1.5 answers 3.
    // Table 0 holds one point and is constant at 5, while table 1 stayed empty and gives the
    // default.
    EXPECT_NEAR(zk::EvaluateSpline(set, 9, 1.5, -7), 3.0, 1e-9);
    EXPECT_EQ(zk::EvaluateSpline(set, 0, 100, -7), 5.0);
    EXPECT_EQ(zk::EvaluateSpline(set, 1, 100, -7), -7);
}

} // namespace

namespace {

TEST(SplineSegmentSolve, NewtonCycleFallsBackToBisection)
{
    // x(t) = (t-2)^3 - 2(t-2) + 2: Newton from the middle, t = 2, jumps
    // between 2 and 3 for ever; the root lies at t = 0.2307..., inside the segment.
    zk::SplineFunction segment;
    // The coefficients are the cube multiplied out: t^3 - 6t^2 + 10t - 2. It gives -2 at t = 0 and
    // 6 at t = 4, so the target 0 is bracketed by the ends and halving the interval can find it.
    segment.chord = 4.0;
    segment.ax = 1.0;
    segment.bx = -6.0;
    segment.cx = 10.0;
    segment.dx = -2.0;
    segment.cy = 1.0;  // y(t) = t shows where the solve ended
    const double root = segment.ValueAt(0.0);
    EXPECT_NEAR(root, 0.2307076458, 1e-5);
}

} // namespace
