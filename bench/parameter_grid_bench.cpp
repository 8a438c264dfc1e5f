// The parameter grid window at real sizes, each figure a ratio against a
// plain toolkit grid given the same texts in the same run: filling the
// grid, a thousand value notifications, and the first painted screen at
// 10,000 rows against 1,000, whose "peak_ratio" is the fill's peak heap
// memory at 10,000 rows over that at 1,000 (linear is 10). Needs a display
// (run under xvfb-run); without one it says so and runs nothing.
//
// A grid's window paints only once the toolkit has given it its place, in
// the event loop; before that a paint asked for draws nothing. So each grid
// is placed and painted empty before its clock starts, as the windows that
// hold a grid have it on screen before they fill it, and each timed side
// ends with a paint of what it shows, which the row checks took place.
#include "allocation_counter.h"
#include "model/inverter_document_test_support.h"
#include "parameters/parameter_grid.h"
#include "ratio_rounds.h"
#include "support/recording_app_services.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/utils.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr zkx::NativeID kFirstId = 0x20001;
constexpr int kNotifications = 1000;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts the paints of a grid's cell window.
std::shared_ptr<int> CountPaints(wxGrid& grid)
{
    auto paints = std::make_shared<int>(0);
    grid.GetGridWindow()->Bind(wxEVT_PAINT, [paints](wxPaintEvent& event) {
        ++*paints;
        event.Skip();
    });
    return paints;
}

// Sizes the grid and runs the event loop until its cell window has painted.
void PlaceOnScreen(wxGrid& grid, const wxSize& size, const int& paints)
{
    grid.SetSize(size);
    const auto start = Clock::now();
    while (paints == 0 && SecondsSince(start) < 5.0) {
        wxTheApp->Yield(true);
        wxMilliSleep(1);
    }
}

// A document of the given number of readable, writable parameters, and the
// window around the grids.
struct Bench {
    explicit Bench(int parameters)
    {
        services.SetAccessLevel(2);
        for (int i = 0; i < parameters; ++i) {
            const zkx::NativeID id = kFirstId + static_cast<zkx::NativeID>(i);
            document.Put(id, L"label", L"Parameter " + std::to_wstring(i));
            document.Put(id, L"value", 0.25 * i);
            document.Put(id, L"unit", L"Hz");
            document.Put(id, L"limit_lo", 0.0);
            document.Put(id, L"limit_hi", 1e6);
            document.Put(id, L"pwl_rd", 1);
            document.Put(id, L"pwl_wr", 1);
            ids.push_back(id);
        }
        frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 600));
        frame->Show();
    }
    ~Bench() { frame->Destroy(); }

    // A fresh parameter grid on screen showing every parameter, painted;
    // a negative time when nothing was painted.
    double FillParameterGrid(std::unique_ptr<ParameterGrid>& grid)
    {
        grid = std::make_unique<ParameterGrid>(frame, "panel");
        const std::shared_ptr<int> paints = CountPaints(*grid);
        PlaceOnScreen(*grid, frame->GetClientSize(), *paints);
        const int before = *paints;
        const auto start = Clock::now();
        grid->Show(&document, zkx::ParameterGridRequest::DifferentValues(ids));
        grid->Update();
        const double seconds = SecondsSince(start);
        return *paints > before ? seconds : -1.0;
    }

    // The baseline: a plain grid given the parameter grid's texts in a batch, painted.
    double FillPlainGrid(const ParameterGrid& shown)
    {
        auto plain = std::make_unique<wxGrid>(frame, wxID_ANY);
        const std::shared_ptr<int> paints = CountPaints(*plain);
        PlaceOnScreen(*plain, frame->GetClientSize(), *paints);
        const int before = *paints;
        const zkx::ParameterGridModel& model = shown.GetModel();
        std::vector<wxString> texts;
        texts.reserve(static_cast<size_t>(model.GetRowCount()) * model.GetColumnCount());
        for (int r = 0; r < model.GetRowCount(); ++r)
            for (int c = 0; c < model.GetColumnCount(); ++c)
                texts.push_back(model.GetCellText(r, c));
        const auto start = Clock::now();
        plain->BeginBatch();
        plain->CreateGrid(model.GetRowCount(), model.GetColumnCount());
        size_t at = 0;
        for (int r = 0; r < model.GetRowCount(); ++r)
            for (int c = 0; c < model.GetColumnCount(); ++c)
                plain->SetCellValue(r, c, texts[at++]);
        plain->EndBatch();
        plain->Update();
        const double seconds = SecondsSince(start);
        return *paints > before ? seconds : -1.0;
    }

    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    zktest::RecordingDocumentShell shell;
    zktest::TestDocument document{shell};
    std::vector<zkx::NativeID> ids;
    wxFrame* frame = nullptr;
};

