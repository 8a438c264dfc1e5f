/*
 * Checks which pixels the charts paint and how their controls behave in a real window. The pixel
 * tests render a chart to an image, which also lays it out, and probe points computed from the
 * chart's own geometry; for tooltips, a recorder repeats the drawing to tell where the box lies.
 * The window tests put a control in a frame, and those about hovering send it motion events and
 * then read the chart's active elements. Positions of bars and slices are read after a layout,
 * since they are not set before it.
 */
#include "charts/controls/bar_chart_ctrl.h"
#include "charts/controls/pie_chart_ctrl.h"
#include "charts/tests/pixel_probe.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/uiaction.h>

#include <cmath>

namespace charts {
namespace {

using namespace std::chrono_literals;
using test::kWhiteRgb;
using test::Over;
using test::PixelIs;
using test::RenderChart;
using test::Rgb;

// The same three colours twice: with alpha as the charts take them, and without as the probes
// expect them. A change to one has to be made in its twin as well.
constexpr ChartsColour kRed{200, 30, 30, 255};
constexpr ChartsColour kGreen{30, 160, 60, 255};
constexpr ChartsColour kBlue{40, 60, 200, 255};
constexpr Rgb kRedRgb{200, 30, 30};
constexpr Rgb kGreenRgb{30, 160, 60};
constexpr Rgb kBlueRgb{40, 60, 200};

// Gives the pixel at a distance and an angle from the pie's centre. Screen y grows downward, so
// angles run clockwise from the right: a quarter turn is straight below the centre, three quarters
// straight above.
wxPoint AtAngle(const PieGeometry& g, double radius, double angle)
{
    return wxPoint(static_cast<int>(std::lround(g.cx + radius * std::cos(angle))),
                   static_cast<int>(std::lround(g.cy + radius * std::sin(angle))));
}

// Two slices of equal value, so a takes the first half turn and b the second.
std::shared_ptr<PieChartData> TwoSlices()
{
    auto data = PieChartData::CreateShared();
    data->AddSlices({{1, kRed, L"a"}, {1, kGreen, L"b"}});
    return data;
}

TEST(ChartPixels, PieSlicesInTheirColoursOnWhite)
{
    auto data = TwoSlices();
    PieChart chart(data, {200, 200});
    const wxImage image = RenderChart(chart, {200, 200});
    const PieGeometry g = chart.Geometry();
    // a spans 0 to pi: the lower half on screen.
    const wxPoint lower = AtAngle(g, 50, kTwoPi / 4);
    const wxPoint upper = AtAngle(g, 50, 3 * kTwoPi / 4);
    EXPECT_TRUE(PixelIs(image, lower.x, lower.y, kRedRgb));
    EXPECT_TRUE(PixelIs(image, upper.x, upper.y, kGreenRgb));
    // The corners lie outside the pie: (3, 3) is about 137 from the middle of the square, and a
    // pie that fits into it has a radius of at most 100.
    EXPECT_TRUE(PixelIs(image, 3, 3, kWhiteRgb));
    EXPECT_TRUE(PixelIs(image, 196, 196, kWhiteRgb));
    // 3 pixels inside the rim on both sides.
    EXPECT_TRUE(PixelIs(image, lower.x, static_cast<int>(g.cy + g.radius - 3), kRedRgb));
    // Straight below the centre the rim is crossed at a right angle, so 3 pixels are enough to
    // stay off its antialiased edge.
    EXPECT_TRUE(PixelIs(image, lower.x, static_cast<int>(g.cy + g.radius + 3), kWhiteRgb));
}

TEST(ChartPixels, OneSliceOfAnyValueFillsThePie)
{
    // A lone slice is a full turn whatever its value. The angles go round to 6.2, just short of
    // the full 6.28, so a slice that stops early would show.
    for (double value : {13.0, 86400.0}) {
        auto data = PieChartData::CreateShared();
        data->AddSlices({{value, kBlue, L"x"}});
        PieChart chart(data, {200, 200});
        const wxImage image = RenderChart(chart, {200, 200});
        for (double angle : {0.1, 1.7, 3.3, 5.0, 6.2}) {
            const wxPoint p = AtAngle(chart.Geometry(), 60, angle);
            EXPECT_TRUE(PixelIs(image, p.x, p.y, kBlueRgb)) << value << " at " << angle;
        }
    }
}

TEST(ChartPixels, DoughnutLeavesTheMiddleWhite)
{
    auto data = TwoSlices();
    PieChart chart(data, ChartsGlobalTheme()->DoughnutChartOptions(), {200, 200});
    const wxImage image = RenderChart(chart, {200, 200});
    const PieGeometry g = chart.Geometry();
    EXPECT_TRUE(PixelIs(image, static_cast<int>(g.cx), static_cast<int>(g.cy), kWhiteRgb));
    // Halfway between the inner and the outer radius, in slice a.
    const wxPoint ring = AtAngle(g, (g.radius + g.innerRadius) / 2, kTwoPi / 4);
    EXPECT_TRUE(PixelIs(image, ring.x, ring.y, kRedRgb));
    // Still white 3 pixels inside the hole's edge, so the slice really ends at the inner radius.
    const wxPoint hole = AtAngle(g, g.innerRadius - 3, kTwoPi / 4);
    EXPECT_TRUE(PixelIs(image, hole.x, hole.y, kWhiteRgb));
}

TEST(ChartPixels, TenThousandSlicesStillShowTheirColours)
{
    auto data = PieChartData::CreateShared();
    std::vector<ChartSliceData> slices;
    // Counting from 100000 gives the labels six digits, so their text order is the order of i, and
    // the first 5000, the red ones, fill the lower half. Plain numbers would sort 10 before 2 and
    // mix the colours.
    for (int i = 0; i < 10000; ++i)
        slices.emplace_back(1, i < 5000 ? kRed : kBlue, std::to_wstring(100000 + i));
    data->AddSlices(slices);
    PieChart chart(data, {200, 200});
    const wxImage image = RenderChart(chart, {200, 200});
    const wxPoint lower = AtAngle(chart.Geometry(), 60, kTwoPi / 4);
    const wxPoint upper = AtAngle(chart.Geometry(), 60, 3 * kTwoPi / 4);
    // Every pixel is an edge of some slice, so antialiasing lets white show
    // through: the colours come out paler, but never white.
    EXPECT_GT(image.GetRed(lower.x, lower.y), image.GetGreen(lower.x, lower.y) + 60);
    // An exact colour cannot be expected, so the leading channel has to beat another one by more
    // than 60.
    EXPECT_GT(image.GetBlue(upper.x, upper.y), image.GetRed(upper.x, upper.y) + 60);
}

// One dataset per inner vector, its values being those of Mon and Tue in that order.
std::shared_ptr<ChartsCategoricalData> BarData(std::vector<std::vector<double>> datasets)
{
    auto data = ChartsCategoricalData::CreateShared({L"Mon", L"Tue"});
    for (auto& values : datasets)
        data->AddDataset(std::make_shared<ChartsDoubleDataset>(L"set", std::move(values)));
    return data;
}

TEST(ChartPixels, BarsFilledTranslucentWithoutStrokeOnTheAxisSide)
{
    BarChart chart(BarData({{40, 80}}), {400, 300});
    const wxImage image = RenderChart(chart, {400, 300});
    const BarChart::Bar& bar = *chart.GetDatasets()[0][1];
    // Whole-pixel edges and the middle row of the bar for 80. The probes of the fill stay 10
    // pixels off the ends to miss the outline.
    const int left = static_cast<int>(bar.GetPosition().x);
    const int right = static_cast<int>(bar.GetPosition().x + bar.GetWidth());
    const int middle = static_cast<int>(bar.GetPosition().y + bar.GetHeight() / 2);
    // Fill (220,220,220,127) over white.
    EXPECT_TRUE(PixelIs(image, left + 10, middle, {237, 237, 237}));
    // Alpha 127 is about a half: 220 * 127 / 255 + 255 * 128 / 255 is about 237. The outline, at
    // alpha 204, comes to 227 over white, so a limit of 232 tells the two apart below.
    EXPECT_TRUE(PixelIs(image, right - 10, middle, {237, 237, 237}));
    // The outline (220,220,220,204) on the right edge, none left of the bar
    // (only the faint axis line is there).
    EXPECT_LT(image.GetRed(right, middle), 232);
    EXPECT_GT(image.GetRed(left - 1, middle), 236);
    EXPECT_TRUE(PixelIs(image, right + 4, middle, kWhiteRgb));
}

TEST(ChartPixels, TooltipBoxDarkensWhatLiesBelow)
{
    // A flat area: the box above the slice's anchor reaches past the pie.
    auto data = PieChartData::CreateShared();
    data->AddSlices({{25, kRed, L"Motor"}});
    PieChart chart(data, {400, 60});
    // Rendered before the hover, both for the colours beneath the box and to lay out the slice
    // whose anchor is read next.
    const wxImage plain = RenderChart(chart, {400, 60});
    const ChartsPoint anchor = chart.GetSlices()[0]->GetTooltipAnchor();
    ASSERT_TRUE(chart.UpdateActiveElements({static_cast<int>(anchor.x), static_cast<int>(anchor.y)}));
    const wxImage hovered = RenderChart(chart, {400, 60});

    // Draws the tooltip once more into a recorder, which keeps the shapes. The box is the first
    // fill; a and b are its left top corner, c and d its width and height.
    test::MeasuredRecorder recorder;
    chart.DrawTooltips(recorder);
    ASSERT_EQ(recorder.texts.size(), 1u);
    EXPECT_EQ(recorder.texts[0].text, L"Motor: 25");
    const auto& box = recorder.fills.at(0).path.Ops().at(0);
    // Points 3 pixels inside the box's edges, beside the text.
    const int x0 = static_cast<int>(std::ceil(box.a)) + 3;
    const int y0 = static_cast<int>(std::ceil(box.b)) + 3;
    const int x1 = static_cast<int>(box.a + box.c) - 4;
    const int y1 = static_cast<int>(box.b + box.d) - 4;
    // Comparing with the plain image would also pass if the box lay wholly on the pie, so at least
    // one of the points must have been white.
    bool overWhite = false;
    // Black at alpha 204 leaves a fifth of what lies below: white becomes 51, and the slice's red
    // of 200 becomes 40.
    for (const wxPoint p : {wxPoint(x0 + 3, y0), wxPoint(x1 - 3, y0), wxPoint(x0 + 3, y1), wxPoint(x1 - 3, y1)}) {
        const Rgb below{plain.GetRed(p.x, p.y), plain.GetGreen(p.x, p.y), plain.GetBlue(p.x, p.y)};
        EXPECT_TRUE(PixelIs(hovered, p.x, p.y, Over(below, {0, 0, 0, 204})));
        if (below.red == 255 && below.green == 255 && below.blue == 255) {
            overWhite = true;
            EXPECT_TRUE(PixelIs(hovered, p.x, p.y, {51, 51, 51}));
        }
    }
    EXPECT_TRUE(overWhite) << "no probe of the box over white";
}

TEST(ChartPixels, TooltipTextMeasuresAtItsPixelHeight)
{
    // GTK sizes fonts in points: the nearest that fits the pixel height.
    const wxFont font = CreateFont(ChartsTooltipSettings().TextSettings());
    EXPECT_NEAR(font.GetPixelSize().GetHeight(), 14, 1);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_EQ(CreateFont(ChartsCombinedTooltipSettings().titleText).GetWeight(), wxFONTWEIGHT_BOLD);

    // The text's extent depends on the font that is found, so it is matched to within 1.5 pixels
    // and not exactly.
    test::MeasuredRecorder recorder;
    const ChartsTextExtent extent =
        recorder.MeasureText(ChartsTooltipSettings().TextSettings(), L"Motor: 25");
    EXPECT_NEAR(extent.width, 52, 1.5);
    EXPECT_NEAR(extent.height, 13, 1.5);
}

TEST(ChartPixels, CombinedBoxShowsLegendSquaresInTheDatasetColours)
{
    BarChart chart(BarData({{40, 80}, {60, 20}}), {400, 300});
    // The image is not used; the call lays the chart out, so that the bar has a position to hover.
    RenderChart(chart, {400, 300});
    const BarChart::Bar& bar = *chart.GetDatasets()[0][0];
    const ChartsPoint centre = bar.GetTooltipAnchor();
    ASSERT_TRUE(chart.UpdateActiveElements({static_cast<int>(centre.x), static_cast<int>(centre.y)}));
    ASSERT_EQ(chart.GetActiveElements().size(), 2u);
    const wxImage image = RenderChart(chart, {400, 300});

    test::MeasuredRecorder recorder;
    chart.DrawTooltips(recorder);
    // Box, then white and colour squares per line.
    ASSERT_EQ(recorder.fills.size(), 5u);
    // A colour square lies on a white one, so its translucent fill blends with white and not with
    // the dark box.
    const Rgb expected[] = {Over(kWhiteRgb, {220, 220, 220, 127}), Over(kWhiteRgb, {151, 187, 205, 127})};
    for (int line = 0; line < 2; ++line) {
        // Fill 0 is the box, 1 and 2 are the white and colour squares of the first line, 3 and 4
        // those of the second, so 2 + 2 * line picks the colour squares.
        const auto& square = recorder.fills[2 + 2 * line].path.Ops().at(0);
        EXPECT_EQ(square.c, 16);
        const int x = static_cast<int>(square.a + square.c / 2);
        const int y = static_cast<int>(square.b + square.d / 2);
        EXPECT_TRUE(PixelIs(image, x, y, expected[line])) << "line " << line;
    }
    ASSERT_NE(recorder.FindText(L"Mon"), nullptr);
}

TEST(ChartPixels, TooSmallAnAreaPaintsOnlyWhite)
{
    auto data = TwoSlices();
    PieChart pie(data, {4, 4});
    BarChart bar(BarData({{1, 2}}), {20, 20});
    // Pointers to the base class let both kinds of chart go through one loop. The whole image is
    // compared, so a stray axis line or label would fail the test as well.
    for (Chart* chart : {static_cast<Chart*>(&pie), static_cast<Chart*>(&bar)}) {
        const wxImage image = RenderChart(*chart, {20, 20});
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 20; ++x)
                ASSERT_TRUE(PixelIs(image, x, y, kWhiteRgb));
    }
}

// Counts how often it is laid out, so that a test can tell whether a control made its parent do a
// layout.
class CountingPanel : public wxPanel {
public:
    using wxPanel::wxPanel;
    bool Layout() override
    {
        ++layouts;
        return wxPanel::Layout();
    }
    int layouts = 0;
};

// A frame with a panel that fills it, as the parent of the control under test. The frame owns the
// panel and the panel owns the control, so destroying the frame takes down all three.
struct ShownFrame {
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "charts", wxPoint(0, 0), wxSize(500, 400));
    CountingPanel* panel = new CountingPanel(frame);

