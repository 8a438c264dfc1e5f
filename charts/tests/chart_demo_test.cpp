// A frame with every kind of chart, one of them hovered: a person looks at
// it through the screenshot that ZK_CHARTS_SCREENSHOT names.

#include "charts/controls/bar_chart_ctrl.h"
#include "charts/controls/pie_chart_ctrl.h"
#include "charts/tests/pixel_probe.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/imagpng.h>
#include <wx/sizer.h>

#include <cmath>
#include <cstdlib>

namespace charts {
namespace {

using namespace std::chrono_literals;

// The values add up to 100, so each is also its slice's percentage. They are not in label order:
// the slice listed last here comes first in the pie.
std::vector<ChartSliceData> UtilisationSlices()
{
    return {{25, {247, 70, 74, 255}, L"Motor"},
            {40, {70, 191, 189, 255}, L"Standby"},
            {20, {253, 180, 92, 255}, L"Stillstand"},
            {15, {148, 159, 177, 255}, L"Fehler"}};
}

std::shared_ptr<ChartsCategoricalData> Bars(const std::vector<std::wstring>& labels,
                                            std::vector<std::vector<double>> datasets)
{
    auto data = ChartsCategoricalData::CreateShared(labels);
    for (auto& values : datasets)
        data->AddDataset(std::make_shared<ChartsDoubleDataset>(L"set", std::move(values)));
    return data;
}

TEST(ChartDemo, EveryChartKindInOneFrame)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Charts", wxPoint(0, 0), wxSize(1200, 800));
    auto* grid = new wxGridSizer(2, 3, 4, 4);

    auto pieData = PieChartData::CreateShared();
    pieData->AddSlices(UtilisationSlices());
    auto* pie = new PieChartCtrl(frame, wxID_ANY, pieData);
    // The doughnut shares the pie's data object and differs in its options.
    auto* doughnut = new PieChartCtrl(frame, wxID_ANY, pieData, ChartsGlobalTheme()->DoughnutChartOptions());
    auto* empty = new PieChartCtrl(frame, wxID_ANY, PieChartData::CreateShared());
    auto* one = new BarChartCtrl(frame, wxID_ANY,
                                 Bars({L"0-20 %", L"20-40 %", L"40-60 %", L"60-80 %", L"80-100 %"},
                                      {{120, 340, 560, 210, 87}}));
    auto* three = new BarChartCtrl(frame, wxID_ANY, Bars({L"Mon", L"Tue", L"Wed"}, {{12, 19, 3}, {5, 2, 9}, {7, 11, 4}}));
    auto* zeros = new BarChartCtrl(frame, wxID_ANY, Bars({L"a", L"b", L"c"}, {{0, 0, 0}}));
    // The list's type is spelled out because the pointers are of two control classes, with
    // wxWindow as their common base.
    for (wxWindow* chart : std::initializer_list<wxWindow*>{pie, doughnut, empty, one, three, zeros})
        grid->Add(chart, 1, wxEXPAND);
    frame->SetSizer(grid);
    frame->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return zeros->IsShownOnScreen(); }));
    // Bars and slices have no usable position before a layout, so this waits up to 3 seconds for
    // the two charts that are read below.
    zktest::PumpUntil([&] { return !three->GetChart().IsLayoutDue() && !pie->GetChart().IsLayoutDue(); }, 3s);

    // Hover the middle bar of Tue: a combined box of three lines.
    const ChartsPoint centre = three->GetBarChart().GetDatasets()[1][1]->GetTooltipAnchor();
    // The event goes straight to the control's handler, so the real pointer may be elsewhere. The
    // hit activates the Tue bar of each of the three datasets.
    wxMouseEvent motion(wxEVT_MOTION);
    motion.SetPosition(wxPoint(static_cast<int>(centre.x), static_cast<int>(centre.y)));
    three->GetEventHandler()->ProcessEvent(motion);
    EXPECT_EQ(three->GetChart().GetActiveElements().size(), 3u);
    // Paints the box now, then gives the display time to show it before the screenshot.
    three->Update();
    zktest::Pump(300ms);

    // The pie's first slice in label order, Fehler, lies below its centre.
    const PieGeometry g = pie->GetPieChart().Geometry();
    // Fehler has 15 of 100, so it spans 0 to about 0.94 radians, and 0.4 lies well inside. At 0.6
    // of the radius the point keeps clear of both centre and rim.
    const wxPoint slice = wxPoint(static_cast<int>(g.cx + 0.6 * g.radius * std::cos(0.4)),
                                  static_cast<int>(g.cy + 0.6 * g.radius * std::sin(0.4)));
    if (const char* path = std::getenv("ZK_CHARTS_SCREENSHOT")) {
        ASSERT_TRUE(zktest::TakeScreenshot(path));
        // wxImage cannot load a PNG without a handler, and one may be registered already.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(path, wxBITMAP_TYPE_PNG));
        // The screenshot is probed in screen coordinates, while the slice's point is relative to
        // the control.
        const wxPoint onScreen = pie->ClientToScreen(slice);
        EXPECT_TRUE(test::PixelIs(shot, onScreen.x, onScreen.y, {148, 159, 177}));
    }
    // Rendering to an image checks the same pixel even if no screenshot is asked for.
    const wxImage image = test::RenderChart(pie->GetChart(), pie->GetClientSize());
    EXPECT_TRUE(test::PixelIs(image, slice.x, slice.y, {148, 159, 177}));
    // Destroy defers the deletion of a frame; pumping events lets it happen before the test ends.
    frame->Destroy();
    zktest::Pump(20ms);
}

} // namespace
} // namespace charts
