// internal-scope-read: the internal oscilloscope's acquisition without a
// window. A Dravik document connects, the acquisition engine of the online
// panel configures, starts and polls the recorder and reads the recording
// page by page; the states, the page counts and the samples are printed.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_dravik_link_document.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/document_notification_ids.h"
#include "scope/model/internal_scope_acquisition.h"
#include "scope/model/internal_scope_steps.h"
#include "zk/app/headless_app_services.h"
#include "zk/platform/atomic_file.h"
#include "zk/platform/clock.h"
#include "zkx/scope/scope_data.h"
#include "zkx/scope/scope_notifiers.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

namespace {

using zkprobe::Args;
using zkx::DocumentState;

// Declared ahead of its body because the registration below takes its address.
int RunInternalScopeRead(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration internalScopeReadRegistration(zkprobe::MakeCommand(
    "internal-scope-read",
    std::string(zkprobe::kLinkOptionsUsage) +
        " --channels I,I,I,I [--prescaler N] [--trigger K] [--threshold X] [--export OUT.csv]\n"
        "  [--record-again]\n"
        "  connects a Dravik document, configures and starts its internal oscilloscope with the signals of the\n"
        "  list positions (33: off), polls it and reads the recording back as the online panel does, printing\n"
        "  state N on each change, error N, pages N dropped N, samples N duration S, each line as it happens;\n"
        "  a failed transfer is retried once (retry), a second failure exits 1; with --record-again the retry\n"
        "  waits until the drive answers a state read again and makes a new recording; --export writes the\n"
        "  samples as seconds and one column per channel in use",
    RunInternalScopeRead));

// Counted from the start of the event loop over both attempts; a retry does not start it again.
constexpr auto kInternalScopeLimit = std::chrono::seconds(60);
// Both go to DestroyComThread, on the failed connect as well as at the normal end.
constexpr int kInternalStopTries = 200;
constexpr int kInternalStopWaitMs = 50;
// The listeners are registered under this id and PostListenerEvent tests for it. With two
// different numbers every notice would be dropped and no state or page would reach the engine.
constexpr int kInternalValueEvent = 6186;

// A check may follow the run while it lasts, so each line leaves at once.
void PrintNow(const std::wstring& line)
{
    zkprobe::Print(line);
    std::fflush(stdout);
}

// Monotonic, so a change of the system clock cannot stretch or cut the engine's timeouts. The wall
// clock goes only into PressGetData, as its second argument.
uint64_t ProbeNowMs()
{
    return zk::MonotonicTicks() / zk::kTicksPerMillisecond;
}

// The panel's part: timers on the loop, errors and states printed.
class ProbeAcquisitionView : public scope::InternalScopeAcquisitionView {
public:
    // The view has to exist before the acquisition, which takes it by reference, so the handlers
    // look up the pointer and the callback at each tick and do nothing while these are unset.
    ProbeAcquisitionView()
    {
        stateTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (onStateTick)
                onStateTick();
        });
        pageTimer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (acquisition)
                acquisition->OnPageTimer(ProbeNowMs());
        });
        watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            if (acquisition)
                acquisition->OnWatchdog(ProbeNowMs());
        });
    }
    void ShowControls(const scope::InternalScopeControls&) override {}
    void ShowDriveState(const wchar_t*) override {}
    void ShowGauge(int, int) override {}
    // This timer repeats until it is stopped. The page timer and the watchdog below fire once per
    // call, so the engine has to arm them again for each further tick.
    void StartStateTimer(int ms) override { stateTimer.Start(ms); }
    void StopStateTimer() override { stateTimer.Stop(); }
    void StartPageTimer(int ms) override { pageTimer.StartOnce(ms); }
    void StartWatchdog(int ms) override { watchdog.StartOnce(ms); }
    // Besides printing, the code is kept: the 50 ms timer of RunInternalScopeRead reads it to tell
    // a failed transfer, and clears it before the retry.
    void ShowError(zkx::ParameterError code) override
    {
        PrintNow(L"error " + std::to_wstring(code));
        error = code;
    }
    // Only a flag is set here; the loop is left at the next tick of the 50 ms timer, not from
    // inside the engine's call.
    void RecordingArrived() override { arrived = true; }

    scope::InternalScopeAcquisition* acquisition = nullptr;
    std::function<void()> onStateTick;
    wxTimer stateTimer;
    wxTimer pageTimer;
    wxTimer watchdog;
    std::optional<zkx::ParameterError> error;
    bool arrived = false;
};