    // Makes a control with the panel as parent and the passed arguments after the id, lets a sizer
    // stretch it over the panel, and shows the frame. It returns after the control is on screen
    // and another 100 ms of events have run. If the control does not show, the test is marked as
    // failed but goes on.
    template <typename Control, typename... Args>
    Control* Show(Args&&... args)
    {
        auto* control = new Control(panel, wxID_ANY, std::forward<Args>(args)...);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(control, 1, wxEXPAND);
        panel->SetSizer(sizer);
        frame->Show();
        EXPECT_TRUE(zktest::PumpUntil([control] { return control->IsShownOnScreen(); }));
        zktest::Pump(100ms);
        return control;
    }

    // A frame's deletion is deferred, so events are pumped here to finish it before the next test
    // starts.
    ~ShownFrame() { frame->Destroy(); zktest::Pump(20ms); }
};

// Sends a motion event through the window's queue and lets the queue run, so the chart has seen it
// on return. The point is in client coordinates. The queue takes ownership of the heap copy that
// Clone makes, so the local event may go out of scope.
void PostMotion(wxWindow* window, wxPoint point)
{
    wxMouseEvent event(wxEVT_MOTION);
    event.SetPosition(point);
    event.SetEventObject(window);
    event.SetId(window->GetId());
    window->GetEventHandler()->QueueEvent(event.Clone());
    wxTheApp->Yield(true);
}

