// solvane-connect: a Solvane document without windows connects to a drive,
// reads it as the read dialogs would, and prints each step as the user would
// see it. solvane-file-read and solvane-file-save open and save Solvane
// parameter files through the family's document.

#include "model/parameter_error_text.h"
#include "probe.h"
#include "probe_bytes.h"
#include "probe_document_events.h"
#include "probe_dravik_link_document.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "drives/solvane/commands/solvane_com_thread.h"
#include "drives/solvane/document/solvane_document_core.h"
#include "drives/solvane/commands/solvane_reply_events.h"
#include "drives/solvane/document/solvane_reply_routing.h"
#include "zk/format/wide_printf.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/value/number_scan.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkx::DocumentState;
using zkx::NativeID;

// Declared ahead of their bodies because the registration objects just below take these functions
// as arguments when the program starts.
int RunSolvaneConnect(const zkprobe::Command& command, const Args& args);
int RunSolvaneFileRead(const zkprobe::Command& command, const Args& args);
int RunSolvaneFileSave(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration solvaneConnectRegistration(zkprobe::MakeCommand(
    "solvane-connect",
    "PORT-STRING [--settings FILE] [--port COMn=PATH]... [--until ready] [--autowrite off]\n"
    "  [--write ID KEY TYPE VALUE] [--override ID]... [--setpoint V] [--run] [--hold SECONDS [--poll ID]...] [--save FILE]\n"
    "  connects a Solvane document, reads the drive and prints each event: state N, variant std|e,\n"
    "  parameters N, connect-info R, write 0xID ERROR TEXT, deviceconnect(PORT), or a reported error;\n"
    "  once ready it takes control of the overridden values, runs, sends the setpoint and writes; exits 0\n"
    "  when ready, every write answered and held; TYPE is ulong, long, double or text",
    RunSolvaneConnect));
const zkprobe::Registration solvaneFileReadRegistration(zkprobe::MakeCommand(
    "solvane-file-read",
    "FILE [--e-extension EXT]\n  opens a Solvane parameter file: variant=std|e state=N objects=N; EXT is the\n"
    "  brand table's E-variant extension",
    RunSolvaneFileRead));
const zkprobe::Registration solvaneFileSaveRegistration(zkprobe::MakeCommand(
    "solvane-file-save", "IN OUT [--e-extension EXT]\n  opens a Solvane parameter file and saves it as another",
    RunSolvaneFileSave));

// Goes out with the writes whose answers should be printed and comes back as eventId in
// PostListenerEvent, which drops events with another id.
constexpr int32_t kSolvaneWriteEvent = 2;
constexpr NativeID kSolvaneSetpoint = 0xD005D;
constexpr NativeID kSolvaneRun = 0xD005E;
// Counted from the start of the event loop until the drive is ready and the writes are answered.
// The time spent in --hold comes on top of it.
constexpr auto kSolvaneStageLimit = std::chrono::seconds(90);
// Checked from a 10 ms timer, so a poll goes out on roughly every twentieth tick.
constexpr auto kSolvanePollEvery = std::chrono::milliseconds(200);
constexpr int kSolvaneConnectStopTries = 200;
constexpr int kSolvaneConnectStopWaitMs = 50;

class SolvaneProbeConnectDocument;

// Turns the document's callbacks into printed lines: view updates become state lines and write
// answers become write lines. The document needs the shell at construction, and the reply token
// comes from a window built after the document, so both fields are filled in afterwards by
// RunSolvaneConnect.
class SolvanePrintingShell : public zktest::SilentDocumentShell {
public:
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    // Not owned. It stays null while the document is being constructed, so a view update arriving
    // that early prints nothing.
    SolvaneProbeConnectDocument* document = nullptr;

    zkx::ReplyToken GetReplyToken() const override { return token; }
    // The user confirms taking control of the drive.
    int ShowControlWarning(zk::WindowHandle) override { return zk::message_id::kForward; }
    void UpdateAllViews() override;
    // For a write answer, integer carries the parameter id and extra the error code. An answer for
    // 0xD005D with extra 0 prints "write 0x000D005D 0"; a nonzero code is followed by its text.
    // ActOnReadyDocument also calls this directly for writes that return an error.
    void PostListenerEvent(zkx::ListenerHandle, int32_t eventId, int32_t integer, int32_t extra) override
    {
        if (eventId != kSolvaneWriteEvent)
            return;
        const std::wstring line = zk::FormatWide(L"write 0x%08X %d", static_cast<uint32_t>(integer), extra);
        zkprobe::Print(extra == 0 ? line : line + L" " + zkx::GetParameterErrorText(extra, L""));
    }
};

class SolvaneProbeConnectDocument : public Solvane::SolvaneDocumentCore {
public:
    SolvaneProbeConnectDocument(SolvanePrintingShell& shell, zk::SerialPortEntries ports)
        : SolvaneDocumentCore(shell, {[] { return true; }, [ports] {
                                          // Starts from the default services and replaces just the
                                          // list of serial ports, so the COM names given with
                                          // --port are the ones the thread looks up. The list is
                                          // captured by value at each level because the thread can
                                          // be made long after the constructor has returned.
                                          Solvane::ConnectionServices services = Solvane::DefaultConnectionServices();
                                          services.readPortEntries = [ports] { return ports; };
                                          return std::make_shared<Solvane::SolvaneComThread>(std::move(services));
                                      }})
    {
        // The working directory serves as the program folder, so the result can depend on where
        // the command is started.
        Files().SetProgramFolder(std::filesystem::current_path());
        SolvaneFeatures().SetDeviceDocument(true);
    }

    // Prints only what changed since the last call, so it can be called freely: from view updates,
    // once after OpenPort and on each timer tick. A state that is entered and left between two
    // calls does not appear. The variant is printed once, as soon as the templates exist, and so
    // comes before the state line of the same call.
    void PrintState()
    {
        if (Templates().GetTemplates() && !variantPrinted_) {
            variantPrinted_ = true;
            zkprobe::Print(Variant().IsEVariant() ? L"variant e" : L"variant std");
        }
        const auto state = static_cast<int32_t>(GetState());
        if (state == printedState_)
            return;
        printedState_ = state;
        zkprobe::Print(L"state " + std::to_wstring(state));
        // The count belongs to the change into kReady, so a document that leaves that state and
        // returns to it prints the count again.
        if (GetState() == DocumentState::kReady) {
            std::vector<NativeID> ids;
            GetParameters()->Groups().CollectGroupIds(2, ids);
            zkprobe::Print(L"parameters " + std::to_wstring(ids.size()));
        }
    }

private:
    // Starts at a value meant to differ from a real state, so that the first call prints even
    // state 0.
    int32_t printedState_ = -1;
    bool variantPrinted_ = false;
};

// Defined down here because the document class is still incomplete inside the shell's class body.
void SolvanePrintingShell::UpdateAllViews()
{
    if (document)
        document->PrintState();
}

// The main window's part: the connect info printed on its way to the
// document, the read of the identified drive as the program runs it, and
// the document another drive on the line would open.
class SolvaneReadingMainWindow : public zkprobe::ReadingMainWindow {
public:
    explicit SolvaneReadingMainWindow(Solvane::SolvaneReplyRouter& router)
    {
        // Skip() lets the event travel on to the next handler, the router. Without it the info
        // would be printed but the document would not receive it.
        Bind(Solvane::SolvaneEVT_CONNECT_INFO, [](Solvane::SolvaneConnectInfoWxEvent& event) {
            zkprobe::Print(L"connect-info " + std::to_wstring(event.GetState()));
            event.Skip();
        });
        // Replies are addressed to this window through its token; what it does not consume passes
        // to the router and from there reaches the document.
        SetNextHandler(&router);
    }
    // The router is declared before the window and still exists here. Only the forward link was
    // set, so it is the only one to clear.
    ~SolvaneReadingMainWindow() override { SetNextHandler(nullptr); }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

    // Only reports the request: no second document is opened and the running connection is left as
    // it is.
    void RequestDeviceConnect(const std::wstring& portString) override
    {
        zkprobe::Print(L"deviceconnect(" + portString + L")");
    }

private:
    // Issues the token the shell hands to the document, so replies find this window for as long as
    // it lives.
    zkx::ReplyTarget target_{*this};
};

struct SolvaneWriteRequest {
    NativeID id = 0;
    std::wstring key;
    zk::VariantValue value;
};

// Accepts the text only if the scan used all of it: "12.5" gives 12.5, while "12.5x" stops at the
// x and gives nothing. Empty text needs its own test, because there the scan already stands on the
// terminator.
std::optional<double> ParseSolvaneDouble(const std::wstring& text)
{
    const zk::DoubleScan<wchar_t> scan = zk::ScanDouble(text.c_str(), 0);
    if (text.empty() || *scan.end != 0)
        return std::nullopt;
    return scan.value;
}

// The optionals keep "not given" apart from a real value, so a setpoint of 0 is still sent.
// Overrides and polls collect over repeated options, whereas a second --write replaces the first.
struct SolvaneConnectOptions {
    std::optional<SolvaneWriteRequest> write;
    std::vector<NativeID> overrides;
    std::optional<double> setpoint;
    bool run = false;
    bool autoWriteOff = false;
    uint64_t holdSeconds = 0;
    std::vector<NativeID> polls;
    std::wstring saveFile;
};

// Takes this command's own options out of args, wherever they stand, and leaves the rest in order
// for ReadLinkArguments. An option without its full set of values is not recognised here and stays
// in args as well. On false, problem holds the text for the usage message.
bool ReadSolvaneConnectOptions(Args& args, SolvaneConnectOptions& options, std::wstring& problem)
{
    for (size_t i = 0; i < args.size();) {
        // A reference into args, valid only until the erase at the end of the pass; after that the
        // slot holds a different argument or none.
        const std::wstring& name = args[i];
        const bool hasValue = i + 1 < args.size();
        size_t count = 0;
        if (name == L"--until" && hasValue) {
            if (args[i + 1] != L"ready") {
                problem = L"--until expects ready";
                return false;
            }
            count = 2;
        } else if (name == L"--write" && i + 4 < args.size()) {
            // The id may use the full 32 bits. The value is converted according to TYPE right
            // here, so a bad one is refused before a connection is attempted.
            const auto id = zkprobe::Number(args[i + 1], 0xFFFFFFFF);
            const auto value = zkprobe::ParseTypedValue(args[i + 3], args[i + 4]);
            if (!id || !value) {
                problem = L"--write expects ID KEY TYPE VALUE";
                return false;
            }
            options.write = SolvaneWriteRequest{static_cast<NativeID>(*id), args[i + 2], *value};
            count = 5;
        } else if ((name == L"--override" || name == L"--poll") && hasValue) {
            const auto id = zkprobe::Number(args[i + 1], 0xFFFFFFFF);
            if (!id) {
                problem = name + L" expects an id";
                return false;
            }
            (name == L"--override" ? options.overrides : options.polls).push_back(static_cast<NativeID>(*id));
            count = 2;
        } else if (name == L"--setpoint" && hasValue) {
            options.setpoint = ParseSolvaneDouble(args[i + 1]);
            if (!options.setpoint) {
                problem = L"--setpoint expects a number";
                return false;
            }
            count = 2;
        } else if (name == L"--autowrite" && hasValue) {
            // Any word other than "off" is accepted and leaves automatic writing as the document
            // has it.
            options.autoWriteOff = args[i + 1] == L"off";
            count = 2;
        } else if (name == L"--run") {
            options.run = true;
            count = 1;
        } else if (name == L"--hold" && hasValue) {
            const auto seconds = zkprobe::Number(args[i + 1], 3600);
            if (!seconds) {
                problem = L"--hold expects seconds";
                return false;
            }
            options.holdSeconds = *seconds;
            count = 2;
        } else if (name == L"--save" && hasValue) {
            options.saveFile = args[i + 1];
            count = 2;
        } else {
            ++i;
            continue;
        }
        // count covers the option name and its values. With --write at index 2, count 5 removes
        // indexes 2 to 6 and the former argument 7 moves to index 2, which is why i is not
        // advanced.
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + count));
    }
    // Tested after the loop so that --poll may stand before --hold. An explicit --hold 0 counts as
    // no hold.
    if (!options.polls.empty() && options.holdSeconds == 0) {
        problem = L"--poll needs --hold";
        return false;
    }
    return true;
}

