// The commissioning tools without windows: the developer's binary files
// and comma lists (a lookup-table file built from a parameter list and
// applied back to one, the parameter files, a merge, the default names and
// a list's verdict), and the self-commissioning wizard's run on a drive.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_document_support.h"
#include "probe_document_read.h"
#include "probe_dravik_link_document.h"
#include "probe_transfer_printing.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "commissioning/model/developer_files.h"
#include "commissioning/model/developer_numbers.h"
#include "support/selfcom_wizard_run.h"
#include "documents/document_reads.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "drives/dravik/document/dravik_document_core.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/document_ids.h"
#include "model/drive_reply_notices.h"
#include "model/parameter_list_xml.h"
#include "zk/format/wide_printf.h"
#include "zk/xml/xml_file.h"
#include "zk/value/number_scan.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <array>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// Declared ahead so that the registrations can stand together at the top with their usage texts.
int RunLutBuild(const Command& command, const Args& args);
int RunLutApply(const Command& command, const Args& args);
int RunParameterBin(const Command& command, const Args& args);
int RunBinMerge(const Command& command, const Args& args);
int RunDeveloperNames(const Command& command, const Args& args);
int RunDeveloperList(const Command& command, const Args& args);
int RunSelfComRun(const Command& command, const Args& args);

// The usage text holds the arguments and, after a line break, an indented explanation; help and
// UsageError print both as they stand.
const zkprobe::Registration lutBuild(zkprobe::MakeCommand(
    "lut-build", "LIST.xml OUT.bin\n  saves the list's lookup table as the developer's 2344-byte file", RunLutBuild));
const zkprobe::Registration lutApply(zkprobe::MakeCommand(
    "lut-apply",
    "LIST.xml IN.bin OUT.xml\n  reads a lookup-table file into the list's values by position and writes the list",
    RunLutApply));
const zkprobe::Registration parameterBin(zkprobe::MakeCommand(
    "param-bin", "LIST.xml OUT.bin [--motor]\n  saves the list's parameter records, 64 bytes each, ascending",
    RunParameterBin));
const zkprobe::Registration binMerge(zkprobe::MakeCommand(
    "bin-merge", "LUT.bin PARAM.bin OUT.bin\n  joins a lookup-table file and a parameter file", RunBinMerge));
const zkprobe::Registration developerNames(zkprobe::MakeCommand(
    "dev-names", "LIST.xml [LUT PARAM]\n  prints the proposed file names: lookup table, parameters, motor, merge",
    RunDeveloperNames));
const zkprobe::Registration developerList(zkprobe::MakeCommand(
    "dev-list",
    "TEXT --max N [--exact]\n  ok N and the values, or invalid K (from 1), too-many or too-few",
    RunDeveloperList));

// The link options lead the usage text because this command accepts them too: RunSelfComRun takes
// out its own options and leaves the others to LinkCommandStart.
const zkprobe::Registration selfComRun(zkprobe::MakeCommand(
    "selfcom-run",
    std::string(zkprobe::kLinkOptionsUsage) +
        " [--next] [--cancel-on PAGE] [--until PAGE] [--level N]\n"
        "  connects a Dravik document and runs the self-commissioning wizard's model on it, printing each event:\n"
        "  page NAME, next on|off, status \"TEXT\" RRGGBB|page, queue start|continue|stop|acknowledge,\n"
        "  error-text TEXT, stop-failed, rating N \"TEXT\", figures \"S\" \"S\" \"S\", identified 0xID,\n"
        "  second-pass, end finish|cancel; --next presses Next whenever it is on, and Cancel on an Error page\n"
        "  that waits for nothing more or has waited 3 s; exits 0 once the run ended or the page was reached",
    RunSelfComRun));

// A file document: nothing is sent to a drive.
class DeveloperProbeDocument : public dravik::DravikDocumentCore {
public:
    explicit DeveloperProbeDocument(zktest::SilentDocumentShell& shell) : DravikDocumentCore(shell, nullptr) {}
    // Ignores the value and answers 0, so code that writes through the document can run with no
    // link behind it.
    zkx::ParameterError WriteParameterValue(zkx::NativeID, std::wstring_view, zkx::ListenerHandle, int32_t) override
    {
        return 0;
    }
};

