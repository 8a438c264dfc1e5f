/*
 * Checks the axes and the grid of a chart: how a range of values is widened to round ends, where
 * ticks and labels land, which lines are drawn, and how zooming and scrolling change the ranges.
 * An axis tested alone is given its ends first, then fits and places its labels, then draws; for a
 * grid, LayoutAxes finds the ends. A recording canvas supplies the text sizes and keeps the drawn
 * lines, so the expected positions can be worked out by hand.
 */
#include "charts/core/charts_grid.h"
#include "charts/tests/axis_labels.h"
#include "charts/tests/recording_canvas.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace charts {
namespace {

using test::RecordingCanvas;
using test::Labels;

using zktest::kInf;
// The two sides the tests pass to ChartsAxisSettings. The axis called nowhere below is given 1,
// which is neither of them.
constexpr int kLeft = 0;
constexpr int kBottom = 2;

TEST(ChartsNumericalAxis, RangeStepAndLabels)
{
    ChartsAxisSettings fixedZero(kBottom);
    fixedZero.SetFixedStart(0);
    // A row holds the range asked for, the settings, the ends the axis must choose and its label
    // texts. For 0 to 87, steps of 10 need nine intervals, so the top becomes 90. A null in labels
    // skips the text comparison; the ends are still checked.
    const struct {
        double minimum, maximum;
        ChartsAxisSettings settings;
        double bottom, top;
        const wchar_t* labels;
    } rows[] = {
        {0, 87, ChartsAxisSettings(kBottom), 0, 90, L"0 10 20 30 40 50 60 70 80 90"},
        {0, 100, ChartsAxisSettings(kBottom), 0, 100, L"0 100"},
        {0, 0.3, ChartsAxisSettings(kBottom), 0, 0.3, L"0 0.1 0.2 0.3"},
        {0, 0, ChartsAxisSettings(kBottom), -1, 1, L"-1 0 1"},
        {0, 1.5e6, ChartsAxisSettings(kBottom), 0, 2e6, L"0 1e+06 2e+06"},
        {3, 7, fixedZero, 0, 7, L"0 1 2 3 4 5 6 7"},
        {12, 87, fixedZero, 0, 90, L"0 10 20 30 40 50 60 70 80 90"},
        {0, 0, fixedZero, -1, 1, L"-1 0 1"},
        // A quotient a hair above a whole number counts as whole.
        {0, 0.07, ChartsAxisSettings(kBottom), 0, 0.07, L"0 0.01 0.02 0.03 0.04 0.05 0.06 0.07"},
        {-0.07, 0, ChartsAxisSettings(kBottom), -0.07, 0, L"-0.07 -0.06 -0.05 -0.04 -0.03 -0.02 -0.01 0"},
        {-5, 5, ChartsAxisSettings(kBottom), -10, 10, L"-10 0 10"},
        // Non-finite ends take the other's value.
        {std::nan(""), 5, ChartsAxisSettings(kBottom), 4, 6, L"4 5 6"},
        {5, kInf, ChartsAxisSettings(kBottom), 4, 6, L"4 5 6"},
        {-kInf, kInf, ChartsAxisSettings(kBottom), -1, 1, L"-1 0 1"},
        // Ends are clamped and kept apart.
        {0, 1e308, ChartsAxisSettings(kBottom), 0, 1e300, L"0 1e+300"},
        {1e300, 1e300, ChartsAxisSettings(kBottom), 1e300 - 1e294, 1e300 + 1e294, nullptr},
        {7, 3, ChartsAxisSettings(kBottom), 3, 7, L"3 4 5 6 7"},
        {7.291122019556397e-304, 7.291122019556398e-304, ChartsAxisSettings(kBottom), -1, 1, L"-1 0 1"},
        {5e6, 5e6, ChartsAxisSettings(kBottom), 4999990, 5000010, nullptr},
    };
    for (const auto& row : rows) {
        const ChartsNumericalAxis axis("y", row.minimum, row.maximum, row.settings);
        // The tolerance is a share of the expected end, so an expected 0 must be met exactly,
        // while 1e300 may be off by 1e288.
        EXPECT_NEAR(axis.GetMinValue(), row.bottom, std::fabs(row.bottom) * 1e-12) << row.minimum << ".." << row.maximum;
        EXPECT_NEAR(axis.GetMaxValue(), row.top, std::fabs(row.top) * 1e-12) << row.minimum << ".." << row.maximum;
        if (row.labels) {
            EXPECT_EQ(Labels(axis), row.labels) << row.minimum << ".." << row.maximum;
        }
        // These hold for each row, whatever its labels: the widened range stays finite and has at
        // most twelve labels.
        EXPECT_LE(axis.GetLabels().size(), 12u);
        EXPECT_TRUE(std::isfinite(axis.GetMinValue()) && std::isfinite(axis.GetMaxValue()));
    }
}

TEST(ChartsAxis, TicksAndIntervals)
{
    // Four categories have five ticks, one at each border of a band. The axis runs upward from y
    // 250 to y 50, so a band is 200 / 4 = 50 high. PointAt takes a share of the length: 0.5 gives
    // y 150.
    ChartsCategoricalAxis categories("x", {L"a", L"b", L"c", L"d"}, ChartsAxisSettings(kLeft, 1));
    categories.SetEnds({50, 250}, {50, 50});
    EXPECT_EQ(categories.TickCount(), 5u);
    EXPECT_EQ(categories.TickSpacing(), 50);
    EXPECT_EQ(categories.TickPosition(0), (ChartsPoint{50, 250}));
    EXPECT_EQ(categories.TickPosition(4), (ChartsPoint{50, 50}));
    EXPECT_EQ(categories.PointAt(0.5), (ChartsPoint{50, 150}));

    // The labels 0 to 90 in tens make ten ticks and nine intervals over 90 pixels, so 10 pixels
    // for an interval.
    ChartsNumericalAxis values("y", 0, 90, ChartsAxisSettings(kBottom));
    values.SetEnds({10, 300}, {100, 300});
    EXPECT_EQ(values.TickCount(), 10u);
    EXPECT_EQ(values.TickSpacing(), 10);
    EXPECT_EQ(values.TickPosition(9), (ChartsPoint{100, 300}));

    // Without the second argument 1, two categories have two ticks and a single interval between
    // them. Margins are counted in intervals, so the 90 pixels split in three and the first tick
    // lies 30 in.
    ChartsAxisSettings margins(kBottom);
    margins.SetStartMargin(1);
    margins.SetEndMargin(1);
    ChartsCategoricalAxis spaced("x", {L"a", L"b"}, margins);
    spaced.SetEnds({0, 0}, {90, 0});
    EXPECT_EQ(spaced.TickSpacing(), 30); // margin, one interval, margin
    EXPECT_EQ(spaced.TickPosition(0), (ChartsPoint{30, 0}));

    // No interval at all: no spacing, nothing infinite.
    ChartsCategoricalAxis empty("x", {}, ChartsAxisSettings(kLeft, 1));
    empty.SetEnds({0, 100}, {0, 0});
    EXPECT_EQ(empty.TickSpacing(), 0);
    ChartsCategoricalAxis emptyValues("x", {}, ChartsAxisSettings(kBottom));
    emptyValues.SetEnds({0, 0}, {100, 0});
    EXPECT_EQ(emptyValues.TickSpacing(), 0);

    // An axis on neither of the two sides has no spacing, puts its ticks at the origin and draws
    // no line.
    ChartsCategoricalAxis nowhere("x", {L"a", L"b"}, ChartsAxisSettings(1));
    nowhere.SetEnds({0, 0}, {100, 0});
    EXPECT_EQ(nowhere.TickSpacing(), 0);
    EXPECT_EQ(nowhere.TickPosition(1), (ChartsPoint{0, 0}));
    RecordingCanvas canvas;
    nowhere.Draw(canvas);
    EXPECT_TRUE(canvas.lines.empty());
}

// The canvas makes a character 10 wide and text 12 high unless a size is set. FitLabels has to
// come before PlaceLabels, since right alignment and centring need the labels' sizes.
TEST(ChartsAxis, PlacesLabelsBesideTheirTicks)
{
    RecordingCanvas canvas;
    ChartsCategoricalAxis left("x", {L"abc", L"d", L"e", L"f"}, ChartsAxisSettings(kLeft, 1));
    left.SetEnds({50, 250}, {50, 50});
    left.FitLabels(canvas);
    left.PlaceLabels();
    // 30 x 12: right-aligned 10 left of the axis, centred half a band above
    // its tick.
    EXPECT_EQ(left.GetLabels()[0].GetPosition(), (ChartsPoint{50 - 10 - 30, 250 - 6 - 25}));
    // One band of 50 further up, and one character wide, so the label starts 20 left of the axis
    // instead of 40.
    EXPECT_EQ(left.GetLabels()[1].GetPosition(), (ChartsPoint{50 - 10 - 10, 250 - 50 - 6 - 25}));

    ChartsNumericalAxis bottom("y", 0, 90, ChartsAxisSettings(kBottom));
    bottom.SetEnds({10, 300}, {100, 300});
    bottom.FitLabels(canvas);
    bottom.PlaceLabels();
    // Bottom labels are centred on their tick, 8 below the axis: "0" is 10 wide and moves 5 left,
    // "90" is 20 wide and moves 10 left.
    EXPECT_EQ(bottom.GetLabels()[0].GetPosition(), (ChartsPoint{10 - 5, 308}));
    EXPECT_EQ(bottom.GetLabels()[9].GetPosition(), (ChartsPoint{100 - 10, 308}));
}

TEST(ChartsAxis, DrawsLineTicksAndLabels)
{
    RecordingCanvas canvas;
    ChartsNumericalAxis bottom("y", 0, 2, ChartsAxisSettings(kBottom));
    bottom.SetEnds({10, 300}, {110, 300});
    bottom.FitLabels(canvas);
    bottom.PlaceLabels();
    bottom.Draw(canvas);
    // One axis line and three ticks, for 0, 1 and 2. The axis line comes first and runs 3 pixels
    // past its end, from 110 to 113; a tick reaches 5 pixels below it.
    ASSERT_EQ(canvas.lines.size(), 4u);
    EXPECT_EQ(canvas.lines[0].from, (ChartsPoint{10, 300}));
    EXPECT_EQ(canvas.lines[0].to, (ChartsPoint{113, 300}));
    EXPECT_EQ(canvas.lines[0].pen.GetColour(), (ChartsColour{0, 0, 0, 25}));
    EXPECT_EQ(canvas.lines[3].from, (ChartsPoint{110, 300}));
    EXPECT_EQ(canvas.lines[3].to, (ChartsPoint{110, 305}));
    EXPECT_EQ(canvas.texts.size(), 3u);
}

// A grid already laid out, with categories going up the left side and values along the bottom. The
// canvas is kept with it, so that a test draws with the text sizes the layout was made from.
struct GridFixture {
    RecordingCanvas canvas;
    ChartsGrid grid;