// The document's value notices reach the engine in a later turn of the loop.
class InternalScopeShell : public zktest::SilentDocumentShell {
public:
    // The document needs the shell and the router needs the document, so the token can only be
    // filled in once all three exist, and before the connection starts.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    std::function<void(int32_t)> onValue;
    zkx::ReplyToken GetReplyToken() const override { return token; }
    void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer, int32_t) override
    {
        // The handle must point to a wxEvtHandler, as the listener registered below does.
        // CallAfter queues the call, so onValue runs from the loop and never inside the document
        // code that posted the notice.
        if (handler && eventId == kInternalValueEvent)
            static_cast<wxEvtHandler*>(handler)->CallAfter([this, integer] {
                if (onValue)
                    onValue(integer);
            });
    }
};

struct InternalScopeOptions {
    // List position 33 stands for a channel that is off, so a default entry records nothing.
    std::array<int, 4> channels{33, 33, 33, 33};
    // Tells a given list from the defaults, since --channels is required.
    bool haveChannels = false;
    uint32_t prescaler = 1;
    int trigger = 0;
    double threshold = 0;
    std::wstring exportPath;
    bool recordAgain = false;
};

// Takes exactly as many numbers as there are channels. On failure the entries before the bad one
// are already overwritten, so the caller must not go on with the array.
bool ReadChannelList(const std::wstring& text, std::array<int, 4>& channels)
{
    size_t start = 0;
    for (size_t c = 0; c < channels.size(); ++c) {
        const size_t comma = text.find(L',', start);
        const bool last = c + 1 == channels.size();
        // A comma must follow each number but the last. "1,2,3" fails at the third number, where
        // no comma is left, and "1,2,3,4,5" at the fourth, where one still follows.
        if ((comma == std::wstring::npos) != last)
            return false;
        // The limit matters later: the position indexes the signal list in RunInternalScopeRead
        // without another check.
        const auto number = zkprobe::Number(text.substr(start, last ? std::wstring::npos : comma - start),
                                            scope::kInternalSignalCount - 1);
        if (!number)
            return false;
        channels[c] = static_cast<int>(*number);
        // After the last number comma is npos and the sum wraps to 0, which does no harm because
        // the loop ends there.
        start = comma + 1;
    }
    return true;
}