// Turns a file operation's result into the exit status. Success prints nothing; a failure prints
// its description, with the path, on standard output.
int ReportDeveloperFile(commissioning::DeveloperFileResult result, const std::wstring& path)
{
    if (result == commissioning::DeveloperFileResult::kDone)
        return zkprobe::kSuccess;
    zkprobe::Print(commissioning::DescribeFileResult(result, path));
    return zkprobe::kFailure;
}

int RunLutBuild(const Command& command, const Args& args)
{
    if (args.size() != 2)
        return zkprobe::UsageError(command, L"expected a parameter list and a target");
    // The document is built on a reference to the shell, so the shell is declared first and
    // destroyed last. The other file commands keep the same order.
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    return ReportDeveloperFile(commissioning::SaveLutFile(args[1], *document.GetParameters()), args[1]);
}

int RunLutApply(const Command& command, const Args& args)
{
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"expected a parameter list, a lookup-table file and a target");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    // Success is not reported yet, because the changed list still has to be written. A failure
    // names the input file and leaves the target unwritten.
    const commissioning::DeveloperFileResult result = commissioning::ReadLutFile(args[1], document);
    if (result != commissioning::DeveloperFileResult::kDone)
        return ReportDeveloperFile(result, args[1]);
    // The list is written from the document after the lookup table went in, so the target carries
    // the changed values along with the untouched ones.
    zk::XmlTreeNode list = zk::XmlTreeNode::CreateElement(L"Device");
    zkx::WriteParameterList(list, *document.GetParameters());
    return zk::SaveXmlDocument(args[2], list) == zk::XmlError::kNone ? zkprobe::kSuccess : zkprobe::kFailure;
}

int RunParameterBin(const Command& command, const Args& args)
{
    // True for three arguments ending in --motor. The test below can then accept two arguments or
    // this form, and refuses a third argument that is something else.
    const bool motor = args.size() == 3 && args[2] == L"--motor";
    if (args.size() != 2 && !motor)
        return zkprobe::UsageError(command, L"expected a parameter list, a target and maybe --motor");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const auto kind = motor ? commissioning::ParameterFileKind::kMotor : commissioning::ParameterFileKind::kAll;
    return ReportDeveloperFile(commissioning::SaveParameterFile(args[1], document, kind), args[1]);
}

int RunBinMerge(const Command& command, const Args& args)
{
    if (args.size() != 3)
        return zkprobe::UsageError(command, L"expected a lookup-table file, a parameter file and a target");
    // The merge stores the path of the file that failed here. ReportDeveloperFile takes the path
    // by reference and reads it after the merge has returned, so the order in which the two
    // arguments are evaluated does not matter.
    std::wstring failed;
    return ReportDeveloperFile(commissioning::MergeDeveloperFiles(args[0], args[1], args[2], failed), failed);
}

int RunDeveloperNames(const Command& command, const Args& args)
{
    if (args.size() != 1 && args.size() != 3)
        return zkprobe::UsageError(command, L"expected a parameter list and maybe two file paths");
    zktest::SilentDocumentShell shell;
    DeveloperProbeDocument document(shell);
    if (!zkprobe::ReadParameterListFile(args[0], document))
        return zkprobe::kFailure;
    const zkx::ParameterObjectVector& vector = *document.GetParameters();
    zkprobe::Print(commissioning::DefaultLutFileName(vector));
    zkprobe::Print(commissioning::DefaultParameterFileName(vector, commissioning::ParameterFileKind::kAll));
    zkprobe::Print(commissioning::DefaultParameterFileName(vector, commissioning::ParameterFileKind::kMotor));
    // The merged name is derived from the two given paths, not from the list, so it is printed
    // when both are there.
    if (args.size() == 3)
        zkprobe::Print(commissioning::DefaultMergeName(args[1], args[2]));
    return zkprobe::kSuccess;
}

