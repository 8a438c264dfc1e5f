// A 10 s device-oscilloscope run at a 100 ms period on a Solvane
// communication thread, through DriveSupportWrapper.so to solvane-emu on a
// pseudo-terminal without line timing, against a bare loop that sleeps until
// each 100 ms mark. Both report the CPU time over the wall time of the run
// (goal for the thread: below 1 %) and the 99th percentile of how late each
// record came, over the period (goal: below 10 %). The records' own time
// stamps say when each poll stored its values; the benchmark's own thread
// only waits meanwhile.

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "poll_lateness.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "zk/library_copies/library_copy_pool.h"
#include "zk/platform/auto_reset_event.h"
#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <atomic>
#include <memory>
#include <string>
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
        const double cpuBefore = zkbench::ProcessCpuSeconds();
        const uint64_t before = zk::MonotonicTicks();
        Solvane::PostSolvaneStartDeviceScope(thread.get(), {runMs, kScopePeriodMs, false, false, false});
        const bool stopped = end->stopped.Wait(runMs + 10000);
        const uint64_t after = zk::MonotonicTicks();
        const double cpuAfter = zkbench::ProcessCpuSeconds();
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
        zkbench::ReportPollLateness(state, records, kScopePeriodTicks, cpuAfter - cpuBefore,
                                    zkbench::TickSeconds(after - before));
    }
}
BENCHMARK(BM_SolvaneScopeRunOnTheThread)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: a thread that does nothing but sleep until each mark.
void BM_SolvaneSleepUntilEachMark(benchmark::State& state)
{
    zkbench::SleepUntilEachMark(state, kScopePeriodTicks);
}
BENCHMARK(BM_SolvaneSleepUntilEachMark)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
