// dravik-connect: a Dravik document without windows connects to a drive and
// reads it, printing each step as the user would see it.

#include "model/parameter_error_text.h"
#include "probe.h"
#include "probe_bytes.h"
#include "probe_document_events.h"
#include "probe_dravik_link_document.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/ziv_native_ids.h"
#include "model/main_window_requests.h"
#include "zk/format/wide_printf.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkx::DocumentState;
using zkx::NativeID;

int RunDravikConnect(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration dravikConnectRegistration(zkprobe::MakeCommand(
    "dravik-connect",
    std::string(zkprobe::kLinkOptionsUsage) +
        " [--until ready|mmi] [--write ID KEY TYPE VALUE] [--hold SECONDS [--poll MS]]\n"
        "  connects a Dravik document and prints each event: state N, connect-info R, parameters N, mmi M,\n"
        "  write 0xID ERROR TEXT, deviceconnect(PORT), or a reported error; exits 0 once the stage is reached\n"
        "  (ready by default) and held; TYPE is ulong, long, double or text",
    RunDravikConnect));

// The document hands these ids back as eventId, and PostListenerEvent tells the two kinds of
// answer apart by them, so they must differ.
constexpr int32_t kMmiDoneEvent = 1;
constexpr int32_t kWriteEvent = 2;
constexpr NativeID kMmiDoneNoticeId = 0x10006;
// Counts from the start of the loop until the wanted stage is reached; the time held afterwards is
// not limited by it.
constexpr auto kStageLimit = std::chrono::seconds(90);
// A serial port on a busy machine may take a while to close; a thread still
// running at exit would be let go, and its allocations reported as leaks.
constexpr int kStopTries = 200;
// Together with kStopTries this makes 200 x 50 ms, 10 s of waiting.
constexpr int kStopWaitMs = 50;

// PrintingShell needs only a pointer here; its methods that use the document are defined after the
// class is complete.
class ProbeDocument;

// The shell prints each state the views would show, and the answers the
// document posts to its listeners.
class PrintingShell : public zktest::SilentDocumentShell {
public:
    // Both members are filled in once the document exists, as the document's constructor already
    // needs the shell. Until then document is null, which the methods below check.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    ProbeDocument* document = nullptr;

    zkx::ReplyToken GetReplyToken() const override { return token; }
    void UpdateAllViews() override;
    void PostListenerEvent(zkx::ListenerHandle, int32_t eventId, int32_t integer, int32_t extra) override;
};

// The thread runs over the links the probe's options name.
class ProbeDocument : public zkprobe::LinkedDravikDocument {
public:
    ProbeDocument(PrintingShell& shell, ZIV::ZivLinkSettings settings)
        : LinkedDravikDocument(shell, std::move(settings))
    {
    }

    // Called from view updates and from every timer tick, so printedState_ reduces repeats to one
    // line per change. A state entered and left between two calls is not printed.
    void PrintState()
    {
        const auto state = static_cast<int32_t>(GetState());
        if (state == printedState_)
            return;
        printedState_ = state;
        zkprobe::Print(L"state " + std::to_wstring(state));
        if (GetState() == DocumentState::kReady) {
            std::vector<NativeID> ids;
            GetParameters()->Groups().CollectGroupIds(2, ids);
            zkprobe::Print(L"parameters " + std::to_wstring(ids.size()));
        }
    }

    void PrintMmiCount()
    {
        std::vector<NativeID> ids;
        GetParameters()->Groups().CollectGroupIds(ZIV::kGroupMmi, ids);
        zkprobe::Print(L"mmi " + std::to_wstring(ids.size()));
        // Never reset: the timer in RunDravikConnect reads this flag to end the wait for --until
        // mmi.
        mmiDone_ = true;
    }
    bool IsMmiDone() const { return mmiDone_; }

private:
    int32_t printedState_ = -1;
    bool mmiDone_ = false;
};

void PrintingShell::UpdateAllViews()
{
    if (document)
        document->PrintState();
}

// For a write, integer carries the parameter id and extra the error code. Id 0x5000C with error 0
// prints "write 0x0005000C 0"; any other code is followed by its text.
void PrintingShell::PostListenerEvent(zkx::ListenerHandle, int32_t eventId, int32_t integer, int32_t extra)
{
    if (eventId == kMmiDoneEvent && document) {
        document->PrintMmiCount();
    } else if (eventId == kWriteEvent) {
        const std::wstring line = zk::FormatWide(L"write 0x%08X %d", static_cast<uint32_t>(integer), extra);
        zkprobe::Print(extra == 0 ? line : line + L" " + zkx::GetParameterErrorText(extra, L""));
    }
}

// The main window's part: the read the identified document asks for, and
// the document another drive on the port would open.
class PrintingMainWindow : public zkprobe::ReadingMainWindow {
public:
    void RequestDeviceConnect(const std::wstring& portString) override
    {
        zkprobe::Print(L"deviceconnect(" + portString + L")");
    }
};

// The connect info is printed on its way to the document's handler.
class ConnectInfoPrinter : public wxEvtHandler {
public:
    explicit ConnectInfoPrinter(dravik::DravikReplyRouter& router)
    {
        Bind(ZIV::DravikEVT_CONNECT_INFO, [](ZIV::DravikConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
            // Without Skip the event would end here, and the router would not get the connect
            // info.
            event.Skip();
        });
        // Events this handler does not consume go on to the router.
        SetNextHandler(&router);
    }
    // Drops the link before the base destructor runs. The router is created before the printer and
    // so outlives it.
    ~ConnectInfoPrinter() override { SetNextHandler(nullptr); }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

private:
    zkx::ReplyTarget target_{*this};
};

struct WriteRequest {
    NativeID id = 0;
    std::wstring key;
    zk::VariantValue value;
};

// Zero means off for both numbers: no hold ends the run as soon as the stage is reached, and no
// poll interval requests no values.
struct Options {
    bool untilMmi = false;
    std::optional<WriteRequest> write;
    uint64_t holdSeconds = 0;
    uint64_t pollMs = 0;
};

// Takes the probe's own options out of the arguments.
bool ReadOptions(Args& args, Options& options, std::wstring& problem)
{
    // The index does not advance after an option is taken, as the erase moves the next argument to
    // the same place: with "--hold 5 X", X lands at index 0. Arguments not recognised here,
    // including an option without enough values after it, stay in args for the link's own parsing.
    // A repeated option overwrites the earlier one.
    for (size_t i = 0; i < args.size();) {
        const std::wstring& name = args[i];
        size_t count = 0;
        if (name == L"--until" && i + 1 < args.size()) {
            if (args[i + 1] != L"ready" && args[i + 1] != L"mmi") {
                problem = L"--until expects ready or mmi";
                return false;
            }
            options.untilMmi = args[i + 1] == L"mmi";
            count = 2;
        } else if (name == L"--write" && i + 4 < args.size()) {
            const auto id = zkprobe::Number(args[i + 1], 0xFFFFFFFF);
            const auto value = zkprobe::ParseTypedValue(args[i + 3], args[i + 4]);
            if (!id || !value) {
                problem = L"--write expects ID KEY TYPE VALUE";
                return false;
            }
            options.write = WriteRequest{static_cast<NativeID>(*id), args[i + 2], *value};
            count = 5;
        } else if ((name == L"--hold" || name == L"--poll") && i + 1 < args.size()) {
            const auto number = zkprobe::Number(args[i + 1], name == L"--hold" ? 3600 : 60000);
            if (!number) {
                problem = name + L" expects a number";
                return false;
            }
            (name == L"--hold" ? options.holdSeconds : options.pollMs) = *number;
            count = 2;
        } else {
            ++i;
            continue;
        }
        // name refers into args, so it must not be used after this erase, which shifts other text
        // into its place.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + count));
    }
    // Without a hold, the tick that reaches the stage also ends the run, leaving no time for the
    // polled values to arrive.
    if (options.pollMs != 0 && options.holdSeconds == 0) {
        problem = L"--poll needs --hold";
        return false;
    }
    return true;
}

int RunDravikConnect(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    Options options;
    std::wstring problem;
    if (!ReadOptions(args, options, problem))
        return zkprobe::UsageError(command, problem);
    const zkprobe::LinkCommandStart linkStart(command, args);
    const zkprobe::LinkArguments* link = linkStart.Link();
    if (!link)
        return linkStart.ExitCode();

    zkprobe::PrintingAppServices services;
    const zk::AppServicesInstallation installation(services);
    const PrintingMainWindow mainWindow;
    PrintingShell shell;
    ProbeDocument document(shell, link->settings);
    dravik::DravikReplyRouter router(document);
    ConnectInfoPrinter printer(router);
    // The token leads to the printer and not straight to the router, so replies pass the printer
    // first. It must be set before Reconnect starts the traffic.
    shell.token = printer.GetToken();
    shell.document = &document;
    document.Listeners().AddValueListener(&shell, kMmiDoneEvent, kMmiDoneNoticeId);

    document.SetState(DocumentState::kOpening);
    // PrintState ignores a state it has already printed, so these explicit calls are harmless if
    // SetState has updated the views itself.
    document.PrintState();
    document.Connection().SetDevicePort(zkx::DevicePort(link->port));
    document.SetState(DocumentState::kConnecting);
    document.PrintState();
    if (!document.Link().Reconnect()) {
        zkprobe::PrintError(L"the connect was not queued");
        document.Link().DestroyComThread(kStopTries, kStopWaitMs);
        return zkprobe::kFailure;
    }

    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    std::optional<std::chrono::steady_clock::time_point> reached;
    auto lastPoll = start;
    bool writeSent = false;
    int result = zkprobe::kFailure;
    wxTimer tick;
    // Each tick prints the state, sends the write once, tests the stage, polls, and then decides
    // whether to leave. The order matters: a stage reached in this tick can already be polled or
    // ended in it.
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const auto now = std::chrono::steady_clock::now();
        document.PrintState();
        const bool ready = document.GetState() == DocumentState::kReady;
        if (ready && options.write && !writeSent) {
            // Set before the write is sent, so neither a refused nor a slow write is repeated 10
            // ms later.
            writeSent = true;
            // The value is stored in the parameter first, as WriteParameterValue is given only the
            // id and key.
            document.GetParameters()->CreateAndSet(options.write->id, options.write->key, options.write->value,
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
            const zkx::ParameterError error =
                document.Features().WriteParameterValue(options.write->id, options.write->key, &shell, kWriteEvent);
            // An error returned at once is posted in the same form as an answer, so both are
            // printed by the same code.
            if (error != 0)
                shell.PostListenerEvent(&shell, kWriteEvent, static_cast<int32_t>(options.write->id), error);
        }
        // The list of pending writes is also empty before anything is sent, hence the test of
        // writeSent.
        const bool writeAnswered = !options.write || (writeSent && document.Listeners().GetPendingWrites().empty());
        if (!reached && ready && writeAnswered && (!options.untilMmi || document.IsMmiDone()))
            reached = now;
        // lastPoll starts at the loop's start, so a drive ready after 3000 ms with --poll 500 is
        // polled in the very tick that reaches the stage, then about every 500 ms.
        if (reached && options.pollMs != 0 && ready && now - lastPoll >= std::chrono::milliseconds(options.pollMs)) {
            lastPoll = now;
            std::vector<NativeID> ids;
            document.DravikDrive().GetPolledValueIds(ids);
            for (const NativeID id : ids)
                document.Drive().RequestValue(id);
        }
        const bool held = reached && now - *reached >= std::chrono::seconds(options.holdSeconds);
        // A lost connection ends the run only while the stage is still unreached. Once reached is
        // set, the hold runs out and the command succeeds whatever the state.
        const bool givenUp = !document.Link().HasComThread() &&
                             (document.GetState() == DocumentState::kDisconnected ||
                              document.GetState() == DocumentState::kDisconnectedAutoPort);
        if (held || (!reached && (givenUp || now - start >= kStageLimit))) {
            result = held ? zkprobe::kSuccess : zkprobe::kFailure;
            tick.Stop();
            loop->ScheduleExit();
        }
    });
    tick.Start(10);
    loop->Run();
    // The thread is stopped first and its remaining replies delivered after it, while the
    // document, router and printer they lead to still exist.
    document.Link().DestroyComThread(kStopTries, kStopWaitMs);
    zkprobe::DeliverReplies();
    return result;
}

} // namespace