    // 4 categories at the left with labels up to 40 wide; values at the
    // bottom whose first and last labels are 20 and 30 wide.
    GridFixture()
    {
        // The sizes must be set before LayoutAxes, which measures the labels to find the margins.
        // Texts without an entry keep the canvas's default size.
        canvas.sizes[L"wide"] = {40, 12};
        canvas.sizes[L"0"] = {20, 12};
        canvas.sizes[L"90"] = {30, 12};
        ChartsGridSettings settings(ChartsAxisSettings(kLeft, 1), ChartsAxisSettings(kBottom));
        grid = ChartsGrid({0, 0}, {400, 300}, ChartsCategoricalAxis::Make("x", {L"a", L"wide", L"b", L"c"}, settings.xAxis),
                          ChartsNumericalAxis::Make("y", 0, 87, settings.yAxis), settings);
        grid.LayoutAxes(canvas);
    }
};

TEST(ChartsGrid, FitsTheAxesWithRoomForTheirLabels)
{
    GridFixture f;
    const ChartsAxis& categories = *f.grid.GetMapper().GetXAxis();
    const ChartsAxis& values = *f.grid.GetMapper().GetYAxis();
    // The left margin is the widest category label, 40, plus 10. The right one is half of the last
    // value label, 30 / 2 = 15, so the label ends at 400 and not beyond. Below the axis, 32 pixels
    // hold the labels, 12 high, and 20 more. Both axes start in the same corner, and the
    // categories end 12 below the top.
    EXPECT_EQ(values.GetStartPoint(), (ChartsPoint{50, 268}));
    EXPECT_EQ(values.GetEndPoint(), (ChartsPoint{385, 268}));
    EXPECT_EQ(categories.GetStartPoint(), (ChartsPoint{50, 268}));
    EXPECT_EQ(categories.GetEndPoint(), (ChartsPoint{50, 12}));
    EXPECT_TRUE(f.grid.HasPlotArea());
    EXPECT_FALSE(f.grid.IsLayoutDue());
}

TEST(ChartsGrid, AWideFirstBottomLabelWidensTheLeftMargin)
{
    RecordingCanvas canvas;
    canvas.sizes[L"0"] = {150, 12};
    ChartsGridSettings settings(ChartsAxisSettings(kLeft, 1), ChartsAxisSettings(kBottom));
    ChartsGrid grid({0, 0}, {400, 300}, ChartsCategoricalAxis::Make("x", {L"a"}, settings.xAxis),
                    ChartsNumericalAxis::Make("y", 0, 5, settings.yAxis), settings);
    grid.LayoutAxes(canvas);
    // The label "a" needs 10 + 10 = 20 pixels, but half of the 150 wide "0", centred on the first
    // tick, needs 75. The larger of the two sets the margin.
    EXPECT_EQ(grid.GetMapper().GetYAxis()->GetStartPoint().x, 75);
}

TEST(ChartsGrid, LinesAtEveryTickButTheFirst)
{
    GridFixture f;
    f.grid.Draw(f.canvas);
    int horizontal = 0, vertical = 0;
    for (const auto& line : f.canvas.lines) {
        // The alpha of 12 tells the grid's lines from the axes' own, which have 25.
        if (line.pen.GetColour() != ChartsColour{0, 0, 0, 12})
            continue;
        if (line.from.y == line.to.y) {
            ++horizontal;
            // Tick 0 of either axis lies on the other axis, so a grid line there would cover it.
            // The lines run 3 pixels past the plot area: to x 388 beyond 385, and to y 9 above 12.
            EXPECT_NE(line.from.y, 268) << "a grid line over the bottom axis";
            EXPECT_EQ(line.to.x, 388);
        } else {
            ++vertical;
            EXPECT_NE(line.from.x, 50) << "a grid line over the left axis";
            EXPECT_EQ(line.to.y, 9);
        }
    }
    EXPECT_EQ(horizontal, 4); // ticks 1 to 4 of the categories
    EXPECT_EQ(vertical, 9);   // ticks 1 to 9 of 0..90
}

TEST(ChartsGrid, MinorLinesInEachInterval)
{
    RecordingCanvas canvas;
    ChartsGridSettings settings{ChartsAxisSettings(kBottom), ChartsAxisSettings(kLeft)};
    settings.horizontalLines.SetMinorLines(4);
    // Another colour for the major lines lets the loop tell them from the minor ones, which have
    // alpha 12. The vertical lines have that alpha too, so a minor line counts only if both its
    // ends share a y.
    settings.horizontalLines.SetColour({0, 0, 0, 48});
    // The four numbers are the X range, 0 to 10, and then the Y range, 0 to 3.
    ChartsGrid grid({0, 0}, {400, 300}, 0, 10, 0, 3, settings);
    grid.LayoutAxes(canvas);
    grid.Draw(canvas);
    int minor = 0, major = 0;
    for (const auto& line : canvas.lines) {
        minor += line.pen.GetColour() == ChartsColour{0, 0, 0, 12} && line.from.y == line.to.y;
        major += line.pen.GetColour() == ChartsColour{0, 0, 0, 48};
    }
    // Y has ticks 0 to 3. That makes three major lines, as the first tick has none, and 3
    // intervals of 4 minor lines, the first interval included.
    EXPECT_EQ(major, 3);
    EXPECT_EQ(minor, 12);
}

TEST(ChartsValueMapper, PointAtTickOnEitherArrangement)
{
    GridFixture f;
    // PointAtTick takes a category tick and a value. With the values at the bottom, the value
    // gives x and the tick gives y; 0 and 90 are the ends of the value axis, at 50 and 385.
    const ChartsPoint zero = f.grid.GetMapper().PointAtTick(1, 0);
    const ChartsPoint full = f.grid.GetMapper().PointAtTick(1, 90);
    EXPECT_EQ(zero.x, 50);
    EXPECT_EQ(full.x, 385);
    EXPECT_EQ(zero.y, f.grid.GetMapper().GetXAxis()->TickPosition(1).y);

    RecordingCanvas canvas;
    // Here the roles swap: the tick gives x and the value gives y. The largest value lies at the
    // upper end of the plot area, at 12.
    ChartsGridSettings upright(ChartsAxisSettings(kBottom, 1), ChartsAxisSettings(kLeft));
    ChartsGrid columns({0, 0}, {400, 300}, ChartsCategoricalAxis::Make("x", {L"a", L"b"}, upright.xAxis),
                       ChartsNumericalAxis::Make("y", 0, 10, upright.yAxis), upright);
    columns.LayoutAxes(canvas);
    const ChartsPoint top = columns.GetMapper().PointAtTick(1, 10);
    EXPECT_EQ(top.x, columns.GetMapper().GetXAxis()->TickPosition(1).x);
    EXPECT_EQ(top.y, 12);
}

TEST(ChartsGrid, ZoomScrollAndRangesOfNumericalAxes)
{
    ChartsGrid grid({0, 0}, {400, 300}, 0, 100, 0, 100, ChartsGridSettings());
    // Zooming works around the middle of the range: 1 halves 0..100 to 25..75, -1 doubles it to
    // -50..150, and 0 goes back to the range that was set. The rows with 0 are needed so that the
    // next step starts from 0..100 again.
    const struct {
        int direction;
        bool changed;
        double minX, maxX;
    } zooms[] = {{1, true, 25, 75}, {0, true, 0, 100}, {-1, true, -50, 150}, {0, true, 0, 100}};
    for (const auto& zoom : zooms) {
        EXPECT_EQ(grid.Zoom(zoom.direction), zoom.changed) << zoom.direction;
        EXPECT_EQ(grid.GetCurrentRange().minX, zoom.minX) << zoom.direction;
        EXPECT_EQ(grid.GetCurrentRange().maxX, zoom.maxX) << zoom.direction;
        // Both axes start with the same range, so the minimum expected for X serves for Y as well.
        EXPECT_EQ(grid.GetCurrentRange().minY, zoom.minX) << zoom.direction;
        EXPECT_TRUE(grid.IsLayoutDue());
    }

    // The X range of 0.001 is too narrow to be halved. Zoom then reports no change and leaves the
    // range alone, although Y would have room.
    ChartsGrid tiny({0, 0}, {400, 300}, 0, 0.001, 0, 100, ChartsGridSettings());
    EXPECT_FALSE(tiny.Zoom(1));
    EXPECT_EQ(tiny.GetCurrentRange().maxX, 0.001);

    // Scroll takes shares of the current range: 0.5 of 100 moves X to 50..150, and -0.1 of 100
    // moves Y down by 10.
    grid.Scroll(0.5, -0.1);
    EXPECT_EQ(grid.GetCurrentRange().minX, 50);
    EXPECT_EQ(grid.GetCurrentRange().maxX, 150);
    EXPECT_EQ(grid.GetCurrentRange().minY, -10);
    // The current range is what was asked for; the axis made from it may be wider, since its ends
    // lie on whole steps.
    const auto* x = dynamic_cast<const ChartsNumericalAxis*>(grid.GetMapper().GetXAxis().get());
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->GetMinValue(), 0); // 50..150 widens to whole hundreds
    EXPECT_EQ(x->GetMaxValue(), 200);

