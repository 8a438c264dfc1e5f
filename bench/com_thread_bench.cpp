// A value request to an idle Dravik communication thread until its reply is
// queued for the GUI thread, against the bare wake-up it rests on: an
// auto-reset event round trip to a waiting thread.

#include "drives/dravik/dravik_com_thread.h"
#include "drives/dravik/dravik_post_helpers.h"
#include "support/scripted_ziv_driver.h"
#include "zk/platform/auto_reset_event.h"

#include <benchmark/benchmark.h>

#include <wx/init.h>

#include <atomic>
#include <memory>
#include <thread>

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

void BM_ValueRequestToQueuedReply(benchmark::State& state)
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
    if (thread->Start() != wxTHREAD_NO_ERROR || !thread->WaitUntilWaiting()) {
        state.SkipWithError("no thread");
        return;
    }
    for (auto _ : state) {
        ZIV::PostValueRequest(thread.get(), 0x70065);
        signal.queued.Wait(10000);
    }
    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread->RequestStop();
    thread->WaitUntilStopped(50, 50);
}
BENCHMARK(BM_ValueRequestToQueuedReply)->UseRealTime();

void BM_AutoResetEventRoundTrip(benchmark::State& state)
{
    zk::AutoResetEvent ping;
    zk::AutoResetEvent pong;
    std::atomic<bool> stop{false};
    std::thread partner([&] {
        while (!stop) {
            if (ping.Wait(50))
                pong.Set();
        }
    });
    for (auto _ : state) {
        ping.Set();
        pong.Wait(10000);
    }
    stop = true;
    partner.join();
}
BENCHMARK(BM_AutoResetEventRoundTrip)->UseRealTime();

} // namespace
