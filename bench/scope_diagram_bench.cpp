// The oscilloscope diagram of a 1200 x 800 panel holding 393,216 samples on
// four channels while 50 new samples come each frame: the whole repaint
// (grid, texts, range bar, the new samples plotted, four traces from their
// column envelopes) against drawing the four envelope paths alone on the
// same context. The line through every sample is timed beside them. And a
// full replot, as a change of the time base makes it: every sample's x and
// y anew with the column envelopes, and the four traces drawn from them,
// against a plain loop over the same samples in arrays drawing the same
// pixels on the same context (see the row). Needs a display (run under
// xvfb-run).
#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "interleave.h"
#include "scope/model/scope_trace_path.h"
#include "scope/scope_diagram_drawing.h"
#include "scope/scope_diagram_panel.h"
#include "zkx/scope/scope_data.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr std::uint32_t kSamples = 393216;
constexpr std::uint32_t kNewPerFrame = 50;
constexpr std::int64_t kBenchStart = 132'854'688'000'000'000;
constexpr std::int64_t kTick = 10'000;   // a sample a millisecond

const wxColour kTraceColours[] = {{224, 0, 0}, {0, 0, 255}, {0, 224, 0}, {208, 176, 32}};

struct DiagramBench {
    DiagramBench()
        : document(std::make_unique<InverterDocument>([](zkx::DocumentShell& shell) {
              return std::make_unique<dravik::DravikDocumentCore>(shell, nullptr);
          })),
          data(document->Core().Scopes().GetDeviceScope(kSamples, 4))
    {
        data.SetInvalidID(33);
        for (std::uint32_t c = 0; c < 4; ++c) {
            data.SetChannelID(c, static_cast<std::int32_t>(100 + c));
            data.SetChannelInfo(c, {L"Channel", L"V", 2, L"1 V", {}, 1.0, 0.0});
        }
        // Room for the frames' new samples: the store keeps the first ones.
        Append(kSamples - 20000);
        data.SetTimePerDiv(40.0);
        data.SetState(zkx::ScopeData::eScopeRunning);
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(1300, 900));
        panel = new OscilloscopeDiagramPanel(data, document.get(), frame);
        panel->RefreshTimer().Stop();
        panel->SetSize(1200, 800);
        panel->Show();
        frame->Show();
        bitmap = wxBitmap(1200, 800);
        context.SelectObject(bitmap);
        scope::UseCrispLines(context);
        panel->DrawDiagram(context);
        plot = wxRect(panel->GetLayout().plot.x, panel->GetLayout().plot.y, panel->GetLayout().plot.width,
                      panel->GetLayout().plot.height);
    }
    ~DiagramBench()
    {
        context.SelectObject(wxNullBitmap);
        panel->SetDocument(nullptr);
        frame->Destroy();
    }

    void Append(std::uint32_t count)
    {
        data.GetRawData().AccessSampleRing([&](zk::SampleRingBuffer& ring) {
            double row[4];
            for (std::uint32_t i = 0; i < count; ++i, ++next) {
                const double t = next * 0.001;
                row[0] = 3.0 * std::sin(t * 0.2) + noise(random);
                row[1] = std::sin(t * 0.05) + noise(random);
                row[2] = (next / 9000) % 2 == 0 ? 2.5 : -2.5;
                row[3] = 4.0 * std::cos(t * 0.01);
                ring.AddAt(row, kBenchStart + static_cast<std::int64_t>(next) * kTick);
            }
            return 0;
        });
    }

    bool Repaint()
    {
        Append(kNewPerFrame);
        panel->DrawDiagram(context);
        return true;
    }

    bool EnvelopePaths()
    {
        context.SetClippingRegion(plot);
        for (std::uint32_t c = 0; c < 4; ++c) {
            context.SetPen(wxPen(kTraceColours[c]));
            scope::DrawTracePath(context, path.FromEnvelope(data.GetColumnEnvelope(c), plot.width, plot.height),
                                 plot.GetTopLeft(), scratch);
        }
        context.DestroyClippingRegion();
        return true;
    }

    bool AllPoints()
    {
        context.SetClippingRegion(plot);
        for (std::uint32_t c = 0; c < 4; ++c) {
            context.SetPen(wxPen(kTraceColours[c]));
            scope::DrawTracePath(context, data.GetPlotPoints(c), plot.GetTopLeft(), scratch);
        }
        context.DestroyClippingRegion();
        return true;
    }

    // The held samples copied into plain arrays: seconds after the first,
    // and each channel's values.
    void CopySamples()
    {
        const std::uint32_t first = data.GetRawData().GetFirstSampleIndex();
        const std::uint32_t count = data.GetSampleCount();
        seconds.resize(count);
        for (std::uint32_t c = 0; c < 4; ++c)
            values[c].resize(count);
        for (std::uint32_t n = 0; n < count; ++n) {
            seconds[n] = data.GetSampleTime(first + n);
            for (std::uint32_t c = 0; c < 4; ++c)
                values[c][n] = data.GetRawData().GetSample(c, first + n, 0.0);
        }
    }

    // Every x and y anew at the other of two time bases, and the traces
    // drawn from the column envelopes as the panel draws them.
    bool FullReplot()
    {
        turn ^= 1;
        data.SetTimePerDiv(kTimeBases[turn]);
        data.UpdatePlotPoints();
        return EnvelopePaths();
    }

    // The plain loop: each sample's x and y by the plot's formulas, then
    // the first, lowest, highest and last point of each pixel column joined
    // column to column with the points just outside the plot, which covers
    // the pixels of the line through every point. That line drawn whole
    // takes the drawing library far longer than a benchmark run.
    bool PlainTraces()
    {
        const double kx = (plot.width - 1) / (10 * kTimeBases[turn]);
        const double x0 = data.GetZeroX();
        context.SetClippingRegion(plot);
        for (std::uint32_t c = 0; c < 4; ++c) {
            const double ky = (1 - plot.height) / (10 * data.GetChannelScale(c));
            const double y0 = data.GetZeroY(c);
            plain.clear();
            columns.assign(static_cast<std::size_t>(plot.width), zkx::ColumnExtent{});
            bool right = false;
            for (std::size_t n = 0; n < seconds.size(); ++n) {
                const wxPoint p(static_cast<int>(std::floor(seconds[n] * kx + x0)),
                                static_cast<int>(std::floor(values[c][n] * ky + y0)));
                if (p.x < 0) {
                    plain.assign(1, p);
                } else if (p.x >= plot.width) {
                    right = true;
                    Join(p);
                    break;
                } else {
                    zkx::ColumnExtent& column = columns[static_cast<std::size_t>(p.x)];
                    if (column.IsEmpty())
                        column.first = p.y;
                    column.min = std::min(column.min, p.y);
                    column.max = std::max(column.max, p.y);
                    column.last = p.y;
                }
            }
            if (!right)
                Join(std::nullopt);
            context.SetPen(wxPen(kTraceColours[c]));
            context.DrawLines(static_cast<int>(plain.size()), plain.data(), plot.x, plot.y);
        }
        context.DestroyClippingRegion();
        return true;
    }

    // The columns' points after the one left of the plot, then the one
    // right of it.
    void Join(std::optional<wxPoint> beyond)
    {
        for (int x = 0; x < plot.width; ++x) {
            const zkx::ColumnExtent& column = columns[static_cast<std::size_t>(x)];
            if (column.IsEmpty())
                continue;
            for (const int y : {column.first, column.min, column.max, column.last})
                plain.emplace_back(x, y);
        }
        if (beyond)
            plain.push_back(*beyond);
    }

    static constexpr double kTimeBases[2] = {40.0, 41.0};
    int turn = 0;
    std::vector<double> seconds;
    std::vector<double> values[4];
    std::vector<wxPoint> plain;
    std::vector<zkx::ColumnExtent> columns;

    std::unique_ptr<InverterDocument> document;
    zkx::ScopeData& data;
    std::mt19937 random{3};
    std::normal_distribution<double> noise{0.0, 0.4};
    std::uint32_t next = 0;
    wxFrame* frame = nullptr;
    OscilloscopeDiagramPanel* panel = nullptr;
    wxBitmap bitmap;
    wxMemoryDC context;
    wxRect plot;
    scope::TracePath path;
    std::vector<wxPoint> scratch;
};

void BM_DiagramRepaintAgainstEnvelopePaths(benchmark::State& state)
{
    DiagramBench bench;
    bench::Interleave(state, [&] { return bench.Repaint(); }, [&] { return bench.EnvelopePaths(); });
}
BENCHMARK(BM_DiagramRepaintAgainstEnvelopePaths)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_PolylineThroughEverySample(benchmark::State& state)
{
    DiagramBench bench;
    for (auto _ : state)
        bench.AllPoints();
}
BENCHMARK(BM_PolylineThroughEverySample)->Unit(benchmark::kMillisecond)->UseRealTime();

// A full replot against a plain loop over the same samples drawing the
// same pixels.
void BM_FullReplotAgainstPlainLoop(benchmark::State& state)
{
    DiagramBench bench;
    bench.CopySamples();
    bench::Interleave(state, [&] { return bench.FullReplot(); }, [&] { return bench.PlainTraces(); });
}
BENCHMARK(BM_FullReplotAgainstPlainLoop)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Repetitions(3)
    ->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); })
    ->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });

} // namespace
