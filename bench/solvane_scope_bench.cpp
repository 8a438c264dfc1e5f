// A 10 s device-oscilloscope run at a 100 ms period on a Solvane
// communication thread, through DriveSupportWrapper.so to solvane-emu on a
// pseudo-terminal without line timing, against a bare loop that sleeps until
// each 100 ms mark. Both report the CPU time over the wall time of the run
// (goal for the thread: below 1 %) and the 99th percentile of how late each
// record came, over the period (goal: below 10 %). The records' own time
// stamps say when each poll stored its values; the benchmark's own thread
// only waits meanwhile.

#include "drives/solvane/solvane_com_thread.h"
#include "drives/solvane/solvane_post_helpers.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "zk/library_copies/library_copy_pool.h"
#include "zk/platform/auto_reset_event.h"
#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr uint32_t kScopePeriodMs = 100;
constexpr uint64_t kScopePeriodTicks = kScopePeriodMs * zk::kTicksPerMillisecond;

class ScopeEnd : public zkx::InverterScopeEventNotifier {
public:
    void StartResult(int32_t result) override { started = result; }
    void Stopped(int32_t) override { stopped.Set(); }
    void Error(int32_t) override { ++errors; }
    void ConnectionState(int32_t) override {}
    std::atomic<int32_t> started{-1};
    std::atomic<int> errors{0};
    zk::AutoResetEvent stopped;
};

// Record k is due k periods after the first.
void ReportScopeRun(benchmark::State& state, const std::vector<uint64_t>& records, double cpuSeconds,
                    double wallSeconds)
{
    std::vector<uint64_t> lateness;
    for (size_t k = 0; k < records.size(); ++k)
        lateness.push_back(records[k] - std::min(records[k], records[0] + k * kScopePeriodTicks));
    std::sort(lateness.begin(), lateness.end());
    const uint64_t p99 = lateness.empty() ? 0 : lateness[(lateness.size() * 99 + 99) / 100 - 1];
    state.counters["records"] = static_cast<double>(records.size());
    state.counters["cpu_over_wall_pct"] = 100.0 * cpuSeconds / wallSeconds;
    state.counters["p99_late_over_period_pct"] =
        100.0 * static_cast<double>(p99) / static_cast<double>(kScopePeriodTicks);
    state.SetIterationTime(wallSeconds);
}

double ProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double TickSeconds(uint64_t ticks)
{
    return static_cast<double>(ticks) / (1000.0 * zk::kTicksPerMillisecond);
}

void BM_SolvaneScopeRunOnTheThread(benchmark::State& state)
{
    const wxInitializer toolkit;
    const uint32_t runMs = static_cast<uint32_t>(state.range(0)) * 1000;
    const zktest::TempFolder folder("solvane-scope-bench");
    const std::string link = (folder.Path() / "tty").string();
    zktest::SpawnedProcess emulator({SOLVANE_EMU, "--pty", link, "--baud", "0", "--fixture", FIXTURE});
    if (emulator.ReadLine().rfind("listening pty ", 0) != 0) {
        state.SkipWithError("no emulator");
        return;
    }
    static zk::LibraryCopyPool pool(LIBRARY_FOLDER L"/DriveSupportWrapper.so");
    for (auto _ : state) {
        Solvane::ConnectionServices services;
        services.makeWrapper = [] { return std::make_shared<Solvane::DriveSupportWrapper>(pool); };
        services.readPortEntries = [&link] { return zk::SerialPortEntries{{3, std::wstring(link.begin(), link.end())}}; };
        auto thread = std::make_shared<Solvane::SolvaneComThread>(std::move(services));
        if (thread->Connect(L"serial.drivesupport:COM3") != 0) {
            state.SkipWithError("no connect");
            return;
        }
        auto data = std::make_shared<zk::ScopeRawData>(1000, 4, true);
        data->SetChannelID(0, 0x60015);
        data->SetChannelID(1, 0x60016);
        data->SetChannelID(2, 0x70058);
        auto end = std::make_shared<ScopeEnd>();
        thread->SetScopeLinks({data, end, nullptr, nullptr});
        if (thread->Start() != wxTHREAD_NO_ERROR) {
            state.SkipWithError("no thread");
            return;
        }
        const double cpuBefore = ProcessCpuSeconds();
        const uint64_t before = zk::MonotonicTicks();
        Solvane::PostSolvaneStartDeviceScope(thread.get(), {runMs, kScopePeriodMs, false, false, false});
        const bool stopped = end->stopped.Wait(runMs + 10000);
        const uint64_t after = zk::MonotonicTicks();
        const double cpuAfter = ProcessCpuSeconds();
        thread->RequestStop();
        thread->WaitUntilStopped(50, 50);
        if (!stopped || end->started != 0 || end->errors != 0) {
            state.SkipWithError("the run did not end cleanly");
            return;
        }
        data->Flush(false);
        std::vector<uint64_t> records;
        for (uint32_t k = 0; k < data->GetNoOfSamples(); ++k)
            records.push_back(static_cast<uint64_t>(data->GetTimeStamp(data->GetFirstSampleIndex() + k)));
        ReportScopeRun(state, records, cpuAfter - cpuBefore, TickSeconds(after - before));
    }
}
BENCHMARK(BM_SolvaneScopeRunOnTheThread)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: a thread that does nothing but sleep until each mark.
void BM_SolvaneSleepUntilEachMark(benchmark::State& state)
{
    const uint64_t marks = static_cast<uint64_t>(state.range(0)) * 1000 / kScopePeriodMs;
    for (auto _ : state) {
        std::vector<uint64_t> marksReached;
        const double cpuBefore = ProcessCpuSeconds();
        const uint64_t before = zk::MonotonicTicks();
        std::thread loop([&] {
            for (uint64_t k = 0; k < marks; ++k) {
                zk::SleepUntilMonotonic(before + k * kScopePeriodTicks);
                marksReached.push_back(zk::MonotonicTicks());
            }
        });
        loop.join();
        const uint64_t after = zk::MonotonicTicks();
        ReportScopeRun(state, marksReached, ProcessCpuSeconds() - cpuBefore, TickSeconds(after - before));
    }
}
BENCHMARK(BM_SolvaneSleepUntilEachMark)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
