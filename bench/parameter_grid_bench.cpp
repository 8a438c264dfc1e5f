// The parameter grid window at real sizes, each figure a ratio against a
// plain toolkit grid given the same texts in the same run: filling the
// grid, a thousand value notifications, and the first painted screen at
// 10,000 rows against 1,000. Needs a display (run under xvfb-run); without
// one it says so and runs nothing.
#include "model/inverter_document_test_support.h"
#include "parameters/parameter_grid.h"
#include "ratio_rounds.h"
#include "support/recording_app_services.h"

#include <benchmark/benchmark.h>
#include <wx/frame.h>
#include <wx/grid.h>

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

    // A fresh parameter grid showing every parameter, painted.
    double FillParameterGrid(std::unique_ptr<ParameterGrid>& grid)
    {
        grid = std::make_unique<ParameterGrid>(frame, "panel");
        grid->SetSize(frame->GetClientSize());
        const auto start = Clock::now();
        grid->Show(&document, zkx::ParameterGridRequest::DifferentValues(ids));
        grid->Update();
        return SecondsSince(start);
    }

    // The baseline: a plain grid given the parameter grid's texts in a batch, painted.
    double FillPlainGrid(const ParameterGrid& shown)
    {
        auto plain = std::make_unique<wxGrid>(frame, wxID_ANY);
        plain->SetSize(frame->GetClientSize());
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
        return SecondsSince(start);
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
            return true;
        });
        zkbench::ReportRatioRounds(state, result, 1);
    }
}

void NotificationsAgainstSetCellValue(benchmark::State& state)
{
    Bench bench(static_cast<int>(state.range(0)));
    std::unique_ptr<ParameterGrid> grid;
    bench.FillParameterGrid(grid);
    wxGrid plain(bench.frame, wxID_ANY);
    plain.CreateGrid(grid->GetNumberRows(), grid->GetNumberCols());
    const int valueColumn = grid->GetModel().FindColumn(L"value");
    for (auto _ : state) {
        const auto result = zkbench::RunRatioRounds([&](int round, zkbench::RoundTimes& times) {
            for (int i = 0; i < kNotifications; ++i)
                bench.document.SetParameterValue(bench.ids[static_cast<size_t>(i) % bench.ids.size()], L"value",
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
            return true;
        });
        zkbench::ReportRatioRounds(state, result, 1);
    }
}

BENCHMARK(FillAgainstPlainGrid)->Arg(1000)->Arg(5000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(NotificationsAgainstSetCellValue)->Arg(1000)->Arg(10000)->Iterations(1)->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstScreenAt10000AgainstAt1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