int RunDeveloperList(const Command& command, const Args& args)
{
    // The option counts in fourth place alone; elsewhere the argument check refuses it.
    const bool exact = args.size() == 4 && args[3] == L"--exact";
    if ((args.size() != 3 && !exact) || args[1] != L"--max")
        return zkprobe::UsageError(command, L"expected a text, --max N and maybe --exact");
    const zk::IntegerScan<wchar_t> most = zk::ScanInteger(args[2].c_str(), zk::UnsignedRules(10));
    // The count must fill the whole argument, so "16x" is refused. A minus sign is refused by its
    // own test, and the upper bound keeps the number within size_t before the cast.
    if (most.status != zk::IntegerScanStatus::Ok || *most.end != 0 || args[2][0] == L'-' || most.bits > 100000)
        return zkprobe::UsageError(command, L"--max takes a count: " + args[2]);
    using Status = commissioning::ValueListResult::Status;
    const commissioning::ValueListResult result =
        commissioning::ParseValueList(args[0], static_cast<size_t>(most.bits), exact);
    // The three refusals print their line and return; kOk alone goes on to the values below.
    switch (result.status) {
    case Status::kInvalid: zkprobe::Print(L"invalid " + std::to_wstring(result.position)); return zkprobe::kFailure;
    case Status::kTooMany: zkprobe::Print(L"too-many"); return zkprobe::kFailure;
    case Status::kTooFew: zkprobe::Print(L"too-few"); return zkprobe::kFailure;
    case Status::kOk: break;
    }
    // The count and the values take a line each, so an accepted list without values prints "ok 0"
    // and then an empty line.
    zkprobe::Print(L"ok " + std::to_wstring(result.values.size()));
    std::wstring values;
    for (const uint32_t value : result.values)
        values += (values.empty() ? L"" : L" ") + std::to_wstring(value);
    zkprobe::Print(values);
    return zkprobe::kSuccess;
}

// The self-commissioning run.

using commissioning::SelfComEffect;
using commissioning::SelfComEffectKind;
using commissioning::SelfComPage;
using zkx::NativeID;

// The least time between two polls of the model. The timer ticks much more often, so the tick
// compares times instead of counting.
constexpr auto kSelfComPoll = std::chrono::milliseconds(500);
// How long an ended run may still wait for the reply to its stop before the model is told that it
// timed out.
constexpr auto kSelfComStopWait = std::chrono::seconds(5);
// How long the Error page waits for the drive's report before --next cancels.
constexpr auto kSelfComErrorWait = std::chrono::seconds(3);
// Bounds the whole run from just before the timer starts, the wait for the connection included.
constexpr auto kSelfComLimit = std::chrono::minutes(3);
// Bounds the reading of the results, which runs inside a single effect and so holds up the tick's
// own time check.
constexpr auto kSelfComReadLimit = std::chrono::minutes(1);
// Given to DestroyComThread with the wait below, after a failed connect as well as after a normal
// run.
constexpr int kSelfComStopTries = 200;
constexpr int kSelfComStopWaitMs = 50;

class SelfComServices : public zkprobe::TransferBatchServices {
public:
    // Set from --level before the services are installed, so code that asks for the access level
    // sees the chosen one.
    int level = zk::kAccessOem;
    int GetAccessLevel() const override { return level; }
};

// The values the document posts to a page's listener, delivered in turn.
class SelfComShell : public zktest::SilentDocumentShell {
public:
    // Filled by PostListenerEvent and emptied by the probe's DeliverValues on a timer tick. The
    // model therefore does not run in the middle of the document's own notification.
    std::deque<std::pair<SelfComPage, NativeID>> values;
    // Where the document's own replies go: its router.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    // Answers kNoReplyTarget until RunSelfComRun has built the router and stored its token.
    zkx::ReplyToken GetReplyToken() const override { return token; }
    void PostListenerEvent(zkx::ListenerHandle, int32_t eventId, int32_t integer, int32_t) override
    {
        // The probe subscribes with the page's number as the event id, so the event id converts
        // back to the page; the integer is the id of the value that arrived.
        values.emplace_back(static_cast<SelfComPage>(eventId), static_cast<NativeID>(integer));
    }
};

