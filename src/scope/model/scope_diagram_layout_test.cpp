/*
 * Pins down the diagram's rectangles, repaint timing and time conversions with worked numbers. The
 * layout tests compare whole rectangles for ordinary sizes and check only for negative sizes in
 * extreme ones. The timer and time tests are mostly tables whose rows sit on both sides of each
 * limit. Since the functions keep no state, the one thing carried from call to call is the tick
 * counter, which the test holds itself.
 */
#include "scope/model/scope_diagram_layout.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using scope::LayoutScopeDiagram;
using scope::ScopeDiagramLayout;
using zk::Rect;

TEST(ScopeDiagramLayout, WorkedExampleWithFourOneAndNoRecords)
{
    // 800 x 600, legend texts 100 x 13, scale texts 60 x 13.
    const ScopeDiagramLayout four = LayoutScopeDiagram({0, 0, 800, 600}, {100, 13}, {60, 13}, 4);
    // A quarter of the plot's width stays free on each side: 696 * 25 / 100 = 174, so the bar
    // starts at 24 + 174 = 198 and is 696 - 348 = 348 wide.
    EXPECT_EQ(four.rangeBar, (Rect{198, 10, 348, 8}));
    EXPECT_EQ(four.markerStrip, (Rect{10, 23, 14, 515}));
    // A cell is the text plus its spacing, 100 + 10 by 13 + 5. The row starts at 577 because the
    // inner area ends at 590 and the last row needs only its 13 of text.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(four.legendCells[i], (Rect{24 + 110 * i, 577, 110, 18})) << i;
    EXPECT_EQ(four.dateLine, (Rect{24, 560, 696, 12}));
    EXPECT_EQ(four.scaleStrip, (Rect{730, 23, 60, 515}));
    // One gap wider than the plot, because the labels are cut off before the plot's right gap.
    EXPECT_EQ(four.timeLabels, (Rect{24, 543, 701, 12}));
    EXPECT_EQ(four.plot, (Rect{24, 23, 696, 515}));
    EXPECT_EQ(four.scaleLineHeight, 13);

    const ScopeDiagramLayout one = LayoutScopeDiagram({0, 0, 800, 600}, {100, 13}, {60, 13}, 1);
    // One record needs a single legend row just as four do here, so the plot does not change.
    EXPECT_EQ(one.plot, four.plot);
    EXPECT_EQ(one.legendCells[0], four.legendCells[0]);

    // Without records the texts count as 12 x 12 and there is no legend.
    const ScopeDiagramLayout none = LayoutScopeDiagram({0, 0, 800, 600}, {100, 13}, {60, 13}, 0);
    // The plot gains the 48 that the scale strip gives up (60 to 12) and the 13 of the legend row,
    // and the range bar grows with it: 744 * 25 / 100 = 186 on each side.
    EXPECT_EQ(none.rangeBar, (Rect{210, 10, 372, 8}));
    EXPECT_EQ(none.markerStrip, (Rect{10, 23, 14, 528}));
    EXPECT_EQ(none.dateLine, (Rect{24, 573, 744, 12}));
    EXPECT_EQ(none.scaleStrip, (Rect{778, 23, 12, 528}));
    EXPECT_EQ(none.timeLabels, (Rect{24, 556, 749, 12}));
    EXPECT_EQ(none.plot, (Rect{24, 23, 744, 528}));
    EXPECT_EQ(none.scaleLineHeight, 12);
}

TEST(ScopeDiagramLayout, LegendWrapsIntoRowsOfWholeCells)
{
    // 300 wide: r is 266 wide after the marker strip, so two cells of 110 a row.
    const ScopeDiagramLayout layout = LayoutScopeDiagram({0, 0, 300, 400}, {100, 13}, {12, 12}, 3);
    // Two rows take 2 * 18 - 5 = 31 above the inner bottom edge at 390, which puts the legend's
    // top at 359.
    EXPECT_EQ(layout.legendCells[0], (Rect{24, 359, 110, 18}));
    EXPECT_EQ(layout.legendCells[1], (Rect{134, 359, 110, 18}));
    EXPECT_EQ(layout.legendCells[2], (Rect{24, 377, 110, 18}));
    // Adds up from the plot's bottom edge: gap, time labels, gap, date line, gap, and then the
    // legend begins.
    EXPECT_EQ(layout.plot.y + layout.plot.height + 5 + 12 + 5 + 12 + 5, 359);
}

