/*
 * Draws tooltip boxes on a recording canvas and checks the geometry, colours and order of what was
 * recorded. Fixed text sizes make each coordinate computable by hand: the box is the text plus an
 * inset of 6 on every side, placed relative to its anchor. A combined box stacks a title and one
 * line per added tooltip, and takes its place from all their anchors. Passing a drawing area to
 * Draw moves the box inside it.
 */
#include "charts/core/charts_tooltip.h"
#include "charts/tests/recording_canvas.h"

#include <gtest/gtest.h>

namespace charts {
namespace {

using test::RecordingCanvas;

// The frame is the first thing filled, so its rounded rectangle is the first operation of the
// first fill. The at() calls throw if nothing was drawn, which fails the test instead of reading
// past the end.
const ChartsPath::Op& Box(const RecordingCanvas& canvas)
{
    return canvas.fills.at(0).path.Ops().at(0);
}

TEST(ChartsTooltipBox, CentredAboveTheAnchor)
{
    RecordingCanvas canvas;
    // Without this entry the canvas would report 90 x 14 for the nine characters.
    canvas.sizes[L"Motor: 25"] = {52, 13};
    ChartsTooltipBox(ChartsPoint{100, 80}, L"Motor: 25").Draw(canvas);
    const auto& box = Box(canvas);
    EXPECT_EQ(box.kind, ChartsPath::Kind::RoundedRectangle);
    // The box is 52 + 12 = 64 wide and 13 + 12 = 25 high. It is centred on x = 100 and its bottom
    // edge touches y = 80, so its corner is (68, 55) and the text starts 6 further in, at (74,
    // 61).
    EXPECT_EQ(box.a, 100 - 32);
    EXPECT_EQ(box.b, 80 - 25);
    EXPECT_EQ(box.c, 64);
    EXPECT_EQ(box.d, 25);
    EXPECT_EQ(box.e, 6);
    EXPECT_EQ(canvas.fills[0].fill, (ChartsColour{0, 0, 0, 204}));
    EXPECT_FALSE(canvas.fills[0].outline);
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{74, 61}));
    EXPECT_EQ(canvas.texts[0].font.GetColour(), kChartsWhite);
    EXPECT_EQ(canvas.texts[0].font.GetSize(), 14);
    // The text is measured with a black font although it is drawn in white.
    EXPECT_EQ(canvas.measuredColours.at(0), kChartsBlack);
}

TEST(ChartsTooltipBox, StaysInsideTheDrawingArea)
{
    // The area is 200 x 200 and the box 64 x 25. Near the right, 195 - 32 = 163 is pulled back to
    // 200 - 64 = 136; near the top, 10 - 25 = -15 becomes 0; below the bottom, 275 becomes 175.
    const struct {
        ChartsPoint anchor;
        ChartsPoint corner;
    } rows[] = {
        {{100, 10}, {68, 0}},    // near the top
        {{10, 100}, {0, 75}},    // near the left
        {{195, 100}, {136, 75}}, // near the right
        {{100, 300}, {68, 175}}, // below the bottom
    };
    for (const auto& row : rows) {
        RecordingCanvas canvas;
        canvas.sizes[L"Motor: 25"] = {52, 13};
        ChartsTooltipBox(row.anchor, L"Motor: 25").Draw(canvas, {200, 200});
        EXPECT_EQ(Box(canvas).a, row.corner.x) << row.anchor.x << "," << row.anchor.y;
        EXPECT_EQ(Box(canvas).b, row.corner.y) << row.anchor.x << "," << row.anchor.y;
        EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{row.corner.x + 6, row.corner.y + 6}));
    }
}

std::shared_ptr<ChartTooltipProvider> Provider(const wchar_t* title, const wchar_t* text, ChartsColour accent)
{
    return std::make_shared<ChartTooltipProviderStatic>(title, text, accent);
}

