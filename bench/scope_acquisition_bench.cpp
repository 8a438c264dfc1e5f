// A drive-oscilloscope run at a 20 ms period on a Dravik communication
// thread over the scripted driver, against a bare loop that sleeps until
// each 20 ms mark. Both report the CPU time over the wall time of the run
// (a spinning loop nears 100 %) and the 99th percentile of how late each
// poll came, over the period. Nothing else runs meanwhile: the benchmark's
// own thread sleeps, so the process's CPU time is the loop's.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_scope_commands.h"
#include "poll_lateness.h"
#include "support/scripted_ziv_driver.h"
#include "zk/platform/auto_reset_event.h"
#include "zk/platform/clock.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivAnswer;
using zktest::ZivCall;
using zktest::ZivEntry;

constexpr uint32_t kPeriodMs = 20;
constexpr uint64_t kPeriodTicks = kPeriodMs * zk::kTicksPerMillisecond;

// When each poll came, in monotonic ticks.
class PollTimes {
public:
    void Add(uint64_t ticks)
    {
        const std::lock_guard lock(mutex_);
        times_.push_back(ticks);
    }
    std::vector<uint64_t> Take()
    {
        const std::lock_guard lock(mutex_);
        return std::move(times_);
    }

private:
    std::mutex mutex_;
    std::vector<uint64_t> times_;
};

class StopSignal : public zkx::InverterScopeEventNotifier {
public:
    void StartResult(int32_t result) override { started = result; }
    void Stopped(int32_t) override { stopped.Set(); }
    void Error(int32_t) override { ++errors; }
    void ConnectionState(int32_t) override {}
    std::atomic<int32_t> started{-1};
    std::atomic<int> errors{0};
    zk::AutoResetEvent stopped;
};

std::unique_ptr<ScriptedZivDriver> MakeDriver(PollTimes& polls)
{
    auto driver = std::make_unique<ScriptedZivDriver>();
    driver->SetAnswerSource([&polls](const ZivCall& call) {
        ZivAnswer answer;
        if (call.entry == ZivEntry::RD_Table && call.number == 2) {
            answer.bytes.assign(32, 0);
            answer.bytes[ZIV::Connection::kDeviceKindOffset] = 1;
        } else if (call.entry == ZivEntry::RD_Table && call.number == 89) {
            answer.bytes.assign(40, 0);
        } else if (call.entry == ZivEntry::RD_Table && call.number == 230) {
            answer.bytes.assign(64, 0);
            answer.bytes[0] = 3;
        } else if (call.entry == ZivEntry::WR_RD_Table && call.number == 1 && call.option == 1) {
            polls.Add(zk::MonotonicTicks());
            answer.bytes.assign(16, 0);
        }
        return answer;
    });
    return driver;
}

void BM_ScopeRunOnTheThread(benchmark::State& state)
{
    const wxInitializer toolkit;
    const uint32_t runMs = static_cast<uint32_t>(state.range(0)) * 1000;
    for (auto _ : state) {
        PollTimes polls;
        auto driver = MakeDriver(polls);
        ZIV::Connection::Services services;
        services.makeDriver = [&driver](const zkx::DevicePort&) { return std::unique_ptr<ZIV::DEZ_OV>(std::move(driver)); };
        services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
        auto thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
        if (thread->Connect(L"serial.ziv:COM3") != 0) {
            state.SkipWithError("no connect");
            return;
        }
        auto data = std::make_shared<zk::ScopeRawData>(1000, 8, true);
        for (uint32_t channel = 0; channel < 3; ++channel)
            data->SetChannelID(channel, static_cast<int32_t>(0x70065 + channel));
        auto signal = std::make_shared<StopSignal>();
        thread->SetScopeLinks({data, signal, nullptr, nullptr});
        if (thread->Start() != wxTHREAD_NO_ERROR || !thread->WaitUntilWaiting()) {
            state.SkipWithError("no thread");
            return;
        }
        const double cpuBefore = zkbench::ProcessCpuSeconds();
        const uint64_t before = zk::MonotonicTicks();
        ZIV::PostStartDeviceScope(thread.get(), runMs, kPeriodMs, false, false, false);
        const bool stopped = signal->stopped.Wait(runMs + 10000);
        const uint64_t after = zk::MonotonicTicks();
        const double cpuAfter = zkbench::ProcessCpuSeconds();
        thread->RequestStop();
        thread->WaitUntilStopped(50, 50);
        if (!stopped || signal->started != 0 || signal->errors != 0) {
            state.SkipWithError("the run did not end cleanly");
            return;
        }
        zkbench::ReportPollLateness(state, polls.Take(), kPeriodTicks, cpuAfter - cpuBefore,
                                    zkbench::TickSeconds(after - before));
    }
}
BENCHMARK(BM_ScopeRunOnTheThread)->Arg(10)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The baseline: a thread that does nothing but sleep until each mark.
void BM_SleepUntilEachMark(benchmark::State& state)
{
    zkbench::SleepUntilEachMark(state, kPeriodTicks);
}
BENCHMARK(BM_SleepUntilEachMark)->Arg(2)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