    // A range set this way becomes the one that Zoom(0) returns to, so the upper end stays 9 and
    // does not go back to 100.
    grid.SetAxisRange("x", 5, 9);
    EXPECT_EQ(grid.GetCurrentRange().minX, 5);
    grid.Zoom(0);
    EXPECT_EQ(grid.GetCurrentRange().maxX, 9);

    // Labels put a categorical axis in place of the numerical one. A value then has no place on Y,
    // and PointAtTick answers with the origin.
    grid.SetAxisLabels("y", {L"p", L"q"}, ChartsAxisSettings(kLeft, 1));
    EXPECT_EQ(grid.GetMapper().GetYAxis()->GetLabels().size(), 2u);
    EXPECT_EQ(grid.GetMapper().PointAtTick(0, 1), (ChartsPoint{0, 0})); // no numerical Y axis

    // Reset replaces the size, the axes and the settings together. After the LayoutAxes that
    // follows, new settings alone do not make another layout due.
    grid.Reset({0, 0}, {100, 100}, ChartsNumericalAxis::Make("x", 0, 1, ChartsAxisSettings(kBottom)),
               ChartsNumericalAxis::Make("y", 0, 1, ChartsAxisSettings(kLeft)), ChartsGridSettings());
    EXPECT_EQ(grid.GetMapper().GetSize(), (ChartsSize{100, 100}));
    RecordingCanvas canvas;
    grid.LayoutAxes(canvas);
    EXPECT_FALSE(grid.IsLayoutDue());
    grid.SetSettings(ChartsGridSettings());
    EXPECT_FALSE(grid.IsLayoutDue());
}

} // namespace
} // namespace charts