// A line break becomes the two characters \n, which keeps a status text on one output line.
// Quotation marks inside the text are left as they are.
std::wstring QuotedLine(const std::wstring& text)
{
    std::wstring quoted = L"\"";
    for (const wchar_t c : text)
        quoted += c == L'\n' ? std::wstring(L"\\n") : std::wstring(1, c);
    return quoted + L"\"";
}

struct SelfComOptions {
    bool next = false;
    // Left empty when the option is absent; the tick then finds no page to match.
    std::optional<SelfComPage> cancelOn;
    std::optional<SelfComPage> until;
    int level = zk::kAccessOem;
};

// Takes the wizard's options out of args and leaves the rest in order for the link's own parser.
// On false, problem holds the text for the usage message.
bool ReadSelfComOptions(Args& args, SelfComOptions& options, std::wstring& problem)
{
    // The loop header has no increment: after an erase the next argument already sits at i. In "A
    // --level 3 B" the option is found at 1, two arguments go, and B is then read at 1.
    for (size_t i = 0; i < args.size();) {
        // A reference into args, so it must not be used after the erase at the end of the loop.
        const std::wstring& name = args[i];
        size_t count = 0;
        if (name == L"--next") {
            options.next = true;
            count = 1;
        } else if ((name == L"--cancel-on" || name == L"--until") && i + 1 < args.size()) {
            const auto page = commissioning::SelfComPageNamed(args[i + 1]);
            if (!page) {
                problem = L"unknown page " + args[i + 1];
                return false;
            }
            (name == L"--until" ? options.until : options.cancelOn) = page;
            count = 2;
        } else if (name == L"--level" && i + 1 < args.size()) {
            // Accepts 0 to 255, so the cast to int below cannot lose anything.
            const auto level = zkprobe::Number(args[i + 1], 255);
            if (!level) {
                problem = L"--level expects a number";
                return false;
            }
            options.level = static_cast<int>(*level);
            count = 2;
        } else {
            // An argument that is not known here is stepped over and kept. An option in last place
            // whose value is missing ends up here too.
            ++i;
            continue;
        }
        args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + count));
    }
    return true;
}

// The wizard's part that windows would play: commands, listeners, the
// results' read, and each event printed.
class SelfComProbe : public wxEvtHandler {
public:
    // The callback reaches members that are declared after run_ and built later, so effects must
    // wait until construction is over. RunSelfComRun calls Begin once the object exists.
    SelfComProbe(zkprobe::LinkedDravikDocument& document, SelfComShell& shell)
        : document_(document), shell_(shell),
          run_(document, [this](const SelfComEffect& effect) { return Carry(effect); })
    {
        // The three replies arrive through target_, whose token goes out with the requests in
        // Carry, and each is passed to the model's matching reply method.
        Bind(zkx::zkxEVT_START_SELF_COM_REPLY,
             [this](zkx::DriveResultNotice& event) { run_.Model().StartReply(event.GetResult()); });
        Bind(zkx::zkxEVT_CONTINUE_SELF_COM_REPLY,
             [this](zkx::DriveResultNotice& event) { run_.Model().ContinueReply(event.GetResult()); });
        Bind(zkx::zkxEVT_STOP_SELF_COM_REPLY,
             [this](zkx::DriveResultNotice& event) { run_.Model().StopReply(event.GetResult()); });
    }
    // The listeners are known by the addresses of the array's elements, so they are removed before
    // the array goes away. The document must still exist at this point.
    ~SelfComProbe() override
    {
        for (auto& handle : handles_)
            document_.Listeners().RemoveListener(&handle);
    }

    commissioning::SelfComWizardRun& Run() { return run_; }
    bool IsPolling() const { return polling_; }

