// tftp-upload: the TFTP firmware upload without a window. A Dravik device
// document connects, the upload model sends the chosen file as the dialog
// does, and each step is printed until the restarted drive is back.

#include "probe.h"
#include "probe_bytes.h"
#include "probe_dravik_link_document.h"
#include "probe_ziv_arguments.h"
#include "probe_ziv_thread.h"
#include "support/silent_document_shell.h"

#include "commissioning/model/tftp_upload_model.h"
#include "model/drive_reply_notices.h"
#include "drives/dravik/document/dravik_reply_routing.h"
#include "zk/app/headless_app_services.h"

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/init.h>
#include <wx/timer.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace {

using zkprobe::Args;
using zkx::DocumentState;
using zkx::NativeID;

int RunTftpUpload(const zkprobe::Command& command, const Args& args);

const zkprobe::Registration tftpUploadRegistration(zkprobe::MakeCommand(
    "tftp-upload",
    "PORT-STRING FILE [--tftp-port N] [--tcp-service-port N] [--retry] [--abort-at PERCENT]\n"
    "  connects a Dravik document and uploads the firmware file as the TFTP update dialog does, printing\n"
    "  digest R HEX, request NAME, gauge N, status N, tftp-state N, away, back and closed, or the message\n"
    "  (exit 1); --retry presses update once more after the first message; --abort-at presses Abort once\n"
    "  the gauge has reached the percentage",
    RunTftpUpload));

// One limit for connecting, uploading and restarting together: the clock starts once, just before
// the loop runs.
constexpr auto kTftpUploadLimit = std::chrono::seconds(120);
constexpr int kTftpTimerMs = 200;
constexpr int kTftpStopTries = 200;
constexpr int kTftpStopWaitMs = 50;

// Message boxes are what the user reads.
class TftpProbeServices : public zk::HeadlessAppServices {
public:
    std::wstring GetDisplayName() const override { return L"zkprobe"; }
    void LogError(std::wstring_view line) override { zkprobe::Print(line); }
    // Answers OK at once whatever buttons were offered, so no box can hold up the run.
    int ShowMessageBox(zk::WindowHandle, std::wstring_view message, const std::vector<std::wstring>*,
                       zk::MessageStyle) override
    {
        zkprobe::Print(message);
        return zk::message_id::kOk;
    }
};

// The document's listener events reach the model in a later turn of the
// loop, as the program's document queues them.
class TftpProbeShell : public zktest::SilentDocumentShell {
public:
    // Starts without a target because the router that supplies the token needs the document, and
    // the document needs this shell.
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    commissioning::TftpUploadModel* model = nullptr;
    zkx::ReplyToken GetReplyToken() const override { return token; }
    void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer, int32_t) override
    {
        // Other event ids and a null listener are dropped without a trace.
        if (handler && eventId == commissioning::kTftpValueEventId)
            static_cast<wxEvtHandler*>(handler)->CallAfter([this, integer] {
                // Tested when the queued call runs, not when it is posted.
                if (model)
                    model->OnValue(static_cast<NativeID>(integer));
            });
    }
};

// The dialog's part: prints each step and message, ends on the first
// message (unless a retry is left) and once the drive is back.
class PrintingUploadView : public commissioning::TftpUploadView {
public:
    // Permission for one more attempt; the first message uses it up.
    bool retry = false;
    std::optional<int> abortAt;
    commissioning::TftpUploadModel* model = nullptr;
    std::optional<int> result;
    // Set inside the model's own callback. The timer picks it up later, so Update is not called
    // again from within the call that reported the message.
    bool retryNow = false;

