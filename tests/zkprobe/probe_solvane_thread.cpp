// solvane-read and solvane-scope: a Solvane communication thread on a port,
// played by its owner on the main thread, printing what it posts.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/commands/solvane_post_helpers.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/commands/solvane_thread_result.h"
#include "zk/scope/scope_raw_data.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_data_export.h"
#include "zkx/scope/scope_notifiers.h"

#include <wx/init.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

using zkprobe::Args;

int RunSolvaneRead(const zkprobe::Command& command, const Args& args);
int RunSolvaneScope(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneReadRegistration(zkprobe::MakeCommand(
    "solvane-read",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--for MS] [--cancel-writes N] ID...\n"
    "  connects a Solvane communication thread, requests each value unchanged and prints each reply as it\n"
    "  arrives: connect-info N | value 0xID result=N HEX (the 44 bytes); with --for it listens that long,\n"
    "  else until every id has answered. --cancel-writes requests the ids once connected, queues N writes\n"
    "  of the first id 50 ms later and at once clears the queue as a borrower does: set 0xID result=N",
    RunSolvaneRead));

const zkprobe::Registration solvaneScopeRegistration(zkprobe::MakeCommand(
    "solvane-scope",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... --channels ID,... --period MS --run MS [--endless]\n"
    "  [--stop-on-error] [--export OUT.csv] [--afterwards MS]\n"
    "  connects a Solvane communication thread, records the channels with the device oscilloscope and prints\n"
    "  its notices: connect-info N | started N | error N | connection N | stopped; then samples N. An endless\n"
    "  run is stopped after --run. --export writes the recording as the program exports it. --afterwards\n"
    "  then reads the drive id, waits MS and resets the drive: value 0xID result=N | reset result=N",
    RunSolvaneScope));

// Used twice in StopSolvaneThread: for the worker to stop, and then for its object to be freed. In
// the second wait, 50 tries of 50 ms make 2.5 s.
constexpr uint32_t kSolvaneStopTries = 50;
constexpr uint32_t kSolvaneStopWaitMs = 50;

// Takes "--name VALUE" out of the arguments; none when it is not there.
std::optional<std::wstring> TakeSolvaneOption(Args& args, const wchar_t* name, bool& missing)
{
    // Only the first occurrence is taken; a repeated option stays in the arguments.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] != name)
            continue;
        if (i + 1 >= args.size()) {
            // Set here but never cleared, so a caller can pass the same flag through several calls
            // and test it once at the end.
            missing = true;
            return std::nullopt;
        }
        // Copied out before the erase, which moves later elements into this place. The next word
        // counts as the value whatever it looks like, even another option.
        std::wstring value = args[i + 1];
        // Name and value go together, so the remaining words close up: PORT --for 100 5 becomes
        // PORT 5, and later parsing can go by position.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
        return value;
    }
    return std::nullopt;
}