// What the user does once the drive is ready: run the drive, take control
// of the values, send the setpoint, write a parameter.
void ActOnReadyDocument(SolvaneProbeConnectDocument& document, SolvanePrintingShell& shell,
                        const SolvaneConnectOptions& options)
{
    if (options.run) {
        // This first step has no listener and prints no line; the write of the value after it is
        // the one that reports to the shell.
        document.Editing().SetParameterValue(kSolvaneRun, L"manual override", zk::VariantValue(true), false, nullptr, -1);
        document.Editing().SetParameterValue(kSolvaneRun, L"value", zk::VariantValue(true), true, &shell, kSolvaneWriteEvent);
    }
    for (const NativeID id : options.overrides)
        document.Editing().SetParameterValue(id, L"manual override", zk::VariantValue(true), true, &shell, kSolvaneWriteEvent);
    if (options.setpoint) {
        // A nonzero return is sent through the shell's own event method, so it prints in the same
        // form as an answer from the drive.
        const zkx::ParameterError error = document.Editing().SetParameterValue(
            kSolvaneSetpoint, L"value", zk::VariantValue(*options.setpoint), true, &shell, kSolvaneWriteEvent);
        if (error != 0)
            shell.PostListenerEvent(&shell, kSolvaneWriteEvent, static_cast<int32_t>(kSolvaneSetpoint), error);
    }
    if (options.write) {
        const zkx::ParameterError error = document.Editing().SetParameterValue(
            options.write->id, options.write->key, options.write->value, true, &shell, kSolvaneWriteEvent);
        if (error != 0)
            shell.PostListenerEvent(&shell, kSolvaneWriteEvent, static_cast<int32_t>(options.write->id), error);
    }
}

