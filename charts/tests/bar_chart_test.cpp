/*
 * Checks bar charts without a window: a chart draws on a recording canvas, and the tests read back
 * bar positions, fills and texts. Construction settles the value axis and the looks of the bars,
 * but the bars get their places when the chart is drawn, so tests of geometry and hovering call
 * Draw first. Hovering goes through UpdateActiveElements, which reports whether the active bars
 * changed, and the next Draw shows their box.
 */
#include "charts/core/bar_chart.h"
#include "charts/tests/axis_labels.h"
#include "charts/tests/recording_canvas.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace charts {
namespace {

using test::RecordedText;
using test::RecordingCanvas;
using test::Labels;

using zktest::kNaN;

// Makes one dataset per inner vector, in order. A vector may be shorter or longer than the labels,
// which is how missing and surplus values are tested.
std::shared_ptr<ChartsCategoricalData> Data(std::vector<std::wstring> labels,
                                            std::vector<std::vector<double>> datasets)
{
    auto data = ChartsCategoricalData::CreateShared(labels);
    for (auto& values : datasets)
        data->AddDataset(std::make_shared<ChartsDoubleDataset>(L"set", std::move(values)));
    return data;
}

// The values are the mapper's Y axis although they run along the bottom. The cast to a reference
// throws std::bad_cast if that axis is not numerical.
const ChartsNumericalAxis& ValueAxis(const BarChart& chart)
{
    return dynamic_cast<const ChartsNumericalAxis&>(*chart.GetGrid().GetMapper().GetYAxis());
}

// Turns a bar's tooltip anchor into a pixel by cutting off the fractions. Call it after a Draw,
// which gives the bar its place.
ChartsPixel Inside(const BarChart::Bar& bar)
{
    const ChartsPoint c = bar.GetTooltipAnchor();
    return {static_cast<int>(c.x), static_cast<int>(c.y)};
}

TEST(BarChart, ValueAxisAlwaysHoldsZero)
{
    // Zero joins the range of the values before it is widened: 3 and 7 give 0..7, -30 and -10 give
    // -30..0. NaN and infinity are passed over, so 4 alone sets the top in their row. No dataset
    // at all gives the same axis as zeros.
    const struct {
        std::vector<std::vector<double>> datasets;
        const wchar_t* labels;
    } rows[] = {
        {{{3, 7}}, L"0 1 2 3 4 5 6 7"},
        {{{12, 87}}, L"0 10 20 30 40 50 60 70 80 90"},
        {{{0, 0}}, L"-1 0 1"},
        {{{-3, 5}}, L"-3 -2 -1 0 1 2 3 4 5"},
        {{{-30, -10}}, L"-30 -20 -10 0"},
        {{{kNaN, 4, INFINITY}}, L"0 1 2 3 4"},
        {{{2}, {5}}, L"0 1 2 3 4 5"},
        {{}, L"-1 0 1"},
    };
    for (const auto& row : rows) {
        BarChart chart(Data({L"a", L"b", L"c"}, row.datasets), {400, 300});
        EXPECT_EQ(Labels(*chart.GetGrid().GetMapper().GetYAxis()), row.labels);
    }
}

TEST(BarChart, BandHoldsSpacingBarsAndGaps)
{
    // One category: one band over the whole plot height, 144 - 12 - 20 - 12.
    BarChart chart(Data({L"a"}, {{40}, {20}}), {420, 144});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    EXPECT_EQ(chart.GetGrid().GetMapper().GetXAxis()->TickSpacing(), 100);
    // The band of 100 splits into 15 + 32 + 6 + 32 + 15: spacing, bar, gap, bar, spacing.
    EXPECT_EQ(chart.GetBarThickness(), 32);
    const auto& first = *chart.GetDatasets()[0][0];
    const auto& second = *chart.GetDatasets()[1][0];
    // Category ticks count upward from the bottom, so tick 1 is the upper border of the first
    // band.
    const double top = chart.GetGrid().GetMapper().GetXAxis()->TickPosition(1).y;
    EXPECT_EQ(first.GetPosition().y - top, 15);
    EXPECT_EQ(first.GetHeight(), 32);
    EXPECT_EQ(second.GetPosition().y - (first.GetPosition().y + 32), 6);
    EXPECT_EQ(top + 100 - (second.GetPosition().y + 32), 15);

    // Bars grow from the axis to their value.
    const ChartsPoint zero = chart.GetGrid().GetMapper().PointAtTick(1, 0);
    EXPECT_EQ(first.GetPosition().x, zero.x);
    EXPECT_EQ(first.GetWidth(), chart.GetGrid().GetMapper().PointAtTick(1, 40).x - zero.x);
    EXPECT_EQ(first.GetSettings().Borders(), 0xE0);
    EXPECT_EQ(first.GetSettings().FillColour(), (ChartsColour{220, 220, 220, 127}));
    EXPECT_EQ(second.GetSettings().FillColour(), (ChartsColour{151, 187, 205, 127}));
}

TEST(BarChart, NegativeBarsGrowLeftFromZero)
{
    BarChart chart(Data({L"a", L"b"}, {{-3, 5}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    const ChartsPoint zero = chart.GetGrid().GetMapper().PointAtTick(1, 0);
    const auto& negative = *chart.GetDatasets()[0][0];
    // A bar's position is its left end, whatever the sign of its value. For -3 that is the value's
    // end; the bar reaches right to zero, and its outline has no right side there.
    EXPECT_EQ(negative.GetPosition().x, chart.GetGrid().GetMapper().PointAtTick(1, -3).x);
    EXPECT_DOUBLE_EQ(negative.GetPosition().x + negative.GetWidth(), zero.x);
    EXPECT_EQ(negative.GetSettings().Borders(), kBorderTop | kBorderLeft | kBorderBottom);
    // Nothing is drawn left of the value axis's start, where the labels are.
    const double left = ValueAxis(chart).GetStartPoint().x;
    // The first operation of a bar's path is its rectangle, with a as the left edge.
    for (const auto& fill : canvas.fills)
        EXPECT_GE(fill.path.Ops()[0].a, left);
}

TEST(BarChart, ZeroMissingAndNonFiniteValuesHaveNoBar)
{
    // The first set has no value for d, the second has one more than there are labels. Both end up
    // with four entries: null for a missing or NaN value, and a bar of width 0 for a 0.
    BarChart chart(Data({L"a", L"b", L"c", L"d"}, {{0, kNaN, 3}, {1, 2, 3, 4, 5}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    const auto& sets = chart.GetDatasets();
    ASSERT_EQ(sets.size(), 2u);
    ASSERT_EQ(sets[0].size(), 4u);
    ASSERT_EQ(sets[1].size(), 4u) << "surplus values are ignored";
    EXPECT_EQ(sets[0][0]->GetWidth(), 0);
    EXPECT_EQ(sets[0][1], nullptr);
    EXPECT_EQ(sets[0][3], nullptr);
    // 0 has no bar: five bars are filled, none of width 0.
    int bars = 0;
    for (const auto& fill : canvas.fills) {
        EXPECT_NE(fill.path.Ops()[0].c, 0);
        ++bars;
    }
    // These are the 3 of the first set and the 1, 2, 3 and 4 of the second.
    EXPECT_EQ(bars, 5);
    // The surplus 5 does not stretch the axis either.
    EXPECT_EQ(ValueAxis(chart).GetMaxValue(), 4);
}

TEST(BarChart, AllZerosShowNoBar)
{
    BarChart chart(Data({L"a", L"b"}, {{0, 0}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    EXPECT_TRUE(canvas.fills.empty());
    // The bar for 0 exists, so its anchor can be read, but a pointer on it hits nothing.
    EXPECT_FALSE(chart.UpdateActiveElements(Inside(*chart.GetDatasets()[0][0])));
}

TEST(BarChart, ADatasetWithoutThemeTakesTheDefaultLook)
{
    BarChart chart(Data({L"a"}, {{1}, {2}, {3}, {4}}), {400, 400});
    // No Draw is needed here, since the look is given when the bars are made.
    const auto& fourth = *chart.GetDatasets()[3][0];
    EXPECT_EQ(fourth.GetSettings().FillColour(), kChartsWhite);
    EXPECT_EQ(fourth.GetSettings().Outline().GetColour(), kChartsBlack);
}

TEST(BarChart, HoveringABarActivatesItsRow)
{
    BarChart chart(Data({L"Mon", L"Tue"}, {{10, 20}, {30, 40}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    const auto& sets = chart.GetDatasets();
    // The bar that is hit belongs to the second dataset, yet the active list holds the Mon bars of
    // both, in dataset order.
    EXPECT_TRUE(chart.UpdateActiveElements(Inside(*sets[1][0])));
    const ChartsElementList& active = chart.GetActiveElements();
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0], sets[0][0]);
    EXPECT_EQ(active[1], sets[1][0]);
    EXPECT_EQ(active[0]->GetTooltipProvider()->GetTitle(), L"Mon");
    EXPECT_EQ(active[1]->GetTooltipProvider()->GetText(), L"30");
    EXPECT_EQ(active[1]->GetTooltipProvider()->GetAccentColour(), (ChartsColour{151, 187, 205, 127}));

    // The gap between the two bars of a category, and the band's spacing.
    const double gapY = sets[0][0]->GetPosition().y + sets[0][0]->GetHeight() + 3;
    // The two bars are 6 apart, so 3 below the first is the middle of the gap. The call returns
    // true because the active bars went away.
    EXPECT_TRUE(chart.UpdateActiveElements({static_cast<int>(sets[0][0]->GetPosition().x + 2), static_cast<int>(gapY)}));
    EXPECT_TRUE(chart.GetActiveElements().empty());

    // Edges count.
    const ChartsPoint corner = sets[0][1]->GetPosition();
    // The y is rounded up because cutting off its fraction could give a pixel above the bar's
    // upper edge.
    chart.UpdateActiveElements({static_cast<int>(corner.x), static_cast<int>(std::ceil(corner.y))});
    EXPECT_EQ(chart.GetActiveElements().size(), 2u);

    // Drops what the first Draw recorded, so the texts looked for come from the Draw that shows
    // the box.
    canvas.Clear();
    chart.Draw(canvas);
    ASSERT_NE(canvas.FindText(L"Tue"), nullptr) << "combined box titled with the category";
    EXPECT_EQ(canvas.FindText(L"Tue")->font.GetWeight(), kFontWeightBold);
    EXPECT_NE(canvas.FindText(L"20"), nullptr);
    EXPECT_NE(canvas.FindText(L"40"), nullptr);
}

TEST(BarChart, OneDatasetShowsASingleBoxWithTheValue)
{
    BarChart chart(Data({L"Mon"}, {{12.25}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    chart.UpdateActiveElements(Inside(*chart.GetDatasets()[0][0]));
    canvas.Clear();
    chart.Draw(canvas);
    // A single active bar gets a box with the value alone. "Mon" is still found, but at the axis
    // label's size of 12 and not the box's 14, so it is not a title.
    const RecordedText* text = canvas.FindText(L"12.25");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->font.GetSize(), 14);
    EXPECT_EQ(canvas.FindText(L"Mon")->font.GetSize(), 12) << "only the axis label";
}

TEST(BarChart, TooSmallAnAreaPaintsAndHitsNothing)
{
    // At the last size a band is about 25 high, less than the 30 of spacing alone, before three
    // bars and two gaps of 6 are counted.
    const ChartsSize sizes[] = {{-1, -1}, {20, 300}, {400, 40}, {400, 120}};
    for (ChartsSize size : sizes) {
        // 120 high: bands of 76 / 3 leave no room for three bars each.
        BarChart chart(Data({L"a", L"b", L"c"}, {{1, 2, 3}, {1, 2, 3}, {1, 2, 3}}), size);
        RecordingCanvas canvas;
        chart.Draw(canvas);
        EXPECT_TRUE(canvas.fills.empty()) << size.width << "x" << size.height;
        EXPECT_TRUE(canvas.lines.empty()) << size.width << "x" << size.height;
        EXPECT_FALSE(chart.UpdateActiveElements({50, 50}));
    }
}

TEST(BarChart, BarsFollowASizeChange)
{
    BarChart chart(Data({L"a"}, {{10}}), {400, 300});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    // Kept as a number, since the Draw after SetSize gives the bar a new width.
    const double before = chart.GetDatasets()[0][0]->GetWidth();
    chart.SetSize({800, 300});
    chart.Draw(canvas);
    EXPECT_GT(chart.GetDatasets()[0][0]->GetWidth(), before);
}

} // namespace
} // namespace charts
