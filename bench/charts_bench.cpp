// Repainting pies of 7, 1,000 and 10,000 slices and a bar chart of 200
// categories of 3 datasets at 800 x 550, against a hand-written loop that
// draws the same primitives on the same kind of graphics context. The
// layout-and-paint cases lay the chart out anew each time. The chart and its
// loop take turns in every round. Needs a display (run under xvfb-run);
// without one it says so and runs nothing.
#include "interleave.h"
#include "charts/controls/chart_ctrl.h"
#include "charts/controls/graphics_canvas.h"
#include "charts/core/bar_chart.h"
#include "charts/core/pie_chart.h"
#include "charts/tests/recording_canvas.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>

#include <cmath>
#include <memory>

namespace {

const wxSize kArea(800, 550);

std::shared_ptr<charts::PieChartData> PieData(int slices)
{
    auto data = charts::PieChartData::CreateShared();
    std::vector<charts::ChartSliceData> list;
    for (int i = 0; i < slices; ++i)
        list.emplace_back(1 + i % 7, charts::ChartsColour{static_cast<uint8_t>(i * 37), static_cast<uint8_t>(i * 91), 128, 255},
                          std::to_wstring(1000000 + i));
    data->AddSlices(list);
    return data;
}

std::shared_ptr<charts::ChartsCategoricalData> BarData()
{
    std::vector<std::wstring> labels;
    for (int j = 0; j < 200; ++j)
        labels.push_back(L"c" + std::to_wstring(j));
    auto data = charts::ChartsCategoricalData::CreateShared(labels);
    for (int i = 0; i < 3; ++i) {
        std::vector<double> values;
        for (int j = 0; j < 200; ++j)
            values.push_back((j * 37 + i * 11) % 100);
        data->AddDataset(std::make_shared<charts::ChartsDoubleDataset>(L"set", values));
    }
    return data;
}

// With the theme's 15-pixel spacing, 200 categories leave no room for bars
// at this height: the bars here fill their bands.
std::shared_ptr<const charts::BarChartOptions> DenseBars()
{
    auto options = std::make_shared<charts::BarChartOptions>();
    options->barSpacing = 0;
    options->datasetSpacing = 0;
    return options;
}

struct Surface {
    wxBitmap bitmap{kArea, 24};
    wxMemoryDC dc{bitmap};
};

// Paints our chart, laying it out anew first in the layout-and-paint cases.
class ChartPainter {
public:
    ChartPainter(charts::Chart& chart, bool layout)
        : chart_(chart)
        , layout_(layout)
    {
        charts::PaintChart(surface_.dc, *wxWHITE, chart_);
    }

    bool operator()()
    {
        if (layout_)
            chart_.SetSize({kArea.GetWidth() - (++flip_ & 1), kArea.GetHeight()});
        charts::PaintChart(surface_.dc, *wxWHITE, chart_);
        return true;
    }

private:
    charts::Chart& chart_;
    const bool layout_;
    int flip_ = 0;
    Surface surface_;
};

struct PieSlices {
    std::vector<double> values;
    std::vector<wxColour> colours;
    double total = 0;
};

PieSlices SlicesOf(int count)
{
    PieSlices slices;
    const auto data = PieData(count);
    for (const auto& [label, slice] : data->GetValue()) {
        slices.values.push_back(slice.GetValue());
        slices.colours.push_back(charts::ToWx(slice.GetColour()));
    }
    for (double v : slices.values)
        slices.total += v;
    return slices;
}

// The same slices, drawn straight on the context: angles from a running sum,
// an arc and a line to the centre, outlined where the slice is wide enough.
bool DrawPieByHand(Surface& surface, const PieSlices& slices)
{
    const double cx = kArea.GetWidth() / 2 - 2, cy = kArea.GetHeight() / 2 - 2, r = std::min(cx, cy) - 1;
    const wxPen white(*wxWHITE, 2);
    surface.dc.SetBackground(*wxWHITE_BRUSH);
    surface.dc.Clear();
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(surface.dc));
    double sum = 0;
    for (size_t k = 0; k < slices.values.size(); ++k) {
        const double start = 2 * M_PI * sum / slices.total;
        sum += slices.values[k];
        const double end = 2 * M_PI * sum / slices.total;
        wxGraphicsPath path = gc->CreatePath();
        path.AddArc(cx, cy, r, end, start, false);
        path.AddLineToPoint(cx, cy);
        path.CloseSubpath();
        gc->SetBrush(wxBrush(slices.colours[k]));
        gc->FillPath(path, wxODDEVEN_RULE);
        if (r * (end - start) >= 4) {
            gc->SetPen(white);
            gc->StrokePath(path);
        }
    }
    return true;
}

