/*
 * Checks how arcs, rectangles, labels and legend lines answer hit tests, report size and tooltip
 * anchor, and paint themselves. Elements draw on a RecordingCanvas, and the tests read back the
 * recorded fills, lines and texts in drawing order. The small factories fix the settings from
 * which the expected numbers follow. Angles are in radians from three o'clock and grow clockwise,
 * because y grows downwards. Labels and legend lines get their size from a fitting call, which has
 * to come before the size is read.
 */
#include "charts/core/charts_element.h"
#include "charts/core/charts_label.h"
#include "charts/core/charts_legend_line.h"
#include "charts/core/charts_rectangle.h"
#include "charts/tests/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>

namespace charts {
namespace {

using test::RecordedFill;
using test::RecordingCanvas;

ChartsPixel AtAngle(double cx, double cy, double radius, double angle)
{
    return {static_cast<int>(std::lround(cx + radius * std::cos(angle))),
            static_cast<int>(std::lround(cy + radius * std::sin(angle)))};
}

ChartsArc MakeArc(double start, double end, double radius = 100, double inner = 0)
{
    return ChartsArc(200, 200, start, end, radius, inner, L"tip", ChartsArcSettings(2, {1, 2, 3, 255}));
}

TEST(ChartsArc, HitTestByAngleAndRadius)
{
    // The start angle and both radii belong to the arc, the end angle does not, so a point on the
    // edge between two slices belongs to one of them. With start 5.5 above end 0.5 the sector runs
    // across 0, and a plain start <= angle < end test would miss both 6.0 and 0.2.
    const struct {
        double start, end, inner;
        ChartsPixel point;
        bool hit;
        const char* what;
    } rows[] = {
        {5.5, 0.5, 0, AtAngle(200, 200, 50, 6.0), true, "wrapping arc at 6.0"},
        {5.5, 0.5, 0, AtAngle(200, 200, 50, 0.2), true, "wrapping arc at 0.2"},
        {5.5, 0.5, 0, AtAngle(200, 200, 50, 3.0), false, "wrapping arc at 3.0"},
        {0, kTwoPi, 0, {250, 200}, true, "full circle at angle 0"},
        {0, kTwoPi, 0, {200, 300}, true, "full circle, on the outer radius"},
        {0, kTwoPi, 0, {200, 301}, false, "full circle, outside"},
        {0, kTwoPi, 0, {200, 200}, true, "centre of a pie"},
        {0, 1, 0, {250, 200}, true, "on the start angle"},
        {0, kTwoPi / 4, 0, {200, 250}, false, "on the end angle: the next slice's"},
        {kTwoPi / 4, kTwoPi / 2, 0, {200, 250}, true, "on the start angle of the next slice"},
        {1, 1, 0, AtAngle(200, 200, 50, 1), false, "no span"},
        {0, kTwoPi, 50, {200, 200}, false, "doughnut hole"},
        {0, kTwoPi, 50, {250, 200}, true, "on the inner radius"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(MakeArc(row.start, row.end, 100, row.inner).HitTest(row.point), row.hit) << row.what;
}

TEST(ChartsArc, AnglesAboveATurnAreReducedOnce)
{
    // At most one turn is taken off: 7.0 becomes about 0.717, while 2 * kTwoPi + 1 stays above a
    // turn. An end of exactly kTwoPi must not be reduced, or a full circle would become the empty
    // span from 0 to 0.
    const ChartsArc arc = MakeArc(7.0, 2 * kTwoPi + 1);
    EXPECT_DOUBLE_EQ(arc.GetStartAngle(), 7.0 - kTwoPi);
    EXPECT_DOUBLE_EQ(arc.GetEndAngle(), kTwoPi + 1);
    EXPECT_DOUBLE_EQ(MakeArc(0, kTwoPi).GetEndAngle(), kTwoPi);
}

TEST(ChartsArc, AnchorAtTheMiddleAngleAndRadius)
{
    // The anchor lies halfway between the radii, so inner 50 and outer 100 give 75. In the last
    // row the plain mean of the angles would be half a turn and put the anchor at (150, 200),
    // opposite the sector.
    const struct {
        double start, end, inner;
        ChartsPoint anchor;
    } rows[] = {
        {0, kTwoPi / 2, 0, {200, 250}},
        {0, kTwoPi / 4, 50, {200 + 75 * std::cos(kTwoPi / 8), 200 + 75 * std::sin(kTwoPi / 8)}},
        // Across 0 the middle stays inside the sector.
        {kTwoPi - 0.5, 0.5, 0, {250, 200}},
    };
    for (const auto& row : rows) {
        const ChartsPoint anchor = MakeArc(row.start, row.end, 100, row.inner).GetTooltipAnchor();
        EXPECT_NEAR(anchor.x, row.anchor.x, 1e-9) << row.start;
        EXPECT_NEAR(anchor.y, row.anchor.y, 1e-9) << row.start;
    }
}

TEST(ChartsArc, DrawsASectorFilledWithAWhiteOutline)
{
    RecordingCanvas canvas;
    MakeArc(0, 1).Draw(canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    const RecordedFill& fill = canvas.fills[0];
    EXPECT_EQ(fill.fill, (ChartsColour{1, 2, 3, 255}));
    ASSERT_TRUE(fill.outline);
    EXPECT_EQ(fill.outline->GetColour(), kChartsWhite);
    EXPECT_EQ(fill.outline->GetWidth(), 2);
    const auto& ops = fill.path.Ops();
    ASSERT_EQ(ops.size(), 3u);
    // An arc operation holds its radius in c and the angles it runs from and to in d and e.
    EXPECT_EQ(ops[0].kind, ChartsPath::Kind::Arc);
    EXPECT_EQ(ops[0].d, 1.0); // from the end angle ...
    EXPECT_EQ(ops[0].e, 0.0); // ... back to the start
    EXPECT_FALSE(ops[0].clockwise);
    EXPECT_EQ(ops[1].kind, ChartsPath::Kind::LineTo);
    EXPECT_EQ(ops[2].kind, ChartsPath::Kind::Close);

    // fill and ops refer into canvas.fills, so they must not be read after this call.
    canvas.Clear();
    MakeArc(0, 1, 100, 40).Draw(canvas);
    // A ring needs no line operation: the inner arc runs clockwise at 40, the outer one back at
    // 100, and closing joins them into one outline.
    const auto& ring = canvas.fills[0].path.Ops();
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(ring[0].c, 40.0);
    EXPECT_TRUE(ring[0].clockwise);
    EXPECT_EQ(ring[1].c, 100.0);
    EXPECT_FALSE(ring[1].clockwise);
}

TEST(ChartsArc, ThinSlicesAreNotOutlined)
{
    // Outline 2: an outer arc under 4 pixels would be all white.
    const struct {
        // The arc's length is span times radius 100: 0.04 gives 4 pixels and keeps the outline,
        // 0.039 gives 3.9 and loses it. Even a span of 0 is still recorded as one fill.
        double span;
        bool outlined;
    } rows[] = {{0.05, true}, {0.04, true}, {0.039, false}, {0.0, false}};
    for (const auto& row : rows) {
        RecordingCanvas canvas;
        MakeArc(1, 1 + row.span).Draw(canvas);
        ASSERT_EQ(canvas.fills.size(), 1u);
        EXPECT_EQ(canvas.fills[0].outline.has_value(), row.outlined) << row.span;
    }
}

TEST(ChartsArc, PathsWithNonFiniteValuesAreMarked)
{
    ChartsPath path;
    path.AddArc(0, 0, 10, 0, 1, true);
    EXPECT_TRUE(path.IsFinite());
    path.AddArc(0, 0, 10, std::nan(""), 1, true);
    EXPECT_FALSE(path.IsFinite());
}

TEST(ChartsElement, ProvidersOfTheConstructors)
{
    const ChartsArc arc = MakeArc(0, 1);
    EXPECT_EQ(arc.GetTooltipProvider()->GetTitle(), L"");
    EXPECT_EQ(arc.GetTooltipProvider()->GetText(), L"tip");
    EXPECT_EQ(arc.GetTooltipProvider()->GetAccentColour(), kChartsBlack);
}

// borders is a bit mask with one bit for an edge: 0xF0 sets all four, 0xE0 leaves out the left one
// and 0 sets none.
ChartsRectangleSettings RectangleSettings(int borders)
{
    return ChartsRectangleSettings(ChartsStrokeSettings({9, 9, 9, 255}, 2, kPenStyleSolid), {1, 1, 1, 255}, borders);
}

TEST(ChartsRectangle, HitTestIncludesBothEdges)
{
    ChartsRectangle rect(10, 10, nullptr, RectangleSettings(0xE0));
    rect.SetSize(20, 5);
    // Position (10, 10) and size 20 by 5 cover x from 10 to 30 and y from 10 to 15, ends included.
    // The left edge hits although its border bit is not set.
    const struct {
        ChartsPixel point;
        bool hit;
    } rows[] = {{{10, 10}, true}, {{30, 15}, true}, {{31, 15}, false}, {{9, 12}, false}, {{20, 16}, false}};
    for (const auto& row : rows)
        EXPECT_EQ(rect.HitTest(row.point), row.hit) << row.point.x << "," << row.point.y;
    EXPECT_EQ(rect.GetTooltipAnchor(), (ChartsPoint{20, 12.5}));
}

TEST(ChartsRectangle, StrokesTheEdgesOfItsBorderBits)
{
    ChartsRectangle open(10, 10, nullptr, RectangleSettings(0xE0));
    open.SetSize(20, 5);
    RecordingCanvas canvas;
    open.Draw(canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_FALSE(canvas.fills[0].outline);
    ASSERT_EQ(canvas.lines.size(), 3u);
    EXPECT_EQ(canvas.lines[0].from, (ChartsPoint{10, 10})); // top
    EXPECT_EQ(canvas.lines[0].to, (ChartsPoint{30, 10}));
    EXPECT_EQ(canvas.lines[1].from, (ChartsPoint{30, 10})); // right
    EXPECT_EQ(canvas.lines[1].to, (ChartsPoint{30, 15}));
    EXPECT_EQ(canvas.lines[2].from, (ChartsPoint{10, 15})); // bottom
    // The top line also starts at x 10, so a line counts as the left edge only if both its ends
    // lie there.
    for (const auto& line : canvas.lines)
        EXPECT_FALSE(line.from.x == 10 && line.to.x == 10) << "left edge stroked";

    // With all four bits set the border is the outline of the fill itself, so no separate lines
    // may appear.
    ChartsRectangle closed(10, 10, nullptr, RectangleSettings(0xF0));
    closed.SetSize(20, 5);
    canvas = RecordingCanvas();
    closed.Draw(canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    EXPECT_TRUE(canvas.fills[0].outline);
    EXPECT_TRUE(canvas.lines.empty());

    ChartsRectangle none(10, 10, nullptr, RectangleSettings(0));
    canvas = RecordingCanvas();
    none.Draw(canvas);
    EXPECT_TRUE(canvas.lines.empty());
}

ChartsLabelOptions LabelOptions(bool background)
{
    return ChartsLabelOptions(ChartsTextSettings(kFontFamilySwiss, 12, kFontStyleNormal, kFontWeightNormal,
                                                 {102, 102, 102, 255}),
                              background, ChartsBoxSettings({200, 0, 0, 255}, 4));
}

TEST(ChartsLabel, FitsToTruncatedTextSizeAndBoxesWithMargins)
{
    RecordingCanvas canvas;
    canvas.sizes[L"Motor"] = {40.7, 12.2};
    ChartsLabel label(L"Motor", LabelOptions(true));
    label.SetMargins({2, 3, 4, 5});
    label.FitToText(canvas);
    EXPECT_EQ(label.GetSize(), (ChartsSize{40, 12}));
    EXPECT_EQ(canvas.measuredColours.back(), kChartsBlack);

    label.SetPosition({7, 8});
    label.Draw(canvas);
    ASSERT_EQ(canvas.fills.size(), 1u);
    // The first two margins widen the box, 40 + 2 + 3 = 45, and the last two heighten it, 12 + 4 +
    // 5 = 21. The 40 is the measured 40.7 cut off, not rounded. Box and text start at the same
    // position: the margins do not shift the text.
    const auto& box = canvas.fills[0].path.Ops()[0];
    EXPECT_EQ(box.kind, ChartsPath::Kind::RoundedRectangle);
    EXPECT_EQ((ChartsPoint{box.a, box.b}), (ChartsPoint{7, 8}));
    EXPECT_EQ(box.c, 45);
    EXPECT_EQ(box.d, 21);
    EXPECT_EQ(box.e, 4);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{7, 8}));
    EXPECT_EQ(canvas.texts[0].font.GetColour(), (ChartsColour{102, 102, 102, 255}));
}

TEST(ChartsLabel, WithoutBackgroundNoBoxAndWithoutOptionsNothing)
{
    RecordingCanvas canvas;
    ChartsLabel plain(L"x", LabelOptions(false));
    plain.Draw(canvas);
    EXPECT_TRUE(canvas.fills.empty());
    EXPECT_EQ(canvas.texts.size(), 1u);

    canvas.Clear();
    // Without options the label stays 0 by 0 after fitting and does not hit even at its own
    // position, though it still gives that position as its anchor.
    ChartsLabel bare(L"x", ChartsLabelOptions());
    bare.FitToText(canvas);
    bare.Draw(canvas);
    EXPECT_EQ(bare.GetSize(), (ChartsSize{0, 0}));
    EXPECT_TRUE(canvas.texts.empty());
    EXPECT_FALSE(bare.HitTest({0, 0}));
    EXPECT_EQ(bare.GetTooltipAnchor(), (ChartsPoint{0, 0}));
}

TEST(ChartsLabelSet, WidestWidthOfTheLastFit)
{
    RecordingCanvas canvas;
    ChartsLabelSet empty;
    empty.FitAll(canvas);
    EXPECT_EQ(empty.MaxWidth(), 0);

    ChartsLabelSet set;
    // The widest text stands in the middle, so neither the first nor the last width can pass for
    // the maximum.
    set.Add(ChartsLabel(L"ab", LabelOptions(false)));
    set.Add(ChartsLabel(L"abcd", LabelOptions(false)));
    set.Add(ChartsLabel(L"a", LabelOptions(false)));
    set.FitAll(canvas);
    EXPECT_EQ(set.MaxWidth(), 40);
}

TEST(ChartsLegendLine, SquareWhiteThenColourAndTextRightOfIt)
{
    RecordingCanvas canvas;
    const ChartsTextSettings font(kFontFamilySwiss, 14, kFontStyleNormal, kFontWeightNormal, kChartsWhite);
    ChartsLegendLine line({151, 187, 205, 127}, L"25", font);
    line.FitToText(canvas);
    // The square's 16, a gap of 4 and 20 for the text make 40. The same offset of 20 puts the text
    // at 120 when the line stands at 100.
    EXPECT_EQ(line.GetSize(), (ChartsSize{40, 14}));
    line.SetPosition(100, 50);
    line.Draw(canvas);
    ASSERT_EQ(canvas.fills.size(), 2u);
    // Alpha 127 lets what lies beneath show through, so white goes first to make the colour
    // independent of the background.
    EXPECT_EQ(canvas.fills[0].fill, kChartsWhite);
    EXPECT_EQ(canvas.fills[1].fill, (ChartsColour{151, 187, 205, 127}));
    const auto& square = canvas.fills[1].path.Ops()[0];
    EXPECT_EQ(square.c, 16);
    EXPECT_EQ(square.d, 16);
    EXPECT_EQ(square.e, 3);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{120, 50}));
}

} // namespace
} // namespace charts
