// A value request to an idle Dravik communication thread until its reply is
// queued for the GUI thread, against the bare wake-up it rests on: an
// auto-reset event round trip to a waiting thread. Each round runs a block
// of each side; rounds repeat until their ratios agree.

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "ratio_rounds.h"
#include "support/scripted_ziv_driver.h"
#include "zk/platform/auto_reset_event.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <sched.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

using zktest::ScriptedZivDriver;
using zktest::ZivEntry;

// Tells the benchmark when a reply has been queued; drops it.
class ReplySignal : public wxEvtHandler {
public:
    void QueueEvent(wxEvent* event) override
    {
        delete event;
        queued.Set();
    }
    zk::AutoResetEvent queued;
};

// Owns the driver for the connection, which makes it once.
std::unique_ptr<ZIV::DEZ_OV> TakeDriver(std::unique_ptr<ScriptedZivDriver>& driver)
{
    return std::move(driver);
}

using Clock = std::chrono::steady_clock;

// Where the threads run. A thread inherits the CPUs of the thread that
// starts it, so the worker and the partner are started while the caller
// sits on the second CPU allowed, and the timing runs on the first: each
// side's wake-up then crosses between the same two CPUs, whereas left to
// the scheduler one side may find its worker on the caller's CPU and the
// other not, which changes the ratio from run to run.
class ThreadPlacement {
public:
    ThreadPlacement()
    {
        sched_getaffinity(0, sizeof allowed_, &allowed_);
        for (int cpu = 0; cpu < CPU_SETSIZE && second_ < 0; ++cpu) {
            if (CPU_ISSET(cpu, &allowed_))
                (first_ < 0 ? first_ : second_) = cpu;
        }
    }
    ~ThreadPlacement() { sched_setaffinity(0, sizeof allowed_, &allowed_); }
    ThreadPlacement(const ThreadPlacement&) = delete;
    ThreadPlacement& operator=(const ThreadPlacement&) = delete;

    void ForWorkers() const { Pin(second_); }
    void ForTiming() const { Pin(first_); }

private:
    // With a single CPU allowed nothing moves.
    void Pin(int cpu) const
    {
        if (second_ < 0)
            return;
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }

    cpu_set_t allowed_{};
    int first_ = -1;
    int second_ = -1;
};

constexpr int kOperationsPerBlock = 500;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A thread that answers each ping with a pong.
class EventPartner {
public:
    EventPartner()
        : thread_([this] {
              while (!stop_) {
                  if (ping_.Wait(50))
                      pong_.Set();
              }
          })
    {
    }
    ~EventPartner()
    {
        stop_ = true;
        thread_.join();
    }
    EventPartner(const EventPartner&) = delete;
    EventPartner& operator=(const EventPartner&) = delete;

    bool RoundTrip()
    {
        ping_.Set();
        return pong_.Wait(10000);
    }

private:
    zk::AutoResetEvent ping_;
    zk::AutoResetEvent pong_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void BM_ValueRequestAgainstEventRoundTrip(benchmark::State& state)
{
    const wxInitializer toolkit;
    auto driver = std::make_unique<ScriptedZivDriver>();
    std::vector<uint8_t> ident(32, 0);
    ident[28] = 1;
    driver->Script(ZivEntry::RD_Table, 2, {{0, ident, {}}});
    driver->Script(ZivEntry::RD_Table, 89, {{0, std::vector<uint8_t>(40, 0), {}}});
    driver->Script(ZivEntry::RD_Table, 230, {{0, std::vector<uint8_t>(64, 3), {}}});
    driver->Script(ZivEntry::RD_Table, 101, {{0, {1, 2, 3, 4}, {}}});
    ZIV::Connection::Services services;
    services.makeDriver = [&driver](const zkx::DevicePort&) { return TakeDriver(driver); };
    services.readSettings = [] { return ZIV::ZivLinkSettings{}; };
    auto thread = std::make_shared<ZIV::DravikComThread>(std::move(services));
    if (thread->Connect(L"serial.ziv:COM3") != 0) {
        state.SkipWithError("no connect");
        return;
    }
    ReplySignal signal;
    const zkx::ReplyTarget target(signal);
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    const ThreadPlacement placement;
    placement.ForWorkers();
    if (thread->Start() != wxTHREAD_NO_ERROR || !thread->WaitUntilWaiting()) {
        state.SkipWithError("no thread");
        return;
    }
    EventPartner partner;
    placement.ForTiming();
    // A round runs a block of each side, the side that goes first
    // alternating from round to round. Within a block the operations follow
    // each other as a busy link's would; single operations taken in turn
    // would time each side's wake-up from the other's idle state instead.
    // A block counts as its median operation times its length: a thread
    // the loaded machine happens to preempt must not decide the ratio.
    std::vector<double> operationSeconds(kOperationsPerBlock);
    auto block = [&](auto&& operation, double& seconds) {
        for (double& taken : operationSeconds) {
            const Clock::time_point start = Clock::now();
            if (!operation())
                return false;
            taken = SecondsSince(start);
        }
        std::nth_element(operationSeconds.begin(), operationSeconds.begin() + kOperationsPerBlock / 2,
                         operationSeconds.end());
        seconds += operationSeconds[kOperationsPerBlock / 2] * kOperationsPerBlock;
        return true;
    };
    auto request = [&] {
        ZIV::PostValueRequest(thread.get(), 0x70065);
        return signal.queued.Wait(10000);
    };
    auto requests = [&](double& seconds) {
        while (!thread->HasWaiter())
            std::this_thread::yield();
        return block(request, seconds);
    };
    auto roundTrips = [&](double& seconds) { return block([&] { return partner.RoundTrip(); }, seconds); };
    auto round = [&](int number, zkbench::RoundTimes& times) {
        if (number % 2 == 0)
            return requests(times.measured) && roundTrips(times.baseline);
        return roundTrips(times.baseline) && requests(times.measured);
    };
    for (auto _ : state) {
        const zkbench::RatioRounds result = zkbench::RunRatioRounds(round);
        if (result.rounds == 0) {
            state.SkipWithError("a reply or a pong did not come");
            break;
        }
        zkbench::ReportRatioRounds(state, result, kOperationsPerBlock);
    }
    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread->RequestStop();
    thread->WaitUntilStopped(50, 50);
}
// One run of the rounds is the measurement: its length is set by the
// ratios' agreement, not by a minimum time.
BENCHMARK(BM_ValueRequestAgainstEventRoundTrip)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
