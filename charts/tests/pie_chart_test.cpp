/*
 * Checks the pie chart from its data to the painted slices. PieChartData sums slices by label and
 * notifies its observers; ComputePieGeometry and ComputePieSpans turn the area and the values into
 * a circle and angles; PieChart builds its slices from these when a layout is due, then paints
 * them with tooltips and, if asked, a legend. When data changes after a layout, the tests call
 * OnDataChanged and then Draw before they read the new slices. Most hit-test points rely on the
 * fixture's 200 by 200 area, which puts the centre at (98, 98) with radius 97.
 */
#include "charts/core/pie_chart.h"
#include "charts/tests/recording_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace charts {
namespace {

using test::RecordingCanvas;

constexpr ChartsColour kRed{200, 0, 0, 255};
constexpr ChartsColour kGreen{0, 200, 0, 255};
constexpr ChartsColour kBlue{0, 0, 200, 255};

// Observers that share one log show the order between them as well as the number of calls. The log
// is held by reference and must outlive the observer.
class CountingObserver : public ChartValueObserver<ChartSliceMap> {
public:
    CountingObserver(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    void OnValueChanged(const ChartSliceMap& value) override
    {
        log_.push_back(name_ + ":" + std::to_string(value.size()));
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

TEST(PieChartData, EqualLabelsAreSummedKeepingTheFirstColour)
{
    auto data = PieChartData::CreateShared();
    // The map is ordered by label, so a comes first although b was added first. The two b slices
    // become 10 + 2.5 = 12.5 in red, and the second one's blue is dropped.
    data->AddSlices({{10, kRed, L"b"}, {5, kGreen, L"a"}, {2.5, kBlue, L"b"}});
    const ChartSliceMap& map = data->GetValue();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_EQ(map.begin()->first, L"a");
    EXPECT_EQ(map.at(L"b").GetValue(), 12.5);
    EXPECT_EQ(map.at(L"b").GetColour(), kRed);

    data->ReplaceSlices({{1, kBlue, L"c"}});
    ASSERT_EQ(data->GetValue().size(), 1u);
    EXPECT_EQ(data->GetValue().at(L"c").GetValue(), 1);
}

TEST(PieChartData, EachChangeReachesEveryObserverOnceInOrder)
{
    // data is declared last and so released first, while the log and the still registered second
    // observer exist.
    std::vector<std::string> log;
    CountingObserver first(log, "first"), second(log, "second");
    auto data = PieChartData::CreateShared();
    data->AddObserver(&first);
    data->AddObserver(&second);
    // A batch causes one notification carrying the finished map, not one for each slice. An empty
    // replacement notifies too, hence second:0.
    data->AddSlices({{1, kRed, L"a"}, {2, kRed, L"b"}});
    data->AddSlice({3, kRed, L"c"});
    data->RemoveObserver(&first);
    data->ReplaceSlices({});
    EXPECT_EQ(log, (std::vector<std::string>{"first:2", "second:2", "first:3", "second:3", "second:0"}));
}

TEST(ChartSliceData, TooltipTextIsLabelAndValue)
{
    // Values are written with up to six significant digits and no trailing zeros, so 1234567
    // becomes 1.23457e+06 while 0.125 is kept in full.
    const struct {
        double value;
        const wchar_t* label;
        const wchar_t* text;
    } rows[] = {{25, L"Motor", L"Motor: 25"},
                {0.125, L"Motor", L"Motor: 0.125"},
                {1234567, L"Zeit", L"Zeit: 1.23457e+06"},
                {3, L"Stillstand \u00fcber 50 \u00b0C", L"Stillstand \u00fcber 50 \u00b0C: 3"}};
    for (const auto& row : rows)
        EXPECT_EQ(ChartSliceData(row.value, kRed, row.label).MakeTooltipText(), row.text);
}

TEST(PieGeometry, CentreTwoPixelsUpLeftAndRadiusInsideTheOutline)
{
    // The centre is half the side, by integer division, less 2, so 201 gives 98 just as 200 does.
    // The radius is the smaller centre coordinate less half the outline, also an integer division:
    // 98 - 3 / 2 = 97. The cutout is a percentage of the radius, 50 giving 48.5. A side of -1
    // halves to 0, which ends in a radius of -3.
    const struct {
        ChartsSize size;
        unsigned outline, cutout;
        PieGeometry geometry;
    } rows[] = {
        {{200, 200}, 2, 0, {98, 98, 97, 0}},
        {{201, 200}, 2, 0, {98, 98, 97, 0}},
        {{400, 200}, 2, 50, {198, 98, 97, 48.5}},
        {{200, 200}, 3, 0, {98, 98, 97, 0}},
        {{200, 200}, 0, 0, {98, 98, 98, 0}},
        {{-1, -1}, 2, 0, {-2, -2, -3, 0}},
    };
    for (const auto& row : rows) {
        const PieGeometry g = ComputePieGeometry(row.size, row.outline, row.cutout);
        EXPECT_EQ(g.cx, row.geometry.cx);
        EXPECT_EQ(g.cy, row.geometry.cy);
        EXPECT_EQ(g.radius, row.geometry.radius);
        EXPECT_EQ(g.innerRadius, row.geometry.innerRadius);
    }
    // The radius is 5 / 2 - 2 - 1 = -1 here, and 8 / 2 - 2 - 1 = 1 in the next check.
    EXPECT_FALSE(ComputePieGeometry({5, 5}, 2, 0).IsDrawable());
    EXPECT_TRUE(ComputePieGeometry({8, 8}, 2, 0).IsDrawable());
}

TEST(PieSpans, CumulativeSharesEndingAtAWholeTurn)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Negative, NaN and infinite values count as 0 but keep their place as an empty span, so spans
    // and values share an index. 1e308 twice overflows a double, yet the shares must still come
    // out as a half each. A total of 0 gives empty spans.
    const struct {
        std::vector<double> values;
        std::vector<PieSpan> spans;
    } rows[] = {
        {{13}, {{0, kTwoPi}}},
        {{86400}, {{0, kTwoPi}}},
        {{1, 1, 1, 1}, {{0, kTwoPi / 4}, {kTwoPi / 4, kTwoPi / 2}, {kTwoPi / 2, kTwoPi * 3 / 4}, {kTwoPi * 3 / 4, kTwoPi}}},
        {{0, 0}, {{0, 0}, {0, 0}}},
        {{1, -1, nan, inf, 1}, {{0, kTwoPi / 2}, {kTwoPi / 2, kTwoPi / 2}, {kTwoPi / 2, kTwoPi / 2}, {kTwoPi / 2, kTwoPi / 2}, {kTwoPi / 2, kTwoPi}}},
        {{1e308, 1e308}, {{0, kTwoPi / 2}, {kTwoPi / 2, kTwoPi}}},
        {{}, {}},
    };
    for (const auto& row : rows) {
        const std::vector<PieSpan> spans = ComputePieSpans(row.values);
        ASSERT_EQ(spans.size(), row.spans.size());
        for (size_t i = 0; i < spans.size(); ++i) {
            EXPECT_DOUBLE_EQ(spans[i].start, row.spans[i].start) << i;
            EXPECT_DOUBLE_EQ(spans[i].end, row.spans[i].end) << i;
        }
        // The comparison above tolerates a few units in the last place, which is too loose for the
        // final end: slightly above kTwoPi, ChartsArc would take off a turn, and a single slice
        // would shrink to almost nothing.
        if (!spans.empty() && row.spans.back().end == kTwoPi) {
            EXPECT_EQ(spans.back().end, kTwoPi) << "exactly a whole turn";
        }
    }
    // Sums that do not add up to the total exactly still end at 2 pi.
    const std::vector<PieSpan> thirds = ComputePieSpans({0.1, 0.2, 0.3, 0.7, 1.1});
    EXPECT_EQ(thirds.back().end, kTwoPi);
}

// Members are initialised in declaration order, so data must stand before chart, which takes it.
// The fixture registers no observer itself.
struct PieFixture {
    std::shared_ptr<PieChartData> data = PieChartData::CreateShared();
    PieChart chart{data, {200, 200}};
    RecordingCanvas canvas;
};

TEST(PieChart, SlicesInLabelOrderClockwiseFromThreeOClock)
{
    PieFixture f;
    f.data->AddSlices({{1, kRed, L"b"}, {3, kGreen, L"a"}});
    f.chart.Draw(f.canvas);
    const auto& slices = f.chart.GetSlices();
    ASSERT_EQ(slices.size(), 2u);
    EXPECT_EQ(slices[0]->GetTooltipProvider()->GetText(), L"a: 3");
    EXPECT_EQ(slices[0]->GetStartAngle(), 0);
    EXPECT_DOUBLE_EQ(slices[0]->GetEndAngle(), kTwoPi * 0.75);
    EXPECT_EQ(slices[1]->GetEndAngle(), kTwoPi);
    EXPECT_EQ(slices[0]->GetCenter(), (ChartsPoint{98, 98}));
    EXPECT_EQ(slices[0]->GetRadius(), 97);
    EXPECT_EQ(f.chart.GetTotal(), 4);
    ASSERT_EQ(f.canvas.fills.size(), 2u);
    EXPECT_EQ(f.canvas.fills[0].fill, kGreen);
}

TEST(PieChart, OneSliceOfAnyValuePaintsTheWholePie)
{
    for (double value : {13.0, 86400.0, 0.1}) {
        PieFixture f;
        f.data->AddSlices({{value, kRed, L"x"}});
        f.chart.Draw(f.canvas);
        ASSERT_EQ(f.chart.GetSlices().size(), 1u);
        EXPECT_EQ(f.chart.GetSlices()[0]->GetEndAngle(), kTwoPi) << value;
        EXPECT_TRUE(f.chart.UpdateActiveElements({150, 98})) << value;
    }
}

TEST(PieChart, APointBetweenTwoSlicesHitsOnlyOne)
{
    PieFixture f;
    f.data->AddSlices({{1, kRed, L"a"}, {1, kGreen, L"b"}, {1, kBlue, L"c"}, {1, kRed, L"d"}});
    f.chart.Draw(f.canvas);
    // Straight below the centre: the end of a, the start of b.
    f.chart.UpdateActiveElements({98, 150});
    ASSERT_EQ(f.chart.GetActiveElements().size(), 1u);
    EXPECT_EQ(f.chart.GetActiveElements()[0]->GetTooltipProvider()->GetText(), L"b: 1");
    // All four slices meet at the centre, yet only one may become active.
    f.chart.UpdateActiveElements({98, 98});
    EXPECT_EQ(f.chart.GetActiveElements().size(), 1u);
}

TEST(PieChart, ZeroAndEmptyDataPaintAndHitNothing)
{
    PieFixture f;
    f.data->AddSlices({{0, kRed, L"a"}, {0, kGreen, L"b"}});
    f.chart.Draw(f.canvas);
    EXPECT_FALSE(f.chart.UpdateActiveElements({98, 150}));
    EXPECT_TRUE(f.chart.GetActiveElements().empty());
    for (const auto& fill : f.canvas.fills)
        EXPECT_FALSE(fill.outline) << "a zero slice's outline is a white stroke";

    f.data->ReplaceSlices({});
    f.chart.OnDataChanged(f.data->GetValue());
    f.canvas.Clear();
    f.chart.Draw(f.canvas);
    EXPECT_TRUE(f.canvas.fills.empty());
    EXPECT_TRUE(f.chart.GetSlices().empty());
}

TEST(PieChart, TooSmallAnAreaPaintsAndHitsNothing)
{
    PieFixture f;
    f.data->AddSlices({{1, kRed, L"a"}});
    // The smaller side decides: 4 by 100 gives a radius of 4 / 2 - 2 - 1 = -1, whatever the
    // height.
    for (ChartsSize size : {ChartsSize{-1, -1}, ChartsSize{4, 100}, ChartsSize{0, 0}}) {
        f.chart.SetSize(size);
        f.canvas.Clear();
        f.chart.Draw(f.canvas);
        EXPECT_TRUE(f.canvas.fills.empty());
        EXPECT_FALSE(f.chart.UpdateActiveElements({0, 0}));
        EXPECT_TRUE(f.chart.GetActiveElements().empty());
    }
}

TEST(PieChart, LayoutOnlyWhenDue)
{
    PieFixture f;
    f.data->AddSlices({{1, kRed, L"a"}});
    f.chart.Draw(f.canvas);
    // The slice is compared by identity, since a second layout would build a new object with the
    // same values.
    const auto first = f.chart.GetSlices()[0];
    f.chart.Draw(f.canvas);
    EXPECT_EQ(f.chart.GetSlices()[0], first) << "painting twice laid out twice";
    f.chart.SetSize({300, 300});
    // SetSize only marks the layout as due, and the next Draw carries it out: 300 / 2 - 2 - 1 =
    // 147.
    EXPECT_TRUE(f.chart.IsLayoutDue());
    f.chart.Draw(f.canvas);
    EXPECT_EQ(f.chart.GetSlices()[0]->GetRadius(), 147);
}

TEST(PieChart, ActiveElementsAreFoundAnewAfterEveryRebuild)
{
    PieFixture f;
    f.data->AddSlices({{1, kRed, L"a"}, {1, kGreen, L"b"}});
    f.chart.Draw(f.canvas);
    // The result tells whether the active slices changed, not whether something was hit: (99, 150)
    // still lies in slice a and gives false.
    EXPECT_TRUE(f.chart.UpdateActiveElements({98, 150}));
    EXPECT_FALSE(f.chart.UpdateActiveElements({99, 150})) << "same slice, no repaint needed";

    f.data->ReplaceSlices({{1, kBlue, L"c"}});
    f.chart.OnDataChanged(f.data->GetValue());
    f.chart.Draw(f.canvas);
    // No new mouse point was given. The chart has kept (98, 150) and looked it up among the
    // rebuilt slices, because the slice that was active before no longer belongs to it.
    ASSERT_EQ(f.chart.GetActiveElements().size(), 1u);
    EXPECT_EQ(f.chart.GetActiveElements()[0], f.chart.GetSlices()[0]);
    EXPECT_EQ(f.chart.GetActiveElements()[0]->GetTooltipProvider()->GetText(), L"c: 1");

    // Clearing must forget the mouse point as well, or a later layout would make c active again.
    EXPECT_TRUE(f.chart.ClearActiveElements());
    EXPECT_FALSE(f.chart.ClearActiveElements());
    f.chart.SetSize({200, 200});
    f.chart.Draw(f.canvas);
    EXPECT_TRUE(f.chart.GetActiveElements().empty()) << "the mouse has left";
}

TEST(PieChart, DoughnutOptionsCutOutTheMiddle)
{
    auto data = PieChartData::CreateShared();
    data->AddSlices({{1, kRed, L"a"}});
    PieChart chart(data, ChartsGlobalTheme()->DoughnutChartOptions(), {200, 200});
    RecordingCanvas canvas;
    chart.Draw(canvas);
    // The hole takes half of the radius 97. The centre lies inside it, while 70 to the right falls
    // between 48.5 and 97.
    EXPECT_EQ(chart.GetSlices()[0]->GetInnerRadius(), 48.5);
    EXPECT_FALSE(chart.UpdateActiveElements({98, 98}));
    EXPECT_TRUE(chart.UpdateActiveElements({98 + 70, 98}));
}

TEST(PieChart, TooltipOfOneSliceIsASingleBoxWithoutTitle)
{
    PieFixture f;
    f.data->AddSlices({{25, kRed, L"Motor"}});
    // The point is given before the first Draw, so nothing has been painted yet; the slice must
    // still be active, and its tooltip drawn, once Draw returns.
    f.chart.UpdateActiveElements({150, 98});
    f.chart.Draw(f.canvas);
    ASSERT_EQ(f.chart.GetActiveElements().size(), 1u);
    ASSERT_EQ(f.canvas.texts.size(), 1u);
    EXPECT_EQ(f.canvas.texts[0].text, L"Motor: 25");
}

TEST(PieChart, TenThousandSlicesAreNotOutlinedWhite)
{
    PieFixture f;
    std::vector<ChartSliceData> slices;
    // Counting from 100000 gives distinct labels, so no slices are summed. Each outer arc is about
    // 0.06 pixels long, far below the 4 pixels from which an outline of 2 is drawn.
    for (int i = 0; i < 10000; ++i)
        slices.emplace_back(1, kRed, std::to_wstring(100000 + i));
    f.data->AddSlices(slices);
    f.chart.Draw(f.canvas);
    ASSERT_EQ(f.canvas.fills.size(), 10000u);
    for (const auto& fill : f.canvas.fills)
        ASSERT_FALSE(fill.outline);
}

// The legend's squares in drawing order: each is filled white, then in its colour.
std::vector<ChartsColour> LegendSquareColours(const RecordingCanvas& canvas)
{
    std::vector<ChartsColour> colours;
    // Slices start with an arc and are skipped by kind. The white undercoat is skipped by colour,
    // so a legend entry that is itself white would be missing from the result.
    for (const auto& fill : canvas.fills)
        if (fill.path.Ops().front().kind == ChartsPath::Kind::RoundedRectangle && fill.fill != kChartsWhite)
            colours.push_back(fill.fill);
    return colours;
}

TEST(PieLegend, NamesEachSliceInItsColourRightOfThePie)
{
    PieFixture f;
    f.chart.SetSize({400, 200});
    f.data->AddSlices({{1, kRed, L"b"}, {3, kGreen, L"a"}, {2, kBlue, L"temperature 3"}});
    f.chart.ShowLegend(true);
    f.chart.Draw(f.canvas);

    std::vector<std::wstring> texts;
    for (const auto& text : f.canvas.texts)
        texts.push_back(text.text);
    EXPECT_EQ(texts, (std::vector<std::wstring>{L"a", L"b", L"temperature 3"})) << "in the slices' order";
    EXPECT_EQ(LegendSquareColours(f.canvas), (std::vector<ChartsColour>{kGreen, kRed, kBlue}));

    const PieGeometry pie = f.chart.Geometry();
    ASSERT_TRUE(pie.IsDrawable());
    const auto& lines = f.chart.GetLegendLines();
    ASSERT_EQ(lines.size(), 3u);
    // Starting from 0 also checks that the first line does not begin above the area.
    double lastBottom = 0;
    for (const ChartsLegendLine& line : lines) {
        EXPECT_GT(line.GetPosition().x, pie.cx + pie.radius) << "the legend stands clear of the pie";
        EXPECT_LE(line.GetPosition().x + line.GetSize().width, 400);
        EXPECT_GE(line.GetPosition().y, lastBottom) << "the lines stand one under another";
        lastBottom = line.GetPosition().y + line.GetSize().height;
    }
    EXPECT_LE(lastBottom, 200);
    // Every slice still hits where it is painted.
    EXPECT_TRUE(f.chart.UpdateActiveElements({static_cast<int>(pie.cx) + 10, static_cast<int>(pie.cy)}));
    // The point lies 2 pixels inside the first line's square. A slice was active just before, so a
    // miss has to empty the active elements and not merely add none.
    f.chart.UpdateActiveElements(
        {static_cast<int>(lines[0].GetPosition().x) + 2, static_cast<int>(lines[0].GetPosition().y) + 2});
    EXPECT_TRUE(f.chart.GetActiveElements().empty()) << "the legend is no slice";
}

TEST(PieLegend, WithoutItThePieHasTheWholeArea)
{
    struct Row {
        ChartsSize size;
        bool legendOnce;
    };
    // The last two rows show the legend once and hide it again: the space it took must go back to
    // the pie. For 401 by 150 that means centre (198, 73) and radius 72.
    const Row rows[] = {{{200, 200}, false}, {{401, 150}, false}, {{200, 200}, true}, {{401, 150}, true}};
    for (const Row& row : rows) {
        PieFixture f;
        f.chart.SetSize(row.size);
        f.data->AddSlices({{1, kRed, L"a"}, {1, kGreen, L"b"}});
        if (row.legendOnce) {
            f.chart.ShowLegend(true);
            f.chart.Draw(f.canvas);
            f.chart.ShowLegend(false);
            f.canvas.Clear();
        }
        f.chart.Draw(f.canvas);
        const PieGeometry whole = ComputePieGeometry(row.size, 2, 0);
        EXPECT_EQ(f.chart.GetSlices()[0]->GetCenter(), (ChartsPoint{whole.cx, whole.cy})) << row.size.width;
        EXPECT_EQ(f.chart.GetSlices()[0]->GetRadius(), whole.radius) << row.size.width;
        EXPECT_TRUE(f.canvas.texts.empty()) << "no legend text";
        EXPECT_TRUE(LegendSquareColours(f.canvas).empty());
    }
}

TEST(PieLegend, EmptyDataLeavesThePieTheAreaAndTooNarrowAnAreaLeavesItNone)
{
    RecordingCanvas canvas;
    const PieLegendLayout empty = LayoutPieLegend(canvas, {300, 200}, {});
    EXPECT_EQ(empty.pieArea, (ChartsSize{300, 200}));
    EXPECT_TRUE(empty.lines.empty());
    EXPECT_EQ(MeasurePieLegend(canvas, {}), (ChartsSize{0, 0}));

    const std::vector<PieLegendEntry> entries{{kRed, L"a long class name"}};
    // Measuring the legend first keeps the checks independent of the text metrics. An area 100
    // wider leaves the pie 100, and one 5 narrower leaves it 0 rather than -5.
    const ChartsSize legend = MeasurePieLegend(canvas, entries);
    EXPECT_EQ(LayoutPieLegend(canvas, {legend.width + 100, 200}, entries).pieArea.width, 100);
    EXPECT_EQ(LayoutPieLegend(canvas, {legend.width - 5, 200}, entries).pieArea.width, 0);
}

} // namespace
} // namespace charts