TEST(ChartWindow, HoverByMotionAndARealPointerLeaving)
{
    ShownFrame shown;
    auto data = TwoSlices();
    auto* control = shown.Show<PieChartCtrl>(data);
    const PieGeometry g = control->GetPieChart().Geometry();
    ASSERT_TRUE(g.IsDrawable());
    const wxPoint lower = AtAngle(g, 40, kTwoPi / 4);

    // Finishes a pending paint, and with it the layout, before the hover.
    control->Update();
    PostMotion(control, lower);
    ASSERT_EQ(control->GetChart().GetActiveElements().size(), 1u);
    EXPECT_EQ(control->GetChart().GetActiveElements()[0]->GetTooltipProvider()->GetText(), L"a: 1");

    // A posted motion does not make the system report that the pointer left. So a real pointer is
    // moved into the control first and then 40 pixels past the frame's lower right corner.
    wxUIActionSimulator pointer;
    const wxPoint inside = control->ClientToScreen(lower);
    pointer.MouseMove(inside);
    zktest::PumpUntil([&] { return !control->GetChart().GetActiveElements().empty(); }, 2s);
    const wxRect frameRect = shown.frame->GetScreenRect();
    pointer.MouseMove(frameRect.GetRight() + 40, frameRect.GetBottom() + 40);
    EXPECT_TRUE(zktest::PumpUntil([&] { return control->GetChart().GetActiveElements().empty(); }, 3s))
        << "the tooltip stays after the pointer left";
}

