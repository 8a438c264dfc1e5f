#include "scope/model/scope_trace_path.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using zkx::ColumnExtent;
using zkx::PlotPoint;

// Folds the points in order as the data set does, a run per point.
zkx::ColumnEnvelope EnvelopeOf(const std::vector<PlotPoint>& points, int width)
{
    zkx::ColumnEnvelope envelope;
    envelope.Resize(width);
    for (const PlotPoint& p : points)
        envelope.FoldRun(p.x, ColumnExtent{p.y, p.y, p.y, p.y});
    return envelope;
}

std::vector<PlotPoint> Copy(std::span<const PlotPoint> points)
{
    return {points.begin(), points.end()};
}

TEST(ScopeTracePath, FirstLowestHighestLastPerColumnWithTheNeighboursOfThePlot)
{
    const std::vector<PlotPoint> points = {{-1, 7}, {0, 5}, {0, 9}, {0, 2}, {0, 6}, {2, 4}, {2, 4}, {3, 8}, {5, 1}};
    scope::TracePath path;
    const auto envelope = EnvelopeOf(points, 4);
    EXPECT_EQ(Copy(path.FromEnvelope(envelope, 4, 10)),
              (std::vector<PlotPoint>{{-1, 7}, {0, 5}, {0, 2}, {0, 9}, {0, 6}, {2, 4}, {3, 8}, {4, 5}}));
}

TEST(ScopeTracePath, FarPointsAreCutWhereTheLineLeavesTheBox)
{
    scope::TracePath path;
    // The neighbour far left: the line enters at x = -1 on its way to (9, 10).
    const auto far = EnvelopeOf({{-1001, 10 - 1010}, {9, 10}}, 20);
    EXPECT_EQ(Copy(path.FromEnvelope(far, 20, 50)), (std::vector<PlotPoint>{{-1, 0}, {9, 10}}));

    // A spike far above the plot is cut at the guard above it, and both
    // pieces meet there.
    const std::vector<PlotPoint> spike = {{0, 10}, {1, -1'000'000'000}, {2, 10}};
    const auto cut = Copy(path.FromPoints(spike, 3, 20));
    const scope::PathBox box = scope::PlotPathBox(3, 20);
    ASSERT_EQ(cut.size(), 4u);
    EXPECT_EQ(cut.front(), (PlotPoint{0, 10}));
    EXPECT_EQ(cut[1].y, box.top);
    EXPECT_EQ(cut[1].x, 0);   // leaves close to x = 0: the line is almost upright
    EXPECT_EQ(cut[2].y, box.top);
    EXPECT_EQ(cut.back(), (PlotPoint{2, 10}));
}

TEST(ScopeTracePath, EveryPointStaysInsideTheBox)
{
    const std::vector<std::vector<PlotPoint>> lines = {
        {{-(1 << 30), -(1 << 30)}, {1 << 30, 1 << 30}},
        {{5, 1 << 30}, {6, 1 << 30}, {7, -(1 << 30)}},
        {{3, 3}},
        {{-(1 << 30), 5}},
        {},
    };
    scope::TracePath path;
    const scope::PathBox box = scope::PlotPathBox(10, 10);
    for (const auto& line : lines) {
        for (const PlotPoint& p : path.FromPoints(line, 10, 10)) {
            EXPECT_GE(p.x, box.left);
            EXPECT_LE(p.x, box.right);
            EXPECT_GE(p.y, box.top);
            EXPECT_LE(p.y, box.bottom);
        }
    }
    EXPECT_TRUE(path.FromEnvelope(EnvelopeOf({}, 10), 10, 10).empty());
}

} // namespace