TEST(ScopeDiagramLayout, NoRectangleEverGetsANegativeSize)
{
    const int huge = std::numeric_limits<int>::max();
    struct Case {
        Rect client;
        zk::Size legend;
        zk::Size scale;
        int records;
    };
    // In the third case 180 - 13 = 167 are left under the range bar, and the legend's 150 leave 17
    // for one gap and the date line. In the fourth, 180 - 14 = 166 is exactly the scale strip. The
    // last two cases also go beyond both ends of the record count, 9 and -1.
    const std::vector<Case> cases = {
        {{0, 0, 0, 0}, {100, 13}, {60, 13}, 4},
        {{0, 0, 30, 30}, {100, 13}, {60, 13}, 4},
        {{0, 0, 200, 200}, {12, 150}, {12, 12}, 1},   // the legend takes the whole height
        {{0, 0, 200, 200}, {12, 12}, {166, 12}, 1},   // the scale strip the whole width
        {{0, 0, huge, huge}, {huge, huge}, {huge, huge}, 9},
        {{-5, -5, -10, -10}, {-1, -1}, {-1, -1}, -1},
    };
    for (const Case& c : cases) {
        const ScopeDiagramLayout layout = LayoutScopeDiagram(c.client, c.legend, c.scale, c.records);
        std::vector<Rect> all = {layout.plot,     layout.timeLabels, layout.markerStrip,
                                 layout.rangeBar, layout.dateLine,   layout.scaleStrip};
        // The legend cells are checked as well, also where the record count is 0 and no cell is
        // placed.
        all.insert(all.end(), layout.legendCells.begin(), layout.legendCells.end());
        for (const Rect& r : all) {
            EXPECT_GE(r.width, 0) << c.client.width << " x " << c.client.height;
            EXPECT_GE(r.height, 0) << c.client.width << " x " << c.client.height;
        }
    }
}