TEST(ChartWindow, ReplacedSlicesShowAtOnceAndLayOutTheParent)
{
    ShownFrame shown;
    auto data = TwoSlices();
    auto* control = shown.Show<PieChartCtrl>(data);
    const PieGeometry g = control->GetPieChart().Geometry();
    PostMotion(control, AtAngle(g, 40, kTwoPi / 4));
    ASSERT_FALSE(control->GetChart().GetActiveElements().empty());

    // Read before the change because the parent is laid out within ReplaceSlices: the counts are
    // compared with no events pumped in between.
    const int layoutsBefore = shown.panel->layouts;
    data->ReplaceSlices({{3, kBlue, L"c"}, {1, kGreen, L"d"}});
    EXPECT_GT(shown.panel->layouts, layoutsBefore);
    // Slice c has 3 of 4 shares and spans 0 to about 4.71, d the rest up to 6.28. The pointer, at
    // about 1.67, is on c. The probes at a quarter and at seven eighths of a turn fall in c and d.
    PostMotion(control, AtAngle(g, 40, kTwoPi / 4 + 0.1));
    const wxSize size = control->GetClientSize();
    const wxImage image = RenderChart(control->GetChart(), size);
    const wxPoint blue = AtAngle(g, 40, kTwoPi / 4);
    const wxPoint green = AtAngle(g, 40, kTwoPi * 7 / 8);
    EXPECT_TRUE(PixelIs(image, blue.x, blue.y, kBlueRgb));
    EXPECT_TRUE(PixelIs(image, green.x, green.y, kGreenRgb));
    ASSERT_EQ(control->GetChart().GetActiveElements().size(), 1u);
    EXPECT_EQ(control->GetChart().GetActiveElements()[0]->GetTooltipProvider()->GetText(), L"c: 3");
}

