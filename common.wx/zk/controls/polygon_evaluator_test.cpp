/*
 * Feeds value pairs to an evaluator and checks the pixel polylines, the last point and the point
 * count it reports. Plot and curve range are set first, then the pairs go in, and the results are
 * read at the end. Columns grow with x, while rows shrink as y grows, because pixel rows count
 * downwards.
 */
#include "zk/controls/polygon_evaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace zk {
namespace {

using Polylines = std::vector<std::vector<Point>>;

// A plot 101 x 51 pixels at (10, 20): x 0..10 spans 100 columns, y 0..5 50 rows.
Polylines Evaluate(const std::vector<DoubleValuePair>& pairs, const CurveRange& range = {0, 10, 0, 5})
{
    ValuePairArray array;
    for (const auto& p : pairs)
        array.Append(p.x, p.y);
    // The capacity of 256 is above the number of pairs in the cases, so it never cuts a curve
    // short here.
    PolygonEvaluator evaluator(256);
    evaluator.SetPlot(Rect{10, 20, 101, 51});
    evaluator.SetCurve(range);
    array.ForEach(evaluator);
    return evaluator.GetPolylines();
}

TEST(PolygonEvaluator, MapsLimitsOntoTheEdgeRowsAndColumns)
{
    struct Case {
        DoubleValuePair pair;
        CurveRange range;
        Point expected;
    };
    const Case cases[] = {
        {{0, 0}, {0, 10, 0, 5}, {10, 70}},     // x minimum left, y minimum bottom row
        {{10, 5}, {0, 10, 0, 5}, {110, 20}},   // x maximum right, y maximum top row
        {{2.5, 2.5}, {0, 10, 0, 5}, {35, 45}},
        {{0.5, 0.5}, {3, 3, 7, 7}, {60, 45}},  // equal limits map the raw fraction
    };
    // Width 101 gives 100 steps, so x 2.5 of 0..10 lands in column 10 + 0.25 * 100 = 35, and y 2.5
    // of 0..5 in row 20 + 0.5 * 50 = 45.
    for (const Case& c : cases) {
        PolygonEvaluator evaluator(4);
        evaluator.SetPlot(Rect{10, 20, 101, 51});
        evaluator.SetCurve(c.range);
        ASSERT_TRUE(evaluator.Process(0, 1, c.pair));
        Point last;
        ASSERT_TRUE(evaluator.GetLastPoint(last));
        EXPECT_EQ(last, c.expected) << c.pair.x << "," << c.pair.y;
    }
}

TEST(PolygonEvaluator, ClipsSegmentsToThePlot)
{
    struct Case {
        std::vector<DoubleValuePair> pairs;
        Polylines expected;
    };
    // A line needs two finite neighbours: a NaN between two points leaves single points that draw
    // nothing, while two points on each side give two lines. The value 1 lies in row 70 - 0.2 * 50
    // = 60.
    const Case cases[] = {
        {{{0, 0}, {10, 5}}, {{{10, 70}, {110, 20}}}},
        {{{-10, 2.5}, {20, 2.5}}, {{{10, 45}, {110, 45}}}},
        {{{0, 5}, {10, 5}}, {{{10, 20}, {110, 20}}}},            // a flat curve at y maximum stays visible
        {{{-1e300, 1}, {1e300, 1}}, {{{10, 60}, {110, 60}}}},
        {{{0, 1}, {5, NAN}, {10, 1}}, {}},                       // NaN breaks the line
        {{{0, 1}, {5, 1}, {5, NAN}, {6, 1}, {10, 1}}, {{{10, 60}, {60, 60}}, {{70, 60}, {110, 60}}}},
        {{{-5, 100}, {20, 100}}, {}},
        {{{0, 1}, {INFINITY, 1}}, {}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Evaluate(c.pairs), c.expected) << c.pairs.size();
}

TEST(PolygonEvaluator, FarPointsKeepTheirCrossOutsideThePlot)
{
    PolygonEvaluator evaluator(4);
    evaluator.SetPlot(Rect{10, 20, 101, 51});
    evaluator.SetCurve({0, 10, 0, 5});
    Point last;
    EXPECT_FALSE(evaluator.GetLastPoint(last));
    evaluator.Process(0, 1, {1e300, -1e300});
    ASSERT_TRUE(evaluator.GetLastPoint(last));
    // Huge values are held just outside the plot instead of overflowing a pixel coordinate: 10 +
    // 101 + 10 = 121 and 20 + 51 + 10 = 81.
    EXPECT_EQ(last, (Point{121, 81}));
    EXPECT_EQ(evaluator.GetPointCount(), 1);
}

TEST(PolygonEvaluator, IgnoresPairsBeyondItsCapacity)
{
    PolygonEvaluator evaluator(2);
    evaluator.SetPlot(Rect{0, 0, 11, 11});
    evaluator.SetCurve({0, 10, 0, 10});
    // Pairs past the second are dropped, yet Process keeps returning true.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(evaluator.Process(i, 4, {static_cast<double>(i), 0}));
    EXPECT_EQ(evaluator.GetPointCount(), 2);
    EXPECT_EQ(evaluator.GetPolylines(), (Polylines{{{0, 10}, {1, 10}}}));
    PolygonEvaluator none(0);
    none.SetCurve({});
    EXPECT_FALSE(none.Process(0, 1, {0, 0}));
}

} // namespace
} // namespace zk