    void DeliverValues()
    {
        // Runs until the queue is empty instead of over a snapshot, because handling a value can
        // lead to effects that post more. The pair is copied and popped before the model is
        // called, so growth of the queue does no harm.
        while (!shell_.values.empty()) {
            const auto [page, id] = shell_.values.front();
            shell_.values.pop_front();
            run_.Model().Value(page, id);
        }
    }
    // Prints the page and the error text when they changed.
    void PrintChanges()
    {
        const auto page = run_.Model().GetCurrentPage();
        // Comparing with the last page printed gives one line for a change, however often the tick
        // calls this.
        if (page && page != printedPage_) {
            printedPage_ = page;
            zkprobe::Print(std::wstring(L"page ") + commissioning::SelfComPageName(*page));
        }
        if (run_.Model().GetErrorText() != printedError_) {
            printedError_ = run_.Model().GetErrorText();
            zkprobe::Print(L"error-text " + QuotedLine(printedError_));
        }
    }

private:
    // The address of the page's element serves as the listener's handle; the number stored there
    // is not used. Subscribing and unsubscribing must name the same page to reach the same handle.
    zkx::ListenerHandle Handle(SelfComPage page) { return &handles_[static_cast<size_t>(page)]; }

    // Prints the line when the drive took the request, and passes the answer on so that the run
    // learns of a refusal.
    bool Queued(const wchar_t* what, bool queued)
    {
        if (queued)
            zkprobe::Print(std::wstring(L"queue ") + what);
        return queued;
    }

    // Does what the model asks for and answers whether it could be done. Requests, queued commands
    // and the results' read pass on their own outcome; the effects that are printed, stored or
    // ignored answer true.
    bool Carry(const SelfComEffect& effect)
    {
        // A page's effects follow its line.
        PrintChanges();
        switch (effect.kind) {
        case SelfComEffectKind::kRequest:
            return document_.Drive().RequestValue(effect.id);
        case SelfComEffectKind::kSubscribe:
            document_.Listeners().AddValueListener(Handle(effect.page), static_cast<int32_t>(effect.page), effect.id);
            return true;
        case SelfComEffectKind::kUnsubscribe:
            document_.Listeners().RemoveListener(Handle(effect.page));
            return true;
        case SelfComEffectKind::kStart:
            return Queued(L"start", document_.Drive().StartSelfCommissioning(target_.GetToken()));
        case SelfComEffectKind::kContinue:
            return Queued(L"continue", document_.Drive().ContinueSelfCommissioning(target_.GetToken()));
        case SelfComEffectKind::kStop:
            // When the effect is off, the stop is sent without a reply target, so no reply to it
            // comes back to StopReply.
            return Queued(L"stop", document_.Drive().StopSelfCommissioning(effect.on ? target_.GetToken()
                                                                                    : zkx::kNoReplyTarget));
        case SelfComEffectKind::kAcknowledge:
            // No reply is asked for: the probe binds no handler for an acknowledgement.
            return Queued(L"acknowledge", document_.Drive().AcknowledgeError(zkx::kNoReplyTarget));
        case SelfComEffectKind::kButton:
            // Next is the button whose state is printed; changes to the others pass without a
            // line.
            if (effect.button == commissioning::SelfComButton::kNext)
                zkprobe::Print(effect.on ? L"next on" : L"next off");
            return true;
        case SelfComEffectKind::kStatus:
            // The page's own background prints as the word "page", other colours as six
            // hexadecimal digits with leading zeros: 0xff becomes "0000ff".
            zkprobe::Print(L"status " + QuotedLine(effect.text) + L" " +
                           (effect.colour == commissioning::kPageBackground ? std::wstring(L"page")
                                                                           : zk::FormatWide(L"%06x", effect.colour)));
            return true;
        case SelfComEffectKind::kStopFailed:
            zkprobe::Print(L"stop-failed");
            return true;
        case SelfComEffectKind::kReadResults:
            return ReadResults();
        case SelfComEffectKind::kRequestExtraValues:
            document_.Drive().RequestExtraValues();
            return true;
        case SelfComEffectKind::kPolling:
            // Stored for the timer tick, which asks IsPolling before it polls the model.
            polling_ = effect.on;
            return true;
        case SelfComEffectKind::kResults:
            PrintResults(effect.page);
            return true;
        case SelfComEffectKind::kDoneChain:
            if (effect.on)
                zkprobe::Print(L"second-pass");
            return true;
        // These change how the windows look. They print nothing and answer true, so the run goes
        // on as if a window had shown them.
        case SelfComEffectKind::kShowPage:
        case SelfComEffectKind::kShowDeviceState:
        case SelfComEffectKind::kConfigVisibility:
        case SelfComEffectKind::kPausedGroups:
        case SelfComEffectKind::kGauge:
        case SelfComEffectKind::kGaugeValue:
        case SelfComEffectKind::kCancelShown:
        case SelfComEffectKind::kErrorBlock:
            return true;
        }
        return false;
    }