void FillAgainstPlainGrid(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            std::unique_ptr<ParameterGrid> grid;
            times.measured = bench.FillParameterGrid(grid);
            times.baseline = bench.FillPlainGrid(*grid);
            return times.measured > 0.0 && times.baseline > 0.0;
        });
        if (result.rounds == 0) {
            state.SkipWithError("a grid was not painted");
            break;
        }
        zkbench::ReportRatioRounds(state, result, 1);
    }
}

void NotificationsAgainstSetCellValue(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    std::unique_ptr<ParameterGrid> grid;
    bench.FillParameterGrid(grid);
    wxGrid plain(bench.frame, wxID_ANY);
    PlaceOnScreen(plain, bench.frame->GetClientSize(), *CountPaints(plain));
    plain.CreateGrid(grid->GetNumberRows(), grid->GetNumberCols());
    const int valueColumn = grid->GetModel().FindColumn(L"value");
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            for (int i = 0; i < kNotifications; ++i)
                bench.document.Editing().SetParameterValue(bench.ids[static_cast<size_t>(i) % bench.ids.size()], L"value",
                                                 1.0 * round + i, false, nullptr, 0);
            auto start = Clock::now();
            for (int i = 0; i < kNotifications; ++i) {
                const zkx::NativeID id = bench.ids[static_cast<size_t>(i) % bench.ids.size()];
                wxCommandEvent notification(wxEVT_COMMAND_ENTER, zkx::ParameterGridModel::kNotificationEventId);
                notification.SetInt(static_cast<int>(id));
                grid->ProcessWindowEvent(notification);
            }
            grid->Update();
            times.measured = SecondsSince(start);
            start = Clock::now();
            for (int i = 0; i < kNotifications; ++i) {
                const int row = i % plain.GetNumberRows();
                plain.SetCellValue(row, valueColumn, grid->GetModel().GetCellText(row, valueColumn));
            }
            plain.Update();
            times.baseline = SecondsSince(start);
            return true;
        });
        zkbench::ReportRatioRounds(state, result, kNotifications);
    }
}

void FirstScreenAt10000AgainstAt1000(benchmark::State& state)
{
    Bench large(10000);
    Bench small(1000);
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int, zkbench::RoundTimes& times) {
            std::unique_ptr<ParameterGrid> grid;
            times.measured = large.FillParameterGrid(grid);
            grid.reset();
            times.baseline = small.FillParameterGrid(grid);
            return times.measured > 0.0 && times.baseline > 0.0;
        });
        if (result.rounds == 0) {
            state.SkipWithError("a grid was not painted");
            return;
        }
        zkbench::ReportRatioRounds(state, result, 1);
    }
    const auto peakOf = [](Bench& bench) {
        std::unique_ptr<ParameterGrid> grid;
        return static_cast<double>(bench::PeakMemoryOf([&] { bench.FillParameterGrid(grid); }));
    };
    state.counters["peak_ratio"] = peakOf(large) / peakOf(small);
}

BENCHMARK(FillAgainstPlainGrid)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NotificationsAgainstSetCellValue)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstScreenAt10000AgainstAt1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