    void ShowLabel(const std::wstring&) override {}
    void SetGauge(int percent) override
    {
        if (abortAt && percent >= *abortAt && model) {
            // Cleared before Abort is called, so gauge updates that follow, even from inside
            // Abort, cannot trigger it again. With a limit of 50 and reports of 48, 53 and 60, the
            // abort happens at 53 only.
            abortAt.reset();
            zkprobe::Print(L"abort");
            model->Abort();
        }
    }
    void EnableUpdate(bool) override {}
    void ShowError(const std::wstring& text) override
    {
        zkprobe::Print(text);
        // With --retry the first message asks for another attempt and the second sets the failure;
        // without it the first message already does. A result that is already there is kept.
        if (retry) {
            retry = false;
            retryNow = true;
        } else if (!result) {
            result = zkprobe::kFailure;
        }
    }
    void DriveRestarted() override
    {
        zkprobe::Print(L"closed");
        // Replaces an earlier result, unlike the failure paths, which set one only if none exists.
        result = zkprobe::kSuccess;
    }
    void Step(const std::wstring& step) override { zkprobe::Print(step); }
    void UploadEnded() override
    {
        // Gives a cancelled upload a result even if no message did, so the timer can end the loop.
        if (model && model->IsCancelled() && !result)
            result = zkprobe::kFailure;
    }
};

// Receives the model's value events and the replies to its commands.
class UploadEvents : public wxEvtHandler {
public:
    // Both handlers hold a reference to the model, so it must outlive this object; RunTftpUpload
    // declares it first for that reason.
    explicit UploadEvents(commissioning::TftpUploadModel& model)
    {
        Bind(zkx::zkxEVT_SEND_TFTP_STATUS_REPLY,
             [&model](zkx::DriveResultNotice& event) { model.OnStatusReply(event.GetResult()); });
        Bind(zkx::zkxEVT_SEND_TFTP_MD5_CHECKSUM_REPLY,
             [&model](zkx::DriveResultNotice& event) { model.OnDigestReply(event.GetResult()); });
    }
    zkx::ReplyToken GetToken() const { return target_.GetToken(); }

private:
    zkx::ReplyTarget target_{*this};
};

struct TftpUploadOptions {
    uint16_t tftpPort = commissioning::kDriveTftpPort;
    bool retry = false;
    std::optional<int> abortAt;
};