int RunSolvaneConnect(const zkprobe::Command& command, const Args& given)
{
    Args args = given;
    SolvaneConnectOptions options;
    std::wstring problem;
    if (!ReadSolvaneConnectOptions(args, options, problem))
        return zkprobe::UsageError(command, problem);
    // Comes before the objects that use events and timers, and so is destroyed after them.
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // next is the index of the first argument the link parser did not take, so anything before the
    // end is unknown to both parsers.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unknown argument " + args[link->next]);

    // The order of these objects matters: each refers to ones declared above it, and destruction
    // in reverse order keeps those references valid. The window goes first, then the router, the
    // document and the shell.
    zkprobe::PrintingAppServices services;
    const zk::AppServicesInstallation installation(services);
    SolvanePrintingShell shell;
    SolvaneProbeConnectDocument document(shell, link->settings.portEntries);
    Solvane::SolvaneReplyRouter router(document);
    SolvaneReadingMainWindow mainWindow(router);
    // Both must be set before OpenPort, or the first replies and view updates would have nowhere
    // to go.
    shell.token = mainWindow.GetToken();
    shell.document = &document;
    if (options.autoWriteOff)
        document.SetAutoWrite(false);

    // Success means only that the connect was queued; its outcome arrives later through the event
    // loop. On failure the thread is still taken down, as it may have been created already.
    if (!document.Opening().OpenPort(link->port)) {
        zkprobe::PrintError(L"the connect was not queued");
        document.Link().DestroyComThread(kSolvaneConnectStopTries, kSolvaneConnectStopWaitMs);
        return zkprobe::kFailure;
    }
    document.PrintState();

    // wxInitializer starts the toolkit without running a main loop, so the command makes its own.
    // The timer and the replies to the window depend on it.
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    // The moment the drive was ready and the writes were done. It starts the hold time and also
    // marks that the save has been tried.
    std::optional<std::chrono::steady_clock::time_point> reached;
    auto lastPoll = start;
    // Keeps the user's actions to a single round, even if the document leaves the ready state and
    // comes back to it.
    bool acted = false;
    int result = zkprobe::kFailure;
    wxTimer tick;
    // Each tick advances the session by one look: print, act once when ready, notice that the
    // writes are done, save, poll, then decide whether to end. Nothing in here blocks waiting for
    // the drive, so replies keep flowing between ticks.
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const auto now = std::chrono::steady_clock::now();
        document.PrintState();
        const bool ready = document.GetState() == DocumentState::kReady;
        if (ready && !acted) {
            acted = true;
            ActOnReadyDocument(document, shell, options);
        }
        // The first answer for an id answers every write of it waiting, so a
        // later one may still be queued: the drive has them all once the
        // thread sits idle as well.
        const bool sent = document.Listeners().GetPendingWrites().empty() &&
                          (!document.Link().GetComThread() || document.Link().GetComThread()->HasWaiter());
        if (!reached && ready && acted && sent) {
            reached = now;
            // The file is written after the writes were answered and before the hold begins. If
            // saving fails, the loop ends with result still at kFailure.
            if (!options.saveFile.empty() && !document.Opening().SaveParameterFile(options.saveFile)) {
                zkprobe::PrintError(L"the file was not saved");
                tick.Stop();
                loop->ScheduleExit();
                return;
            }
        }
        // Polls run only during the hold and stop when the thread is gone.
        if (reached && !options.polls.empty() && document.Link().HasComThread() && now - lastPoll >= kSolvanePollEvery) {
            lastPoll = now;
            for (const NativeID id : options.polls)
                document.Drive().RequestValue(id);
        }
        // With no --hold this is already true on the tick that set reached. With --hold 5 it
        // becomes true on the first tick at least five seconds later.
        const bool held = reached && now - *reached >= std::chrono::seconds(options.holdSeconds);
        // Both conditions are needed: a document can be disconnected while its thread is still
        // working on the connect.
        const bool givenUp = !document.Link().HasComThread() && document.GetState() == DocumentState::kDisconnected;
        // Giving up and the stage limit count only before reached; afterwards the hold time alone
        // ends the run.
        if (held || (!reached && (givenUp || now - start >= kSolvaneStageLimit))) {
            result = held ? zkprobe::kSuccess : zkprobe::kFailure;
            tick.Stop();
            loop->ScheduleExit();
        }
    });
    tick.Start(10);
    loop->Run();
    // The thread is stopped first, then the replies it left behind are delivered while the window,
    // router and document still exist to take them.
    document.Link().DestroyComThread(kSolvaneConnectStopTries, kSolvaneConnectStopWaitMs);
    zkprobe::DeliverReplies();
    return result;
}