    // The read dialog's work on the document's own thread, borrowed.
    bool ReadResults()
    {
        // The runner drives the read with a view that prints, within the read limit. An ending
        // other than kOk answers false to the model.
        zkprobe::PrintingTransferView view;
        zkprobe::LoopTransferRunner runner(view, kSelfComReadLimit);
        return ReadDocumentCommissioningResults(runner, document_) == zk::message_id::kOk;
    }

    void PrintResults(SelfComPage page)
    {
        const commissioning::SelfComResultsView& view = run_.Model().GetResults(page);
        if (view.readShown)
            return;
        if (view.ratingShown) {
            // Prints the number the document holds beside the text the model made of it, so a
            // check can compare the two.
            zkprobe::Print(L"rating " + std::to_wstring(document_.Values().GetLong(dravik::kCommissioningRatingId, zkx::kValueKey, 0)) +
                           L" " + QuotedLine(view.rating));
        }
        if (view.figuresShown)
            zkprobe::Print(L"figures " + QuotedLine(view.score) + L" " + QuotedLine(view.saliency) + L" " +
                           QuotedLine(view.harmonics));
        // One notice at most: with both flags set, the PMSM notice is printed.
        if (view.pmsmShown || view.rsmShown)
            zkprobe::Print(view.pmsmShown ? L"notice PMSM" : L"notice RSM");
        for (const NativeID id : view.ids)
            zkprobe::Print(zk::FormatWide(L"identified 0x%X", id));
    }

    zkprobe::LinkedDravikDocument& document_;
    SelfComShell& shell_;
    commissioning::SelfComWizardRun run_;
    // Built on this handler, so its token leads replies to the handlers bound in the constructor.
    zkx::ReplyTarget target_{*this};
    std::array<int, commissioning::kSelfComPageCount> handles_{};
    // The page and error text last printed, which PrintChanges compares with the model's.
    std::optional<SelfComPage> printedPage_;
    std::wstring printedError_;
    // On from the start, so the model is polled until a kPolling effect turns it off.
    bool polling_ = true;
};

