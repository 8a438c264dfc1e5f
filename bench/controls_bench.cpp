// The display controls' painting against plain wxDC drawing of the same
// primitives: the round gauge (both styles, two sizes) and the XY graph's
// four curves of 256 points, each pair in turn in every round. Needs a
// display (run under xvfb-run).

#include "interleave.h"
#include "zkx/controls/circular_gauge_control.h"
#include "zkx/controls/xy_graph_control.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>
#include <vector>

namespace {

// The application object wxWidgets needs before any window or bitmap can exist. OnInit makes no
// window, and main calls it by hand without entering an event loop.
class BenchApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

// The parent frame of the controls, made on the first call, which must come after wxEntryStart. It
// is never shown. main destroys it at the end, and the static pointer is not reset, so nothing may
// call this afterwards.
wxFrame* Host()
{
    static wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench");
    return frame;
}

// These values fix how much there is to draw: 0 to 1500 in steps of 20 is 75 steps, the count
// GaugePlainDc has written into its loop. A change to the range, value or texts has to be made
// there too.
zk::PropertyMap GaugeMap(long style)
{
    zk::PropertyMap map;
    map.SetLong(L"gauge style", static_cast<int32_t>(style));
    map.SetDouble(L"start value", 0);
    map.SetDouble(L"end value", 1500);
    map.SetDouble(L"marker increment", 20);
    map.SetULong(L"scale text factor", 10);
    map.SetDouble(L"value", 750);
    map.SetString(L"label", L"Motor speed");
    map.SetString(L"unit", L"1/min");
    return map;
}

// The same primitives without the control: face, 76 markers, 8 numbers, the
// value and label texts, a plain pointer line and the centre circles.
bool GaugePlainDc(wxBitmap& bitmap, int size, long style, const wxFont& font)
{
    // The radius, and also both coordinates of the centre: a size of 200 gives 99, so the face is
    // 198 pixels across and stays within the bitmap.
    const int R = size / 2 - 1;
    wxMemoryDC dc(bitmap);
    dc.SetFont(font);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.SetPen(*wxBLACK_PEN);
    if (style == 1)
        dc.DrawRectangle(0, 0, size, size);
    else
        dc.DrawEllipse(0, 0, 2 * R, 2 * R);
    for (int k = 0; k <= 75; ++k) {
        // The angle runs clockwise from straight up, since x adds the sine and y subtracts the
        // cosine. It goes from -135 degrees at k = 0 to 135 at k = 75; k = 30, for instance, is at
        // -27.
        const double a = (-135 + 270.0 * k / 75) * 0.017453292519943295;
        // Every tenth marker is thick and gets a number: k = 0, 10 to 70 give the eight texts 0,
        // 200 to 1400. The last marker, k = 75, stays thin and bare.
        dc.SetPen(wxPen(*wxBLACK, k % 10 == 0 ? 3 : 1));
        dc.DrawLine(R + std::lround(0.9 * R * std::sin(a)), R - std::lround(0.9 * R * std::cos(a)),
                    R + std::lround(0.84 * R * std::sin(a)), R - std::lround(0.84 * R * std::cos(a)));
        if (k % 10 == 0) {
            wxCoord w = 0;
            wxCoord h = 0;
            const wxString text = wxString::Format("%d", k * 20);
            dc.GetTextExtent(text, &w, &h);
            dc.DrawText(text, R + std::lround(0.8 * R * std::sin(a)) - w / 2, R - std::lround(0.8 * R * std::cos(a)));
        }
    }
    wxCoord w = 0;
    wxCoord h = 0;
    dc.GetTextExtent("750 [1/min]", &w, &h);
    dc.GetTextExtent("8888 [1/min]", &w, &h);
    dc.DrawText("750 [1/min]", R - w / 2, 2 * R - 15 - h);
    dc.GetTextExtent("Motor", &w, &h);
    dc.DrawText("Motor", R - w / 2, R + R / 7);
    dc.DrawText("speed", R - w / 2, R + R / 7 + h);
    dc.SetPen(wxPen(*wxBLACK, 2));
    // 750 is the middle of 0 to 1500, so the pointer stands straight up. With R = 99 it runs from
    // (99, 99) to (99, 15).
    dc.DrawLine(R, R, R, R - R * 85 / 100);
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxBLACK_BRUSH);
    // The circles go from the largest to the smallest because each is filled over the one before;
    // in another order the big one would hide the rest.
    dc.DrawEllipse(R - 15, R - 15, 30, 30);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawEllipse(R - 12, R - 12, 24, 24);
    dc.SetBrush(*wxBLACK_BRUSH);
    dc.DrawEllipse(R - 6, R - 6, 12, 12);
    return true;
}