// Removes the options it knows from the list, with their values, and leaves the rest for the later
// parsers. An option that lacks its value also stays and is dealt with there. On false, the
// problem text is set.
bool TakeTftpOptions(Args& args, TftpUploadOptions& options, std::wstring& problem)
{
    // The index advances only when nothing was removed, because erasing moves the next word into
    // the current place.
    for (size_t i = 0; i < args.size();) {
        if (args[i] == L"--retry") {
            options.retry = true;
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (args[i] == L"--abort-at" && i + 1 < args.size()) {
            const auto percent = zkprobe::Number(args[i + 1], 100);
            if (!percent) {
                problem = L"--abort-at expects 0 to 100";
                return false;
            }
            options.abortAt = static_cast<int>(*percent);
            // Takes out two words, the option and its value.
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else if (args[i] == L"--tftp-port" && i + 1 < args.size()) {
            const auto port = zkprobe::Number(args[i + 1], 65535);
            if (!port || *port == 0) {
                problem = L"--tftp-port expects 1 to 65535";
                return false;
            }
            options.tftpPort = static_cast<uint16_t>(*port);
            args.erase(args.begin() + static_cast<std::ptrdiff_t>(i), args.begin() + static_cast<std::ptrdiff_t>(i + 2));
        } else {
            ++i;
        }
    }
    return true;
}

int RunTftpUpload(const zkprobe::Command& command, const Args& given)
{
    // A working copy, since the option parser and the step that takes out the file name both erase
    // words.
    Args args = given;
    TftpUploadOptions options;
    std::wstring problem;
    if (!TakeTftpOptions(args, options, problem))
        return zkprobe::UsageError(command, problem);
    const wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        zkprobe::PrintError(L"the toolkit did not start");
        return zkprobe::kFailure;
    }
    // Checked after the upload options are gone, so "--retry PORT FILE" works as well. The file
    // must be the second remaining word, ahead of any link options.
    if (args.size() < 2 || args[1].starts_with(L"--"))
        return zkprobe::UsageError(command, L"expected a port string and a firmware file");
    const std::wstring file = args[1];
    // Without the file name, the port string is followed directly by the link options, which is
    // what the next call reads.
    args.erase(args.begin() + 1);
    const auto link = zkprobe::ReadLinkArguments(args, problem);
    if (!link)
        return zkprobe::UsageError(command, problem);
    // The link parser reports where it stopped; a word left over is an error.
    if (link->next != args.size())
        return zkprobe::UsageError(command, L"unknown argument " + args[link->next]);

    // The objects below refer to one another, so their order is also their lifetime: services
    // before the installation, shell before the document, document and view before the model.
    // Destruction runs the other way.
    TftpProbeServices services;
    const zk::AppServicesInstallation installation(services);
    const zkprobe::ReadingMainWindow mainWindow;
    TftpProbeShell shell;
    zkprobe::LinkedDravikDocument document(shell, link->settings);
    dravik::DravikReplyRouter router(document);
    // Closes the circle between shell, document and router, and must happen before replies are
    // expected.
    shell.token = router.GetToken();
    PrintingUploadView view;
    view.retry = options.retry;
    view.abortAt = options.abortAt;
    commissioning::TftpUploadModel model(&document, view, options.tftpPort);
    view.model = &model;
    UploadEvents events(model);
    shell.model = &model;
    // The model reaches the event receiver through a token for command replies and through a
    // listener pointer for value events.
    model.SetReplyToken(events.GetToken());
    model.SetListener(static_cast<wxEvtHandler*>(&events));

    document.Connection().SetDevicePort(zkx::DevicePort(link->port));
    // The dialog checks the link before it offers a file.
    if (!document.Connection().GetDevicePort().IsTcp()) {
        // Called for the message it gives; the command fails here whatever it returns.
        model.CheckConnection();
        return zkprobe::kFailure;
    }
    // The timer takes a disconnected state without a communication thread as giving up, so the
    // state has to change before the loop starts.
    document.SetState(DocumentState::kConnecting);
    if (!document.Link().Reconnect()) {
        zkprobe::PrintError(L"the connect was not queued");
        document.Link().DestroyComThread(kTftpStopTries, kTftpStopWaitMs);
        return zkprobe::kFailure;
    }

    const std::unique_ptr<wxEventLoopBase> loop(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
    const auto start = std::chrono::steady_clock::now();
    bool started = false;
    int result = zkprobe::kFailure;
    wxTimer tick;
    tick.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        // The started flag lets this happen once: a later return to the ready state, such as after
        // the drive restarts, does not begin a second upload.
        if (!started && document.GetState() == DocumentState::kReady) {
            started = true;
            if (model.CheckConnection())
                model.Update(file);
        }
        if (started)
            model.OnTimer();
        // Waits until the model is idle, which may take several ticks after the message.
        if (view.retryNow && !model.IsBusy()) {
            view.retryNow = false;
            model.Update(file);
        }
        // While the read has the thread the document holds none.
        const bool givenUp = !document.Link().HasComThread() && !started &&
                             (document.GetState() == DocumentState::kDisconnected ||
                              document.GetState() == DocumentState::kDisconnectedAutoPort);
        // Returning here also holds back the time limit, which is checked again only on a tick
        // after sending has ended.
        if (model.IsSending())
            return; // a nested wait runs: the loop ends after it
        // Giving up or running out of time leaves no result in the view, and that counts as
        // failure.
        if (view.result || givenUp || std::chrono::steady_clock::now() - start >= kTftpUploadLimit) {
            result = view.result.value_or(zkprobe::kFailure);
            tick.Stop();
            loop->ScheduleExit();
        }
    });
    tick.Start(kTftpTimerMs);
    loop->Run();
    // The thread is stopped while the document, model and event receiver still exist.
    document.Link().DestroyComThread(kTftpStopTries, kTftpStopWaitMs);
    // Comes after the thread has stopped and before the receivers are destroyed, so replies still
    // waiting find their targets alive.
    zkprobe::DeliverReplies();
    return result;
}

} // namespace
