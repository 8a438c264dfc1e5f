/*
 * Registers the ziv-scope command, which runs the drive's oscilloscope over given channels and
 * reports its notices and sample count. RunScope fills a shared ScopeRawData with the channel ids
 * and hands it to a DravikComThread together with a notifier. Connect and scope start are queued
 * before the thread starts. A polling loop then calls Deliver so that NoticePrinter can print what
 * arrives and set the flag that ends the wait. The samples are counted after the thread has been
 * asked to stop.
 */
#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"

#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/commands/dravik_scope_commands.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <wx/app.h>
#include <wx/init.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace {

using zkprobe::Args;

int RunScope(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration scopeRegistration(zkprobe::MakeCommand(
    "ziv-scope",
    std::string(zkprobe::kLinkOptionsUsage) +
        " [--run MS] [--period MS] [--for MS] ID...\n"
        "  connects a communication thread, runs the drive oscilloscope over the channel ids (run time\n"
        "  default 1000 ms, period default 20 ms) and prints each notice as it arrives: connect-info N |\n"
        "  oscilloscope op=N result=N | scope start|stopped|error|connection N; then samples N. It listens\n"
        "  until the run stops, or with --for that long",
    RunScope));

// Unlisted notice ids keep their number in the text, so an unexpected notice can still be told
// apart in the output.
std::wstring NoticeName(int id)
{
    switch (id) {
    case zkx::kScopeStartResult: return L"start";
    case zkx::kScopeStopped: return L"stopped";
    case zkx::kScopeError: return L"error";
    case zkx::kScopeConnectionState: return L"connection";
    default: return L"notice " + std::to_wstring(id);
    }
}

// Prints each reply and notice as the document would receive it.
class NoticePrinter : public wxEvtHandler {
public:
    NoticePrinter()
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO, [](ZIV::DravikConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
        });
        Bind(ZIV::DravikEVT_OSCILLOSCOPE, [](ZIV::DravikOscilloscopeWxEvent& event) {
            zkprobe::Print(L"oscilloscope op=" + std::to_wstring(event.GetOperation()) +
                           L" result=" + std::to_wstring(event.GetResult()));
        });
        Bind(zkx::zkxEVT_SCOPE_NOTIFY, [this](wxThreadEvent& event) {
            zkprobe::Print(L"scope " + NoticeName(event.GetId()) + L" " + std::to_wstring(event.GetInt()));
            // Once set, the flag stays set, so a later notice of another kind cannot restart the
            // wait.
            stopped = stopped || event.GetId() == zkx::kScopeStopped;
        });
    }
    bool stopped = false;
};

// Runs queued events on the calling thread, since the probe has no event loop of its own. It
// repeats while events are pending, which covers those that a handler queues meanwhile. Without an
// application object it does nothing.
void Deliver()
{
    wxAppConsole* app = wxAppConsole::GetInstance();
    while (app != nullptr && app->HasPendingEvents())
        app->ProcessPendingEvents();
}

// Takes "--name MS" out of the arguments.
bool TakeOption(Args& args, const wchar_t* name, std::optional<uint64_t>& value)
{
    // Takes the first match and leaves any repeat in the arguments. An absent option returns true
    // with value empty, so the caller can apply its default; false means the word after the name
    // was not accepted as a number. A name standing last has no value to take and stays in place.
    for (size_t i = 0; i + 1 < args.size(); ++i) {
        if (args[i] != name)
            continue;
        value = zkprobe::Number(args[i + 1], 24 * 3600 * 1000);
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return value.has_value();
    }
    return true;
}

int RunScope(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    std::optional<uint64_t> runMs;
    std::optional<uint64_t> periodMs;
    std::optional<uint64_t> listenMs;
    if (!TakeOption(args, L"--run", runMs) || !TakeOption(args, L"--period", periodMs) ||
        !TakeOption(args, L"--for", listenMs))
        return zkprobe::UsageError(command, L"--run, --period and --for expect milliseconds");
    // Before the settings file is read, which asks the toolkit for paths.
    const wxInitializer toolkit;
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // Shared between the probe and the thread: the probe keeps its own reference so that it can
    // count the samples after the thread's work is over.
    auto data = std::make_shared<zk::ScopeRawData>(20000, ZIV::kDeviceScopeSlots, true);
    uint32_t channel = 0;
    for (size_t i = link->next; i < args.size(); ++i) {
        // The bound is the largest int32_t, the type the id is cast to below.
        const auto id = zkprobe::Number(args[i], 0x7FFFFFFF);
        // Channels fill slots from 0 upwards, so the test must come before SetChannelID uses the
        // index.
        if (!id || channel >= ZIV::kDeviceScopeSlots)
            return zkprobe::UsageError(command, L"not a channel id, or too many: " + args[i]);
        data->SetChannelID(channel++, static_cast<int32_t>(*id));
    }
    if (channel == 0)
        return zkprobe::UsageError(command, L"no channel id");

    NoticePrinter printer;
    const zkx::ReplyTarget target(printer);
    auto thread = std::make_shared<ZIV::DravikComThread>(zkprobe::ProbeServices(link->settings));
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    // The data and the notifier are attached before the start request is queued and the thread
    // runs.
    thread->SetScopeLinks({data, std::make_shared<zkx::OscilloscopeEventNotifier>(target.GetToken()), nullptr, nullptr});
    // Connect is queued ahead of the scope start, and a failed connect post skips the scope post.
    // Without options the run lasts 1000 ms with a period of 20 ms.
    const bool queued =
        ZIV::PostConnect(thread.get(), link->port, zkx::kNoReplyTarget) &&
        ZIV::PostStartDeviceScope(thread.get(), static_cast<uint32_t>(runMs.value_or(1000)),
                                  static_cast<uint32_t>(periodMs.value_or(20)), false, false, false);
    if (!queued || thread->Start() != wxTHREAD_NO_ERROR) {
        zkprobe::PrintError(L"the thread did not start");
        return zkprobe::kFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    // Without --for the wait allows a minute beyond the run time, 61000 ms by default, and a stop
    // notice ends it sooner.
    const auto limit = std::chrono::milliseconds(listenMs ? *listenMs : runMs.value_or(1000) + 60000);
    while (std::chrono::steady_clock::now() - start < limit && (listenMs || !printer.stopped)) {
        Deliver();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The default reply target is withdrawn before the stop request. The scope notifier holds its
    // own token, so its notices can still reach the Deliver call after the wait.
    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread->RequestStop();
    const bool stopped = thread->WaitUntilStopped(50, 50);
    Deliver();
    // Flushed before the count is read, and after the wait for the thread.
    data->Flush(false);
    zkprobe::Print(L"samples " + std::to_wstring(data->GetNoOfSamples()));
    if (!stopped)
        zkprobe::PrintError(L"the thread did not stop in time");
    // The exit code tells whether the thread stopped in time; scope errors show up in the printed
    // notices instead.
    return stopped ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