void GaugeAgainstPlainDc(benchmark::State& state)
{
    const int size = static_cast<int>(state.range(0));
    const long style = state.range(1);
    // A child window of the host, so it lives on the heap and is ended with Destroy rather than
    // delete.
    auto* gauge = new zkx::CircularGaugeControl(GaugeMap(style), Host(), wxID_ANY, wxDefaultPosition, wxSize(size, size));
    wxBitmap ours(size, size, 24);
    wxBitmap plain(size, size, 24);
    const wxFont font = Host()->GetFont();
    bench::Interleave(
        state,
        [&] {
            gauge->Render(ours, false);
            return true;
        },
        [&] { return GaugePlainDc(plain, size, style, font); });
    gauge->Destroy();
}

void FillCurves(zkx::XYGraphControl& graph)
{
    // Each curve is a sine shifted by c radians, with x from 0 to 255 and y within -1 to 1, so the
    // points fit the range set for them. Both sides of the comparison start from this data.
    for (int c = 0; c < 4; ++c) {
        graph.SetCurveRange(c, 0, -1, 255, 1);
        for (int i = 0; i < 256; ++i)
            graph.AddPoint(c, i, std::sin(i * 0.05 + c));
    }
}

// The graph's mapped points, taken once before the rounds.
std::vector<std::vector<wxPoint>> PlainCurves()
{
    auto* graph = new zkx::XYGraphControl(Host(), wxID_ANY, "", wxDefaultPosition, wxSize(400, 300));
    FillCurves(*graph);
    std::vector<std::vector<wxPoint>> curves(4);
    // One evaluator serves all four curves in turn, so the polylines of each are copied out before
    // the next curve is set.
    zk::PolygonEvaluator evaluator(256);
    evaluator.SetPlot(zk::Rect{5, 5, 390, 290});
    for (int c = 0; c < 4; ++c) {
        evaluator.SetCurve(graph->GetCurve(c).range);
        graph->GetCurve(c).points.ForEach(evaluator);
        // A curve's polylines are joined into one list, which lets the baseline draw it with a
        // single DrawLines call.
        for (const auto& line : evaluator.GetPolylines())
            for (const zk::Point& p : line)
                curves[c].emplace_back(p.x, p.y);
    }
    graph->Destroy();
    return curves;
}

// The same mapped points drawn with DrawLines alone, on the same background.
bool XYPlainDrawLines(wxMemoryDC& dc, std::vector<std::vector<wxPoint>>& curves)
{
    dc.SetPen(*wxBLACK_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    // Covers the curves of the previous run, so each run starts from the same background.
    dc.DrawRectangle(0, 0, 400, 300);
    for (auto& points : curves)
        dc.DrawLines(static_cast<int>(points.size()), points.data());
    return true;
}

void XYDrawAgainstDrawLines(benchmark::State& state)
{
    std::vector<std::vector<wxPoint>> curves = PlainCurves();
    auto* graph = new zkx::XYGraphControl(Host(), wxID_ANY, "", wxDefaultPosition, wxSize(400, 300));
    // The baseline draws no grid, so the graph is set to zero divisions.
    graph->SetGridDivisions(0);
    FillCurves(*graph);
    wxBitmap ours(400, 300, 24);
    // Both memory DCs are made once, ahead of the rounds, so selecting a bitmap is not part of
    // either side's time here.
    wxMemoryDC oursDc(ours);
    wxBitmap plain(400, 300, 24);
    wxMemoryDC plainDc(plain);
    bench::Interleave(
        state,
        [&] {
            benchmark::DoNotOptimize(graph->Draw(oursDc));
            return true;
        },
        [&] { return XYPlainDrawLines(plainDc, curves); });
    graph->Destroy();
}

// Four gauge rows: sizes 200 and 400, each with styles 0 and 1. The size arrives as range(0) and
// the style as range(1).
BENCHMARK(GaugeAgainstPlainDc)->ArgsProduct({{200, 400}, {0, 1}})->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(XYDrawAgainstDrawLines)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv)
{
    // The toolkit has to be up before the benchmarks run, as they create windows, bitmaps and
    // fonts. Without a display this fails and the program ends with 1.
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The frame goes while the toolkit still runs; wxEntryCleanup comes last because it takes down
    // the application object used just before.
    Host()->Destroy();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