// Connects the document, then lets a timer play the user and the wizard's windows until the run
// ends, the wanted page appears or time runs out. The setup order matters: services, document,
// reply router and then the connection. The wizard itself starts on the first tick that finds the
// document ready.
int RunSelfComRun(const Command& command, const Args& given)
{
    // A copy, because ReadSelfComOptions erases what it understands; what remains must be the
    // link's arguments.
    Args args = given;
    SelfComOptions options;
    std::wstring problem;
    if (!ReadSelfComOptions(args, options, problem))
        return zkprobe::UsageError(command, problem);
    const zkprobe::LinkCommandStart linkStart(command, args);
    const zkprobe::LinkArguments* link = linkStart.Link();
    if (!link)
        return linkStart.ExitCode();

    SelfComServices services;
    services.level = options.level;
    // Installed before the document is built and, being declared earlier, removed after the
    // document is gone.
    const zk::AppServicesInstallation installation(services);
    const zkprobe::ReadingMainWindow mainWindow;
    SelfComShell shell;
    zkprobe::LinkedDravikDocument document(shell, link->settings);
    // The router needs the document, and the shell needs the router's token. Both are in place
    // before the connect, so the document's first replies already have a target.
    dravik::DravikReplyRouter router(document);
    const zkx::ReplyTarget routerTarget(router);
    shell.token = routerTarget.GetToken();
    document.SetState(zkx::DocumentState::kOpening);
    document.Connection().SetDevicePort(zkx::DevicePort(link->port));
    document.SetState(zkx::DocumentState::kConnecting);
    // The communication thread is shut down on this path too, although nothing was queued.
    if (!document.Link().Reconnect()) {
        zkprobe::PrintError(L"the connect was not queued");
        document.Link().DestroyComThread(kSelfComStopTries, kSelfComStopWaitMs);
        return zkprobe::kFailure;
    }

    // Empty until the document is ready, which also tells the tick whether the wizard has begun.
    std::unique_ptr<SelfComProbe> probe;
    // The probe runs as a console program, so it makes its own event loop; the timer and the reply
    // events depend on one.
    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    auto lastPoll = start;
    std::optional<std::chrono::steady_clock::time_point> stopSent;
    std::optional<std::chrono::steady_clock::time_point> errorSince;
    // Failure unless finish says otherwise, so a loop that ends in another way does not count as
    // success.
    int result = zkprobe::kFailure;
    // Asks the loop to end after the current handler, so callers stop the timer and return right
    // away.
    auto finish = [&](int code) {
        result = code;
        loop->ScheduleExit();
    };
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        const auto now = std::chrono::steady_clock::now();
        // Checked before anything else, so a drive that does not become ready ends the run as
        // well.
        if (now - start >= kSelfComLimit) {
            zkprobe::PrintError(L"the run did not end in time");
            tick.Stop();
            finish(zkprobe::kFailure);
            return;
        }
        if (!probe) {
            if (document.GetState() != zkx::DocumentState::kReady)
                return;
            probe = std::make_unique<SelfComProbe>(document, shell);
            probe->Run().Begin();
        }
        commissioning::SelfComWizardRun& run = probe->Run();
        commissioning::SelfComModel& model = run.Model();
        // Waiting values go in before the poll and the printing, so the checks below look at a
        // model that knows them.
        probe->DeliverValues();
        if (probe->IsPolling() && now - lastPoll >= kSelfComPoll) {
            lastPoll = now;
            model.Poll();
        }
        probe->PrintChanges();
        if (run.GetEnd() != commissioning::SelfComWizardRun::End::kRunning) {
            // An ended run may still owe a reply to its stop. The ticks go on until StopReply
            // settles it, or until 5 seconds after the first tick that saw this, when the model is
            // told to give up.
            if (model.IsAwaitingStop()) {
                if (!stopSent)
                    stopSent = now;
                if (now - *stopSent < kSelfComStopWait)
                    return;
                model.StopTimedOut();
            }
            const bool finished = run.GetEnd() == commissioning::SelfComWizardRun::End::kFinish;
            zkprobe::Print(finished ? L"end finish" : L"end cancel");
            tick.Stop();
            finish(zkprobe::kSuccess);
            return;
        }
        const auto page = model.GetCurrentPage();
        // The first test matters: without a current page and without --until both optionals are
        // empty, and empty optionals compare equal.
        if (page && page == options.until) {
            tick.Stop();
            finish(zkprobe::kSuccess);
            return;
        }
        if (page && page == options.cancelOn) {
            // Page switching goes off before the cancel, and this tick ends here. A later tick
            // finds the run's end and prints it.
            model.SetPageSwitching(false);
            run.Cancel();
            return;
        }
        // The Error page is the last: once the drive had time to report, only Cancel ends it.
        if (page != SelfComPage::kError)
            errorSince.reset();
        else if (!errorSince)
            errorSince = now;
        // Cancels as soon as the error word is no longer subscribed, or when the wait is over. An
        // Error page first seen at 10.0 s and still subscribed is cancelled by the first tick from
        // 13.0 s on.
        if (options.next && errorSince &&
            (!run.IsSubscribed(SelfComPage::kError, commissioning::selfcom_ids::kErrorWord1Id) ||
             now - *errorSince >= kSelfComErrorWait)) {
            run.Cancel();
            return;
        }
        // One press a tick at most, so values and page changes are handled before the next one.
        if (options.next && model.IsEnabled(commissioning::SelfComButton::kNext))
            run.Next();
    });
    tick.Start(10);
    loop->Run();
    // The probe goes first, while the document it has listeners on still exists. Then the
    // communication thread ends, and DeliverReplies runs last, with router and document still
    // alive for what it delivers.
    probe.reset();
    document.Link().DestroyComThread(kSelfComStopTries, kSelfComStopWaitMs);
    zkprobe::DeliverReplies();
    return result;
}

} // namespace