// The brand table's E-variant extension, for as long as the command runs.
class SolvaneBrandExtension {
public:
    // Takes "--e-extension EXT" out of the arguments.
    explicit SolvaneBrandExtension(Args& args)
    {
        // Stops one short of the end, so an --e-extension without a value stays in args and fails
        // the argument count in WithSolvaneFile. A second occurrence stays behind in the same way.
        for (size_t i = 0; i + 1 < args.size(); ++i) {
            if (args[i] != L"--e-extension")
                continue;
            zkx::texts::brand::FileExtension3.SetTranslation(args[i + 1]);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return;
        }
    }
    // The translation is global to the process, so it is cleared on each way out, including usage
    // errors.
    ~SolvaneBrandExtension() { zkx::texts::brand::FileExtension3.ClearTranslation(); }
};

// Set up like the connecting document, but with the default thread maker, since the file commands
// only open and save.
class SolvaneFileDocument : public Solvane::SolvaneDocumentCore {
public:
    explicit SolvaneFileDocument(zktest::SilentDocumentShell& shell) : SolvaneDocumentCore(shell)
    {
        Files().SetProgramFolder(std::filesystem::current_path());
        SolvaneFeatures().SetDeviceDocument(true);
    }
};

// Opens the file the arguments name (with count arguments in all) and
// hands its document to the body; the command's exit.
template <typename Body>
int WithSolvaneFile(const zkprobe::Command& command, const Args& given, size_t count, const wchar_t* problem,
                    Body body)
{
    Args args = given;
    // Must come before the count check, because it removes its two arguments: "IN OUT
    // --e-extension EXT" has four words and leaves two. It also has to outlive the document, so
    // that opening and saving see the same extension.
    const SolvaneBrandExtension extension(args);
    if (args.size() != count)
        return zkprobe::UsageError(command, problem);
    zkprobe::PrintingAppServices services;
    const zk::AppServicesInstallation installation(services);
    zktest::SilentDocumentShell shell;
    SolvaneFileDocument document(shell);
    if (!document.Opening().OpenDevicePath(args[0]))
        return zkprobe::kFailure;
    return body(document, args);
}

int RunSolvaneFileRead(const zkprobe::Command& command, const Args& args)
{
    // objects counts the whole parameter vector, unlike the parameters line of solvane-connect,
    // which counts the ids collected from the groups.
    return WithSolvaneFile(command, args, 1, L"expected one file", [](SolvaneFileDocument& document, const Args&) {
        zkprobe::Print(std::wstring(L"variant=") + (document.Variant().IsEVariant() ? L"e" : L"std") + L" state=" +
                       std::to_wstring(static_cast<int>(document.GetState())) +
                       L" objects=" + std::to_wstring(document.GetParameters()->GetCount()));
        return zkprobe::kSuccess;
    });
}

int RunSolvaneFileSave(const zkprobe::Command& command, const Args& args)
{
    return WithSolvaneFile(command, args, 2, L"expected the input and the output",
                           [](SolvaneFileDocument& document, const Args& files) {
                               return document.Opening().SaveParameterFile(files[1]) ? zkprobe::kSuccess
                                                                                     : zkprobe::kFailure;
                           });
}

} // namespace