TEST(ScopeDiagramTimer, DividerByTimeBaseAndSampleCount)
{
    struct Case {
        double timePerDivision;
        std::uint32_t samples;
        int divider;
    };
    // Each limit belongs to the lower divider: 60.0 s and 10000 samples still give 0, while 60.1 s
    // or 10001 samples give 2. Samples alone reach at most 4; 10 takes a time base above 3600 s.
    const Case cases[] = {
        {60.0, 0, 0},    {60.1, 0, 2},      {600.0, 0, 2},     {600.1, 0, 4},      {3600.0, 0, 4},
        {3600.1, 0, 10}, {1.0, 10000, 0},   {1.0, 10001, 2},   {1.0, 20000, 2},    {1.0, 20001, 4},
        {100.0, 15000, 2}, {3601.0, 20001, 10}, {0.0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scope::RefreshDivider(c.timePerDivision, c.samples), c.divider)
            << c.timePerDivision << " s, " << c.samples;
}

TEST(ScopeDiagramTimer, TicksRepaintOnChangeOrEveryDividerTicksWhileRunning)
{
    struct Case {
        const char* what;
        int divider;
        bool changed;
        bool running;
        std::vector<bool> repaints;
    };
    // The fifth tick of the last row shows that the count starts again after a repaint. In the
    // "changed" row the flag stays set on every tick, so the divider of 4 has no effect.
    const Case cases[] = {
        {"idle", 0, false, false, {false, false, false}},
        {"idle with a divider", 2, false, false, {false, false, false}},
        {"changed", 4, true, false, {true, true, true}},
        {"running", 0, false, true, {true, true, true}},
        {"running, every second", 2, false, true, {false, true, false, true}},
        {"running, every fourth", 4, false, true, {false, false, false, true, false}},
    };
    for (const Case& c : cases) {
        // One counter runs through all ticks of a case and starts at 0 for the next case.
        int ticks = 0;
        std::vector<bool> repaints;
        for (std::size_t i = 0; i < c.repaints.size(); ++i)
            repaints.push_back(scope::TickRepaints(ticks, c.divider, c.changed, c.running));
        EXPECT_EQ(repaints, c.repaints) << c.what;
    }
}

TEST(ScopeDiagramTimer, IntervalOutsideTenToTenThousandMsIsTheDefault)
{
    // 10 and 10000 belong to the range themselves; 9 and 10001 are the nearest values that fall
    // back to the default.
    const struct {
        bool stored;
        int value;
        int interval;
    } cases[] = {{false, 0, 100}, {true, 250, 250}, {true, 10, 10},   {true, 10000, 10000},
                 {true, 9, 100},   {true, 0, 100},   {true, -5, 100}, {true, 10001, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(scope::RefreshIntervalMs(c.stored, c.value), c.interval) << c.stored << " " << c.value;
}

TEST(ScopeDiagramTimes, DigitsOfEdgeAndReadoutTimes)
{
    // 1e-12 would need 12 decimals and is held at 7. Zero and negative values have no logarithm
    // and give none.
    const struct {
        double timePerDivision;
        int edge;
    } cases[] = {{0.1, 1}, {0.02, 2}, {1.0, 0}, {100.0, 0}, {0.5, 1}, {0.001, 3}, {1e-12, 7}, {0.0, 0}, {-1.0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(scope::EdgeTimeDigits(c.timePerDivision), c.edge) << c.timePerDivision;
    }
    EXPECT_EQ(scope::EdgeTimeDigits(0.1) + scope::kReadoutExtraDigits, 4);
    EXPECT_EQ(scope::EdgeTimeDigits(0.02) + scope::kReadoutExtraDigits, 5);
    EXPECT_EQ(scope::EdgeTimeDigits(1.0) + scope::kReadoutExtraDigits, 3);
}

TEST(ScopeDiagramTimes, SecondsToTicks)
{
    EXPECT_EQ(scope::EdgeTimeTicks(1.0), 10'000'000);
    // -1,000,000 plus 0.0005 is -999,999.9995, which the cast cuts to -999,999. SampleTimeTicks
    // rounds the same sum down and keeps -1,000,000.
    EXPECT_EQ(scope::EdgeTimeTicks(-0.1), -999'999);   // cut toward zero
    EXPECT_EQ(scope::SampleTimeTicks(-0.1), -1'000'000);
    EXPECT_EQ(scope::SampleTimeTicks(0.123456789), 1'234'567);
    // 25 ns is a quarter of a tick, and a time between samples is never rounded up.
    EXPECT_EQ(scope::PointerTimeTicks(2.5e-8), 0);
    EXPECT_EQ(scope::EdgeTimeTicks(std::numeric_limits<double>::quiet_NaN()), 0);
    // Far beyond 64 bits: the result is held at the largest tick count instead of turning into an
    // arbitrary number.
    EXPECT_GT(scope::EdgeTimeTicks(1e300), 0);
}

TEST(ScopeDiagramTimes, RangeInViewIsTheWholeBarWithoutDuration)
{
    // The view itself spans two seconds here, yet a duration of 0 decides alone, which avoids the
    // division.
    const scope::RangeFractions none = scope::RangeInView(-1.0, 1.0, 0.0);
    EXPECT_EQ(none.length, 1.0);
    EXPECT_EQ(none.start, 0.0);
    const scope::RangeFractions half = scope::RangeInView(1.0, 2.0, 4.0);
    EXPECT_EQ(half.length, 0.25);
    EXPECT_EQ(half.start, 0.25);
}

} // namespace