TEST(ChartsCombinedTooltipBox, TitleThenALinePerElement)
{
    RecordingCanvas canvas;
    ChartsCombinedTooltipBox box(L"Mon");
    box.AddTooltip(ChartsTooltipBox({10, 50}, Provider(L"Mon", L"10", {1, 2, 3, 127})));
    box.AddTooltip(ChartsTooltipBox({30, 70}, Provider(L"Mon", L"30", {4, 5, 6, 127})));
    box.Draw(canvas);

    // Content: title 30 x 14, lines 40 x 14, spacing 5: 30 wide... 40 wide,
    // 14 + 5 + 14 + 5 + 14 = 52 high; centred on the anchors' mean (20, 60).
    const auto& frame = Box(canvas);
    // The inset adds 12 to both content sizes: 40 becomes 52 and 52 becomes 64.
    EXPECT_EQ(frame.c, 52);
    EXPECT_EQ(frame.d, 64);
    // The left edge is -6, which stands because Draw got no area to keep the box in.
    EXPECT_EQ(frame.a, 20 - 26);
    EXPECT_EQ(frame.b, 60 - 32);
    EXPECT_EQ(frame.e, 6);
    EXPECT_EQ(canvas.fills[0].fill, (ChartsColour{0, 0, 0, 204}));

    ASSERT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.texts[0].text, L"Mon");
    EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{0, 34}));
    EXPECT_EQ(canvas.texts[0].font.GetWeight(), kFontWeightBold);
    // The text starts 20 to the right of the content's left edge, leaving room for the coloured
    // square.
    EXPECT_EQ(canvas.texts[1].position, (ChartsPoint{20, 34 + 14 + 5}));
    EXPECT_EQ(canvas.texts[2].position, (ChartsPoint{20, 34 + 14 + 5 + 14 + 5}));
    // Each line's square: white, then its dataset's colour.
    ASSERT_EQ(canvas.fills.size(), 5u);
    // Fill 0 is the frame; after it each line adds two fills, so the second line's colour is at
    // index 4.
    EXPECT_EQ(canvas.fills[1].fill, kChartsWhite);
    EXPECT_EQ(canvas.fills[2].fill, (ChartsColour{1, 2, 3, 127}));
    EXPECT_EQ(canvas.fills[4].fill, (ChartsColour{4, 5, 6, 127}));
}

// The title can be missing in two ways: switched off although there is a text, or switched on with
// an empty text. Both must drop the title's height and its spacing too, leaving 14 + 5 + 14 = 33
// of content centred on y = 60.
TEST(ChartsCombinedTooltipBox, WithoutTitleOneSpacingFewer)
{
    for (const bool emptyTitle : {false, true}) {
        ChartsCombinedTooltipSettings settings;
        settings.SetShowTitle(emptyTitle);
        RecordingCanvas canvas;
        ChartsCombinedTooltipBox box(emptyTitle ? L"" : L"Mon", settings);
        box.AddTooltip(ChartsTooltipBox({10, 50}, Provider(L"", L"10", kChartsBlack)));
        box.AddTooltip(ChartsTooltipBox({30, 70}, Provider(L"", L"30", kChartsBlack)));
        box.Draw(canvas);
        EXPECT_EQ(Box(canvas).d, 14 + 5 + 14 + 12) << emptyTitle;
        EXPECT_EQ(canvas.texts.size(), 2u) << emptyTitle;
        EXPECT_EQ(canvas.texts[0].position.y, 60 - 33 / 2.0) << emptyTitle;
    }
}

TEST(ChartsCombinedTooltipBox, AlignmentZeroEndsAtTheHighestAnchor)
{
    ChartsCombinedTooltipSettings settings;
    settings.SetShowTitle(false);
    settings.SetAlignment(0);
    RecordingCanvas canvas;
    ChartsCombinedTooltipBox box(L"", settings);
    box.AddTooltip(ChartsTooltipBox({10, 50}, Provider(L"", L"10", kChartsBlack)));
    box.AddTooltip(ChartsTooltipBox({30, 70}, Provider(L"", L"30", kChartsBlack)));
    box.Draw(canvas);
    // The box's bottom edge lies at 50, the smaller y of the two anchors, instead of the box being
    // centred on their mean of 60.
    EXPECT_EQ(Box(canvas).b + Box(canvas).d, 50);
    EXPECT_EQ(canvas.texts[0].position.y, Box(canvas).b + 6);
}

TEST(ChartsCombinedTooltipBox, StaysInsideTheDrawingArea)
{
    RecordingCanvas canvas;
    ChartsCombinedTooltipBox box(L"Mon");
    box.AddTooltip(ChartsTooltipBox({0, 0}, Provider(L"Mon", L"10", kChartsBlack)));
    box.AddTooltip(ChartsTooltipBox({0, 0}, Provider(L"Mon", L"30", kChartsBlack)));
    // Centred on (0, 0), the 52 x 64 box would start at (-26, -32); the area pushes it to the
    // origin.
    box.Draw(canvas, {300, 300});
    EXPECT_EQ(Box(canvas).a, 0);
    EXPECT_EQ(Box(canvas).b, 0);
    EXPECT_EQ(canvas.texts[0].position, (ChartsPoint{6, 6}));
}

} // namespace
} // namespace charts