bool TakeSolvaneFlag(Args& args, const wchar_t* name)
{
    // Returns straight after the erase, so the loop never goes on with an index into a shortened
    // list.
    for (size_t i = 0; i < args.size(); ++i) {
        if (args[i] == name) {
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

std::wstring SolvaneHexValueId(uint32_t id)
{
    // Prefix, eight digits and terminator need 11 characters. Shorter ids are padded, so 0x10002
    // gives 0x00010002.
    wchar_t text[16];
    std::swprintf(text, 16, L"0x%08X", id);
    return text;
}

std::wstring SolvaneHexBytes(const uint8_t* bytes, size_t n)
{
    std::wstring text;
    // Two digits and the terminator. Bytes 10 and 255 come out as 0aff, always two digits each, so
    // positions in the text map back to bytes.
    wchar_t pair[3];
    for (size_t i = 0; i < n; ++i) {
        std::swprintf(pair, 3, L"%02x", bytes[i]);
        text += pair;
    }
    return text;
}

std::shared_ptr<Solvane::SolvaneComThread> MakeSolvaneThread(const zkprobe::LinkArguments& link)
{
    Solvane::ConnectionServices services = Solvane::DefaultConnectionServices();
    // The entries are copied into the function object, so it does not depend on the caller's link
    // arguments when the thread calls it later. The thread is returned unstarted: callers set the
    // reply target and queue the first commands before they call Start.
    services.readPortEntries = [entries = link.settings.portEntries] { return entries; };
    return std::make_shared<Solvane::SolvaneComThread>(std::move(services));
}

// Lets the thread go as its owner does: no more replies, then a stop; then
// waits until the worker has freed it, and with it the library instance, so
// nothing of the drive's is left when the command ends.
bool StopSolvaneThread(std::shared_ptr<Solvane::SolvaneComThread>& thread)
{
    // Comes before the stop request, so that what the thread posts to its default target while it
    // winds down no longer goes to the printer.
    thread->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread->RequestStop();
    bool stopped = thread->WaitUntilStopped(kSolvaneStopTries, kSolvaneStopWaitMs);
    // Watches the object without keeping it alive. Once the caller's pointer is reset, it expires
    // only when the last other owner has let go.
    const std::weak_ptr<Solvane::SolvaneComThread> freed = thread;
    thread.reset();
    // Skipped when the worker did not stop, since waiting for it to be freed would then be
    // pointless.
    for (uint32_t wait = 0; stopped && !freed.expired() && wait < kSolvaneStopTries; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(kSolvaneStopWaitMs));
    stopped = stopped && freed.expired();
    // Handles what was already on its way while the caller's printer still exists.
    zkprobe::DeliverReplies();
    if (!stopped)
        zkprobe::PrintError(L"the thread did not stop in time");
    return stopped;
}

// Delivers replies until done() holds or 10 s have passed.
template <typename Done>
bool DeliverSolvaneUntil(Done done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The condition is tested first, so one that already holds returns without delivering or
    // sleeping. It can become true only through DeliverReplies, which runs the printer's handlers,
    // or through the passing of time.
    while (!done() && std::chrono::steady_clock::now() < end) {
        zkprobe::DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asked once more, so a condition met by the very last delivery still counts although the time
    // is up.
    return done();
}

// Prints replies and keeps the counters that the waiting loops poll. It has to outlive its reply
// target, and the thread is stopped before it goes out of scope.
class SolvaneReadPrinter : public wxEvtHandler {
public:
    SolvaneReadPrinter()
    {
        Bind(Solvane::SolvaneEVT_VALUE, [this](Solvane::SolvaneValueWxEvent& event) {
            const Solvane::SolvaneValueBuffer& value = event.GetValue();
            std::wstring line = L"value " + SolvaneHexValueId(value.id) + L" result=" + std::to_wstring(value.result);
            // The bytes are printed only for result 0; for any other result the line ends with the
            // number.
            if (value.result == 0)
                line += L" " + SolvaneHexBytes(value.data.data(), value.data.size());
            zkprobe::Print(line);
            // Failed reads count too, so the wait for all ids ends even when some of them answer
            // with an error.
            ++values;
        });
        Bind(Solvane::SolvaneEVT_PARAMETER_SET, [this](Solvane::SolvaneParameterSetWxEvent& event) {
            zkprobe::Print(L"set " + SolvaneHexValueId(event.GetValue().id) +
                           L" result=" + std::to_wstring(event.GetValue().result));
            ++sets;
        });
        Bind(Solvane::SolvaneEVT_CONNECT_INFO, [this](Solvane::SolvaneConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
            // State 0 is taken as connected. The flag stays set afterwards, even if a later notice
            // brings another state.
            connected = connected || event.GetState() == 0;
        });
    }
    size_t values = 0;
    uint64_t sets = 0;
    bool connected = false;
};

// Once connected: the reads, then writes queued behind the first of them and
// cleared before the thread comes to them.
bool RequestThenCancelWrites(Solvane::SolvaneComThread& thread, SolvaneReadPrinter& printer,
                             const std::vector<zkx::NativeID>& ids, uint64_t writes)
{
    // The reads are posted only after the connection is reported; if that takes more than 10 s,
    // the second half is not evaluated and nothing is queued.
    if (!DeliverSolvaneUntil([&] { return printer.connected; }) || !Solvane::PostSolvaneValueRequests(&thread, ids))
        return false;
    // Gives the thread time to take up the first read, so that the writes have something to wait
    // behind.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    // Each write carries its own number as the value, 1 to N. The caller limits N to 100, so the
    // cast to 16 bits loses nothing.
    for (uint64_t raw = 1; raw <= writes; ++raw) {
        if (!Solvane::PostSolvaneSetParameter(&thread, ids.front(), static_cast<uint16_t>(raw), zkx::kNoReplyTarget))
            return false;
    }
    thread.CancelQueued(zkx::kNoThread);
    // Cancelled writes are expected to answer as well: one set reply for each write ends the wait.
    // With N = 0 the condition holds at once.
    return DeliverSolvaneUntil([&] { return printer.sets == writes; });
}

int RunSolvaneRead(const zkprobe::Command& command, const Args& given)
{
    // A copy, because the options are cut out of it before ReadLinkArguments and the id loop go
    // through the rest by position.
    Args args = given;
    bool missing = false;
    const std::optional<std::wstring> listenText = TakeSolvaneOption(args, L"--for", missing);
    std::optional<uint64_t> listenMs;
    if (listenText) {
        // The limit is one day, 86,400,000 ms. A value that cannot be used is treated below like a
        // missing one.
        listenMs = zkprobe::Number(*listenText, 24 * 3600 * 1000);
        missing = missing || !listenMs;
    }
    const std::optional<std::wstring> writesText = TakeSolvaneOption(args, L"--cancel-writes", missing);
    // Empty both when the option is absent and when its number is refused; the check that follows
    // tells the two apart by writesText.
    const auto writes = writesText ? zkprobe::Number(*writesText, 100) : std::optional<uint64_t>();
    if (missing || (writesText && !writes))
        return zkprobe::UsageError(command, L"--for expects milliseconds, --cancel-writes a count to 100");
    // Before the settings file is read, which asks the toolkit for paths.
    const wxInitializer toolkit;
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    std::vector<zkx::NativeID> ids;
    for (size_t i = link->next; i < args.size(); ++i) {
        const auto id = zkprobe::Number(args[i], 0xFFFFFFFF);
        if (!id)
            return zkprobe::UsageError(command, L"not an id: " + args[i]);
        ids.push_back(static_cast<zkx::NativeID>(*id));
    }
    // With --for the command may just listen, so no id is needed. Cancelled writes always need
    // one, because they go to ids.front().
    if ((ids.empty() && !listenMs) || (writes && ids.empty()))
        return zkprobe::UsageError(command, L"no id");

    // Declared before the target and the thread, so it is destroyed after both.
    SolvaneReadPrinter printer;
    const zkx::ReplyTarget target(printer);
    auto thread = MakeSolvaneThread(*link);
    // Set before Start, so that the first connect notice already finds its way to the printer.
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    // The connect command is queued ahead of the reads while the thread is not yet running. With
    // --cancel-writes the reads are held back, because RequestThenCancelWrites posts them itself
    // once the link is up.
    const bool requested = Solvane::PostSolvaneConnect(thread.get(), link->port) &&
                           (writes || Solvane::PostSolvaneValueRequests(thread.get(), ids));
    // If a post failed, Start is not called. Either way no worker is running, so StopSolvaneThread
    // is not needed here.
    if (!requested || thread->Start() != wxTHREAD_NO_ERROR) {
        zkprobe::PrintError(L"the thread did not start");
        return zkprobe::kFailure;
    }
    if (writes && !RequestThenCancelWrites(*thread, printer, ids, *writes)) {
        StopSolvaneThread(thread);
        return zkprobe::kFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto limit = std::chrono::milliseconds(listenMs.value_or(60000));
    // With --for the full time is used however many values arrive. Without it the loop ends at the
    // last answer, for three ids at the third value, or after 60 s.
    while (std::chrono::steady_clock::now() - start < limit && (listenMs || printer.values < ids.size())) {
        zkprobe::DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A failed read shows in its printed result; the exit code at this point depends on the stop
    // alone.
    return StopSolvaneThread(thread) ? zkprobe::kSuccess : zkprobe::kFailure;
}

// Prints the notices of a recording and keeps the marks RunSolvaneScope and ReadIdPauseAndReset
// wait for. Errors and connection changes are only printed; they do not end the wait.
class SolvaneScopePrinter : public wxEvtHandler {
public:
    SolvaneScopePrinter()
    {
        Bind(Solvane::SolvaneEVT_CONNECT_INFO, [](Solvane::SolvaneConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
        });
        Bind(zkx::zkxEVT_SCOPE_NOTIFY, [this](wxThreadEvent& event) {
            const std::wstring value = std::to_wstring(event.GetInt());
            switch (event.GetId()) {
            case zkx::kScopeStartResult:
                zkprobe::Print(L"started " + value);
                // A result other than 0 means no recording is running, so no stopped notice needs
                // to be awaited. With 0 the wait goes on until that notice.
                ended = ended || event.GetInt() != 0;
                break;
            case zkx::kScopeStopped:
                zkprobe::Print(L"stopped");
                ended = true;
                break;
            case zkx::kScopeError: zkprobe::Print(L"error " + value); break;
            case zkx::kScopeConnectionState: zkprobe::Print(L"connection " + value); break;
            default: break;
            }
        });
        Bind(Solvane::SolvaneEVT_VALUE, [this](Solvane::SolvaneValueWxEvent& event) {
            zkprobe::Print(L"value " + SolvaneHexValueId(event.GetValue().id) +
                           L" result=" + std::to_wstring(event.GetValue().result));
            ++values;
        });
        Bind(Solvane::SolvaneEVT_RESET_DRIVE_REPLY, [this](Solvane::SolvaneResetDriveReplyWxEvent& event) {
            zkprobe::Print(L"reset result=" + std::to_wstring(event.GetResult()));
            ++resets;
        });
    }
    bool ended = false;
    int values = 0;
    int resets = 0;
};

// After a recording: the drive id read, a pause, then a reset, each with
// its replies and the link's notices.
bool ReadIdPauseAndReset(Solvane::SolvaneComThread& thread, SolvaneScopePrinter& printer, uint64_t pauseMs)
{
    // No other value is requested in this command, so the first value reply belongs to this read.
    // It counts whatever its result is.
    if (!Solvane::PostSolvaneValueRequest(&thread, 0x10002) || !DeliverSolvaneUntil([&] { return printer.values > 0; }))
        return false;
    const auto resume = std::chrono::steady_clock::now() + std::chrono::milliseconds(pauseMs);
    DeliverSolvaneUntil([&] { return std::chrono::steady_clock::now() >= resume; });
    // As with the read, a reply is enough: a reset that reports an error is printed and still lets
    // the function return true.
    if (!Solvane::PostSolvaneResetDrive(&thread, zkx::kNoReplyTarget) ||
        !DeliverSolvaneUntil([&] { return printer.resets > 0; }))
        return false;
    // The link's notice follows the reply.
    const auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(100);
    DeliverSolvaneUntil([&] { return std::chrono::steady_clock::now() >= settle; });
    return true;
}

std::optional<std::vector<int32_t>> SolvaneChannelIds(const std::wstring& text)
{
    std::vector<int32_t> ids;
    size_t at = 0;
    // The comparison includes the end of the text, so a piece after a trailing comma is checked
    // too and not silently dropped. For "1,2" the starts are 0 and 2; the next would be 4, beyond
    // the length 3, and the loop ends.
    while (at <= text.size()) {
        // Without a further comma, find returns npos, and the minimum turns that into the end of
        // the text.
        const size_t comma = std::min(text.find(L',', at), text.size());
        // The upper limit is the largest int32_t, which keeps the cast below exact.
        const auto id = zkprobe::Number(text.substr(at, comma - at), 0x7FFFFFFF);
        if (!id)
            return std::nullopt;
        ids.push_back(static_cast<int32_t>(*id));
        at = comma + 1;
    }
    return ids;
}

int RunSolvaneScope(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    bool missing = false;
    const std::optional<std::wstring> channelsText = TakeSolvaneOption(args, L"--channels", missing);
    const std::optional<std::wstring> periodText = TakeSolvaneOption(args, L"--period", missing);
    const std::optional<std::wstring> runText = TakeSolvaneOption(args, L"--run", missing);
    const std::optional<std::wstring> exportPath = TakeSolvaneOption(args, L"--export", missing);
    const std::optional<std::wstring> afterwardsText = TakeSolvaneOption(args, L"--afterwards", missing);
    const bool endless = TakeSolvaneFlag(args, L"--endless");
    const bool stopOnError = TakeSolvaneFlag(args, L"--stop-on-error");
    if (missing || !channelsText || !periodText || !runText)
        return zkprobe::UsageError(command, L"--channels, --period and --run are needed");
    const auto periodMs = zkprobe::Number(*periodText, 3600 * 1000);
    const auto runMs = zkprobe::Number(*runText, 24 * 3600 * 1000);
    const auto channels = SolvaneChannelIds(*channelsText);
    const auto afterwardsMs = afterwardsText ? zkprobe::Number(*afterwardsText, 3600 * 1000) : std::optional<uint64_t>();
    if (afterwardsText && !afterwardsMs)
        return zkprobe::UsageError(command, L"--afterwards expects milliseconds");
    // Both the most ids accepted and the number of channels the raw data is created with, so the
    // loop that sets the ids cannot run past the recording.
    constexpr uint32_t kChannels = 4;
    if (!periodMs || !runMs || !channels || channels->size() > kChannels)
        return zkprobe::UsageError(command, L"--period and --run expect milliseconds, --channels 1 to 4 ids");
    const wxInitializer toolkit;
    std::wstring problem;
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // This command takes no positional words after the link arguments, so a leftover is refused
    // here before anything is connected.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unexpected " + args[link->next]);

    // Shared with the thread through SetScopeLinks, while data refers to the same object. It must
    // therefore live until the export is written, well after the thread is gone.
    auto raw = std::make_shared<zk::ScopeRawData>(393216, kChannels, true);
    zkx::ScopeData data(*raw);
    for (uint32_t channel = 0; channel < channels->size(); ++channel)
        data.SetChannelID(channel, (*channels)[channel]);

    SolvaneScopePrinter printer;
    const zkx::ReplyTarget target(printer);
    auto thread = MakeSolvaneThread(*link);
    thread->ExchangeDefaultReplyTarget(target.GetToken());
    // The links have to be in place before the start command can run. The notifier gets the same
    // target as the default replies, so one printer sees both.
    thread->SetScopeLinks({raw, std::make_shared<zkx::OscilloscopeEventNotifier>(target.GetToken()), nullptr, nullptr});
    // Both casts are exact: the limits above allow at most 86,400,000 ms for the run and 3,600,000
    // ms for the period.
    const Solvane::SolvaneScopeSettings settings{static_cast<uint32_t>(*runMs), static_cast<uint32_t>(*periodMs),
                                                 endless, stopOnError, false};
    const bool queued = Solvane::PostSolvaneConnect(thread.get(), link->port) &&
                        Solvane::PostSolvaneStartDeviceScope(thread.get(), settings);
    if (!queued || thread->Start() != wxTHREAD_NO_ERROR) {
        zkprobe::PrintError(L"the thread did not start");
        return zkprobe::kFailure;
    }
    const auto start = std::chrono::steady_clock::now();
    const auto runFor = std::chrono::milliseconds(*runMs);
    bool stopSent = false;
    // The extra 60 s leave room for connecting and finishing. If no end is reported by then,
    // printer.ended stays false and the command fails.
    while (!printer.ended && std::chrono::steady_clock::now() - start < runFor + std::chrono::seconds(60)) {
        // Only an endless run needs to be told to stop. If the post fails, stopSent stays false
        // and the next pass tries again; once it succeeds, no second stop is sent.
        if (endless && !stopSent && std::chrono::steady_clock::now() - start >= runFor)
            stopSent = Solvane::PostSolvaneStopDeviceScope(thread.get());
        zkprobe::DeliverReplies();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Needs the running thread, so it comes before the stop. Without --afterwards it is true at
    // once.
    const bool afterwards = !afterwardsMs || ReadIdPauseAndReset(*thread, printer, *afterwardsMs);
    const bool stopped = StopSolvaneThread(thread);
    // Done after the stop, when the worker should no longer be adding samples, so that the count
    // and the export see the same recording.
    raw->Flush(false);
    zkprobe::Print(L"samples " + std::to_wstring(raw->GetNoOfSamples()));
    // Not tied to the outcome of the run: whatever was recorded is written even if the command
    // then reports failure.
    if (exportPath) {
        const zkx::ScopeExportResult written = zkx::WriteScopeDataExport(*exportPath, data, L",", L"", L"", L"Timestamp");
        if (!written.Ok()) {
            zkprobe::PrintError(L"cannot write " + *exportPath);
            return zkprobe::kFailure;
        }
    }
    return stopped && printer.ended && afterwards ? zkprobe::kSuccess : zkprobe::kFailure;
}

} // namespace