TEST(ChartWindow, ADestroyedControlLeavesItsData)
{
    auto data = TwoSlices();
    {
        ShownFrame shown;
        auto* control = shown.Show<PieChartCtrl>(data);
        // The control observes its data while it lives and has to take itself off when it goes;
        // otherwise the ReplaceSlices below would notify a deleted window.
        EXPECT_EQ(data->ObserverCount(), 1u);
        control->Destroy();
        zktest::Pump(20ms);
    }
    EXPECT_EQ(data->ObserverCount(), 0u);
    data->ReplaceSlices({{1, kRed, L"x"}});
}

TEST(ChartWindow, MinimumSizeOnlyWithTheThemeConstructor)
{
    ShownFrame shown;
    // The constructor without options sets a minimum of 100 x 100. The one with options leaves the
    // minimum open, even when they are the theme's own.
    auto* themed = new PieChartCtrl(shown.panel, wxID_ANY, TwoSlices());
    auto* explicitOptions = new PieChartCtrl(shown.panel, wxID_ANY, TwoSlices(), ChartsGlobalTheme()->PieChartOptions());
    auto* bars = new BarChartCtrl(shown.panel, wxID_ANY, BarData({{1, 2}}));
    EXPECT_EQ(themed->GetMinSize(), wxSize(100, 100));
    EXPECT_EQ(explicitOptions->GetMinSize(), wxDefaultSize);
    EXPECT_EQ(bars->GetMinSize(), wxDefaultSize);
    EXPECT_EQ(themed->GetName(), "control");
    // With this style wxWidgets does not erase the background itself, which leaves the whole area
    // to the paint handler.
    EXPECT_EQ(themed->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    EXPECT_EQ(themed->GetBackgroundColour(), *wxWHITE);
}

TEST(ChartWindow, FlagsOffKeepSizeAndActiveElements)
{
    auto options = std::make_shared<PieChartOptions>();
    // Without resize the chart keeps the size it was made with, although the sizer stretches the
    // control. Without showTooltips a motion activates nothing.
    options->general.resize = false;
    options->general.showTooltips = false;
    ShownFrame shown;
    auto* control = shown.Show<PieChartCtrl>(TwoSlices(), options, wxDefaultPosition, wxSize(150, 150));
    EXPECT_EQ(control->GetChart().GetSize(), (ChartsSize{150, 150}));
    shown.frame->SetSize(wxSize(600, 500));
    zktest::Pump(100ms);
    EXPECT_EQ(control->GetChart().GetSize(), (ChartsSize{150, 150}));
    // About 25 pixels below the middle of the 150 square, where the pie is, so the list stays
    // empty because of the flag and not because of a miss.
    PostMotion(control, wxPoint(73, 100));
    EXPECT_TRUE(control->GetChart().GetActiveElements().empty());
}

TEST(ChartWindow, BarControlHoverActivatesTheRow)
{
    ShownFrame shown;
    auto* control = shown.Show<BarChartCtrl>(BarData({{40, 80}, {60, 20}}));
    control->Update();
    // The hover needs bars in their places, so this waits for the first layout.
    zktest::PumpUntil([&] { return !control->GetBarChart().IsLayoutDue(); }, 2s);
    // This is the bar for 20, of the second dataset on Tue. The first active element is still the
    // bar of the first dataset, with 80.
    const ChartsPoint centre = control->GetBarChart().GetDatasets()[1][1]->GetTooltipAnchor();
    PostMotion(control, wxPoint(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    ASSERT_EQ(control->GetChart().GetActiveElements().size(), 2u);
    EXPECT_EQ(control->GetChart().GetActiveElements()[0]->GetTooltipProvider()->GetText(), L"80");
}

} // namespace
} // namespace charts