// Removes its own options from args and leaves the rest, in order, for ReadLinkArguments. The
// index moves on only past an argument that stays, as an erase brings the next one to the same
// place: from "P --trigger 2 X" the pair at 1 and 2 goes, and X is looked at next at 1.
bool TakeInternalScopeOptions(Args& args, InternalScopeOptions& options, std::wstring& problem)
{
    for (size_t i = 1; i < args.size();) {
        // A reference into args, so it must not be used after an erase; the error text below is
        // built before that.
        const std::wstring& name = args[i];
        if (name == L"--record-again") {
            options.recordAgain = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // An option of this command without a value is left in args too, and is then for the link
        // arguments to judge.
        if (i + 1 >= args.size() || (name != L"--channels" && name != L"--prescaler" && name != L"--trigger" &&
                                     name != L"--threshold" && name != L"--export")) {
            ++i;
            continue;
        }
        const std::wstring value = args[i + 1];
        bool good = true;
        if (name == L"--channels") {
            good = ReadChannelList(value, options.channels);
            options.haveChannels = good;
        } else if (name == L"--prescaler") {
            const auto number = zkprobe::Number(value, 4096);
            // Number gives an unsigned limit check only, so zero has to be refused here.
            good = number && *number > 0;
            options.prescaler = good ? static_cast<uint32_t>(*number) : 1;
        } else if (name == L"--trigger") {
            const auto number = zkprobe::Number(value, scope::kTriggerSourceCount - 1);
            good = number.has_value();
            options.trigger = good ? static_cast<int>(*number) : 0;
        } else if (name == L"--threshold") {
            wchar_t* end = nullptr;
            options.threshold = std::wcstod(value.c_str(), &end);
            // The whole text must be a number, so "1.5x" is refused. wcstod also reads "inf" and
            // "nan", which isfinite keeps out.
            good = end != value.c_str() && *end == 0 && std::isfinite(options.threshold);
        } else {
            options.exportPath = value;
        }
        if (!good) {
            problem = L"bad value for " + name;
            return false;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
    }
    if (!options.haveChannels)
        problem = L"--channels takes four list positions";
    return options.haveChannels;
}

// Written whole and atomically: a FIFO or folder as the target is refused
// without being opened.
bool ExportSamples(const zkx::ScopeData& data, const std::wstring& path)
{
    // Writes one line per sample and no heading line. The text is complete in memory before the
    // file is touched.
    const zk::ScopeRawData& raw = data.GetRawData();
    std::ostringstream out;
    const uint32_t count = raw.GetNoOfSamples();
    const uint32_t first = raw.GetFirstSampleIndex();
    const int64_t start = raw.GetFirstTimeStamp();
    for (uint32_t k = 0; k < count; ++k) {
        char line[64];
        // Time stamps count 100 ns steps, so 1e7 of them make a second, and the first sample is at
        // zero. A sample 5000 steps later prints as 0.0005000; seven decimals keep a single step
        // visible.
        std::snprintf(line, sizeof line, "%.7f", static_cast<double>(raw.GetTimeStamp(first + k) - start) / 1e7);
        out << line;
        for (uint32_t c = 0; c < raw.GetNoOfChannels(); ++c) {
            // Unused channels leave no empty column. With channels 0 and 2 in use a line holds the
            // time, channel 0 and channel 2, so a column number is not a channel number.
            if (!raw.IsChannelUsed(c))
                continue;
            std::snprintf(line, sizeof line, ",%.9g", raw.GetSample(c, first + k, NAN));
            out << line;
        }
        out << '\n';
    }
    if (zk::WriteFileAtomically(path, out.str()) == zk::AtomicWriteResult::kWritten)
        return true;
    // errno is read straight after the failed write; another library call in between could replace
    // it.
    zkprobe::PrintSaveError(path, errno);
    return false;
}

// Sets up the objects, then lets the loop drive everything. The state timer asks the drive and the
// engine, the posted notices move the phase from waiting over recording to fetching, and a 50 ms
// timer decides on success, retry or failure. The exit code is settled there, and the sample
// summary and export follow only after success.
int RunInternalScopeRead(const zkprobe::Command& command, const Args& given)
{
    // Starts wxWidgets without an application's own main loop. Declared first, it is destroyed
    // last, after the timers, the loop and the handlers that need it.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    Args args = given;
    InternalScopeOptions options;
    std::wstring problem;
    if (!TakeInternalScopeOptions(args, options, problem))
        return zkprobe::UsageError(command, problem);
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // The link arguments must use up all that is left, so a mistyped option ends here as unknown
    // and is not ignored.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unknown argument " + args[link->next]);

    zk::HeadlessAppServices services;
    const zk::AppServicesInstallation installation(services);
    const zkprobe::ReadingMainWindow mainWindow;
    InternalScopeShell shell;
    zkprobe::LinkedDravikDocument document(shell, link->settings);
    dravik::DravikReplyRouter router(document);
    // Scope notices that come in through the router are handed to the document's scopes. Bound
    // before the connect, so none arrives without a handler.
    router.Bind(zkx::zkxEVT_INTERNAL_SCOPE_NOTIFY,
                [&document](wxThreadEvent& event) { document.Scopes().OnScopeNotice(event.GetId(), event.GetInt()); });
    shell.token = router.GetToken();
    document.Connection().SetDevicePort(zkx::DevicePort(link->port));

    zkx::ScopeData& data = document.Scopes().GetInternalScope(2000, 4);
    const auto signals = scope::InternalSignals();
    // Turns list positions into the signal ids the recorder is given.
    for (uint32_t c = 0; c < options.channels.size(); ++c)
        data.SetChannelID(c, signals[static_cast<size_t>(options.channels[c])].id);
    data.SetPreScaler(static_cast<int32_t>(options.prescaler));
    data.SetTrigger(options.trigger);
    data.SetThreshold(options.threshold);
    data.SetState(zkx::ScopeData::eScopeWaitForMotor);

    ProbeAcquisitionView view;
    scope::InternalScopeAcquisition acquisition(&document, &data, view);
    view.acquisition = &acquisition;
    wxEvtHandler listener;
    // State and page notices share one event id; onValue tells them apart by the notification id
    // in the event's integer.
    document.Listeners().AddValueListener(&listener, kInternalValueEvent, zkx::document_notification::kInternalScopeState);
    document.Listeners().AddValueListener(&listener, kInternalValueEvent, zkx::document_notification::kInternalScopePage);

    int pages = 0;
    int dropped = 0;
    // Empty until the first read, so the first state is printed even when it is 0.
    std::optional<uint32_t> lastState;
    // The drive ready to record, a recording under way (fetched once the
    // recorder ran and stopped), its pages, or the drive answering again.
    enum class Phase { kWaitReady, kRecording, kFetching, kWaitDrive };
    Phase phase = Phase::kWaitReady;
    // Set once the drive has shown state 1 to 3 since the last start. Without it a finished state
    // left from an earlier recording would be fetched as if it were the new one.
    bool recorderRan = false;
    // Used for the first recording and for the one after a lost link. The flag is cleared before
    // the start, so only states read from now on count.
    const auto record = [&] {
        phase = Phase::kRecording;
        recorderRan = false;
        acquisition.PressConfigure();
        acquisition.PressStart();
    };
    shell.onValue = [&](int32_t id) {
        if (id == static_cast<int32_t>(zkx::document_notification::kInternalScopeState)) {
            acquisition.OnStateRead();
            const auto state = static_cast<uint32_t>(static_cast<uint64_t>(data.GetScopeStatus().wide));
            if (state != lastState)
                PrintNow(L"state " + std::to_wstring(state));
            lastState = state;
            // A read on a link that went also ends, in state 0: only one
            // the drive answered says it is back.
            if (phase == Phase::kWaitDrive && document.Link().IsConnected()) {
                record();
                return;
            }
            recorderRan = recorderRan || (state >= 1 && state <= 3);
            // For the states 5, 1, 3, 5 the first 5 is passed over, 1 sets the flag, and the last
            // 5 starts the fetch. The change of phase keeps further reads of state 5 from pressing
            // Get Data again.
            if (phase == Phase::kRecording && recorderRan && (state == 5 || state == 4)) {
                phase = Phase::kFetching;
                acquisition.PressGetData(ProbeNowMs(), static_cast<int64_t>(zk::WallClockTicks()));
            }
        } else if (id == static_cast<int32_t>(zkx::document_notification::kInternalScopePage)) {
            // A refused page counts as neither stored nor dropped.
            switch (acquisition.OnPageArrived(ProbeNowMs())) {
            case scope::InternalScopeTransfer::PageResult::kStored: ++pages; break;
            case scope::InternalScopeTransfer::PageResult::kDropped: ++dropped; break;
            case scope::InternalScopeTransfer::PageResult::kRefused: break;
            }
        }
    };
    view.onStateTick = [&] {
        // The main window reads the drive's state each second; here each
        // tick. That read also brings a lost link back.
        document.Drive().RequestUrgentValue(dravik::kDriveStateId);
        if (phase == Phase::kWaitReady) {
            // Until the document is ready the engine gets no tick either. On the first ready tick
            // the recording starts and the engine is ticked at once.
            if (document.GetState() != DocumentState::kReady)
                return;
            record();
        }
        acquisition.OnStateTick();
    };

    document.SetState(DocumentState::kConnecting);
    // A true result means only that the connect was queued; its outcome shows later as the
    // document's state, which onStateTick waits for. If it was not queued, the communication
    // thread still has to be ended before the return.
    if (!document.Link().Reconnect()) {
        zkprobe::PrintError(L"the connect was not queued");
        document.Link().DestroyComThread(kInternalStopTries, kInternalStopWaitMs);
        return zkprobe::kFailure;
    }
    // No application object runs a main loop here, so the loop is made from the traits and run by
    // hand.
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    int result = zkprobe::kFailure;
    bool retried = false;
    wxTimer end;
    end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // An error alone is not a failed transfer: the transfer must have stopped and the phase
        // must be fetching. The phase test also keeps the finished first transfer from counting
        // again while the drive is awaited.
        const bool failed = view.error && !acquisition.Transfer().IsRunning() && phase == Phase::kFetching;
        // After a failed transfer the acquisition takes Get Data again, or
        // records anew once the drive answers.
        if (failed && !retried) {
            retried = true;
            view.error.reset();
            // The counts start over, so the pages line covers the last attempt only.
            pages = 0;
            dropped = 0;
            PrintNow(L"retry");
            // Leaving the fetching phase hands control to onValue, which records anew at the first
            // state read on a connected link. Otherwise the phase stays, and a second failure is
            // seen by this timer.
            if (options.recordAgain)
                phase = Phase::kWaitDrive;
            else
                acquisition.PressGetData(ProbeNowMs(), static_cast<int64_t>(zk::WallClockTicks()));
            return;
        }
        if (view.arrived || failed || std::chrono::steady_clock::now() - start >= kInternalScopeLimit) {
            // A recording that arrived wins, even if the limit runs out on the same tick.
            result = view.arrived ? zkprobe::kSuccess : zkprobe::kFailure;
            end.Stop();
            loop->ScheduleExit();
        }
    });
    end.Start(50);
    view.StartStateTimer(scope::InternalScopeAcquisition::kStateTimerMs);
    loop->Run();
    view.StopStateTimer();
    // The thread is ended before the last replies are delivered, while the document, the router
    // and the view they may reach still exist. The counts are printed after that, for a failed run
    // too.
    document.Link().DestroyComThread(kInternalStopTries, kInternalStopWaitMs);
    zkprobe::DeliverReplies();
    zkprobe::Print(L"pages " + std::to_wstring(pages) + L" dropped " + std::to_wstring(dropped));
    if (result != zkprobe::kSuccess)
        return result;
    data.UpdatePlotPoints();
    char duration[32];
    std::snprintf(duration, sizeof duration, "%.4f", data.GetDuration());
    zkprobe::Print(L"samples " + std::to_wstring(data.GetSampleCount()) + L" duration " +
                   std::wstring(duration, duration + std::char_traits<char>::length(duration)));
    if (!options.exportPath.empty() && !ExportSamples(data, options.exportPath))
        return zkprobe::kFailure;
    return zkprobe::kSuccess;
}

} // namespace