void PieAgainstHandLoop(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    charts::PieChart chart(PieData(count), {kArea.GetWidth(), kArea.GetHeight()});
    ChartPainter ours(chart, state.range(1) != 0);
    const PieSlices slices = SlicesOf(count);
    Surface surface;
    bench::Interleave(state, [&] { return ours(); }, [&] { return DrawPieByHand(surface, slices); });
}

// What the bar chart draws, recorded once, then drawn by a plain loop.
struct BarPrimitives {
    struct Line {
        double x0, y0, x1, y1;
        wxPen pen;
    };
    struct Text {
        wxString text;
        double x, y;
        wxFont font;
        wxColour colour;
    };
    charts::test::RecordingCanvas recorded;
    std::vector<Line> lines;
    std::vector<Text> texts;
};

// Answers false when the bars were not drawn.
bool RecordBars(BarPrimitives& bars)
{
    charts::BarChart chart(BarData(), DenseBars(), {kArea.GetWidth(), kArea.GetHeight()});
    {
        Surface measuring;
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(measuring.dc));
        charts::GraphicsCanvas real(*gc);
        chart.Draw(real);
        chart.Draw(bars.recorded);
    }
    for (const auto& line : bars.recorded.lines)
        bars.lines.push_back({line.from.x, line.from.y, line.to.x, line.to.y, charts::CreatePen(line.pen)});
    for (const auto& text : bars.recorded.texts)
        bars.texts.push_back({text.text, text.position.x, text.position.y, charts::CreateFont(text.font),
                              charts::ToWx(text.font.GetColour())});
    return bars.recorded.fills.size() >= 500;
}

bool DrawBarsByHand(Surface& surface, const BarPrimitives& bars)
{
    surface.dc.SetBackground(*wxWHITE_BRUSH);
    surface.dc.Clear();
    const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::CreateFromUnknownDC(surface.dc));
    for (const auto& line : bars.lines) {
        gc->SetPen(line.pen);
        gc->StrokeLine(line.x0, line.y0, line.x1, line.y1);
    }
    for (const auto& text : bars.texts) {
        gc->SetFont(text.font, text.colour);
        gc->DrawText(text.text, text.x, text.y);
    }
    for (const auto& fill : bars.recorded.fills) {
        const auto& rect = fill.path.Ops().front();
        wxGraphicsPath path = gc->CreatePath();
        path.AddRectangle(rect.a, rect.b, rect.c, rect.d);
        gc->SetBrush(wxBrush(charts::ToWx(fill.fill)));
        gc->FillPath(path, wxODDEVEN_RULE);
    }
    return true;
}

void BarAgainstHandLoop(benchmark::State& state)
{
    charts::BarChart chart(BarData(), DenseBars(), {kArea.GetWidth(), kArea.GetHeight()});
    ChartPainter ours(chart, state.range(0) != 0);
    BarPrimitives bars;
    if (!RecordBars(bars)) {
        state.SkipWithError("the bars were not drawn");
        return;
    }
    Surface surface;
    bench::Interleave(state, [&] { return ours(); }, [&] { return DrawBarsByHand(surface, bars); });
}

BENCHMARK(PieAgainstHandLoop)
    ->ArgNames({"slices", "layout"})
    ->ArgsProduct({{7, 1000, 10000}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BarAgainstHandLoop)->ArgName("layout")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace
