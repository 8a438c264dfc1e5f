/*
 * Sits between a download model and the thread that talks to the drive. Model calls arrive through
 * the port overrides and are posted to the thread; the thread's answers come back as events, bound
 * in the constructor, and are handed to the model. Each handler that changes the link flag does so
 * before calling the model, so the model's own link query already sees the new state. Both Close
 * and the destructor end in the same thread release, which does nothing the second time.
 */
#include "commissioning/model/firmware_download_runner.h"

#include "drives/common/connect_error.h"
#include "drives/dravik/commands/dravik_com_thread.h"
#include "drives/dravik/commands/dravik_command_post_helpers.h"
#include "drives/dravik/commands/dravik_post_helpers.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "zk/log/run_log.h"

#include <utility>

namespace commissioning {

namespace {

// Stop waits are polls times kStopPollMs: 50 x 50 ms gives 2.5 s on a normal close, 100 x 50 ms
// gives 5 s in the destructor.
constexpr uint32_t kClosePolls = 50;
constexpr uint32_t kDestructorPolls = 100;
constexpr uint32_t kStopPollMs = 50;

// The commands after which the drive restarts and the thread closes its link.
bool ClosesLink(uint8_t command)
{
    return command == 0x80 || command == 0xC0 || command == 0xC2;
}

} // namespace

// The file name is copied into fileName_ and only then moved into the model. That relies on
// fileName_ being declared before model_, since members are initialized in declaration order;
// swapped, Start would parse an empty name.
FirmwareDownloadRunner::FirmwareDownloadRunner(FirmwareDownloadView& view,
                                               std::shared_ptr<ZIV::DravikComThread> thread,
                                               const std::wstring& portString, std::wstring fileName,
                                               uint32_t lineTotal, std::optional<uint8_t> deviceKind)
    : view_(view)
    , thread_(std::move(thread))
    , port_(portString)
    , fileName_(fileName)
    , model_(*this, std::move(fileName), lineTotal, deviceKind)
    , replyTarget_(*this)
    , timer_(this, kTimerId)
{
    Bind(ZIV::DravikEVT_CONNECT_INFO, [this](ZIV::DravikConnectInfoWxEvent& event) {
        // Only state 0 counts as an open link; any other state clears the flag.
        linkOpen_ = event.GetState() == 0;
        model_.OnConnectInfo(event.GetState());
        TraceState();
    });
    Bind(ZIV::DravikEVT_COMMAND_REPLY, [this](ZIV::DravikCommandReplyWxEvent& event) {
        // A refused command leaves the link flag alone, since only a result of 0 means the restart
        // was accepted.
        if (event.GetResult() == 0 && ClosesLink(event.GetCommand()))
            linkOpen_ = false;
        model_.OnCommandReply(event.GetResult());
        TraceState();
    });
    Bind(ZIV::DravikEVT_FLASH_RECORDS_WRITTEN, [this](ZIV::DravikFlashRecordsWrittenWxEvent& event) {
        model_.OnFlashRecordsWritten(event.GetWritten());
    });
    Bind(ZIV::DravikEVT_WRITE_FLASH_RECORD_REPLY, [this](ZIV::DravikWriteFlashRecordReplyWxEvent& event) {
        model_.OnWriteFlashRecordReply(event.GetResult(), event.GetPageAddress(), event.GetFlashRange());
        TraceState();
    });
    Bind(ZIV::DravikEVT_DISCONNECT_INFO, [this](ZIV::DravikDisconnectInfoWxEvent& event) {
        linkOpen_ = false;
        model_.OnDisconnectInfo(event.GetResult());
        TraceState();
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        model_.OnTimer();
        TraceState();
    }, kTimerId);
}

FirmwareDownloadRunner::~FirmwareDownloadRunner()
{
    timer_.Stop();
    ReleaseThread(kDestructorPolls);
}

void FirmwareDownloadRunner::Start()
{
    if (!thread_) {
        view_.ReportNoThread();
        Close(kEndFailure);
        return;
    }
    // The access level is read here, so SetAccessLevel has to come before Start to have an effect.
    model_.Start(dravik::ParseSRecordFile(fileName_, accessLevel_));
    TraceState();
}

void FirmwareDownloadRunner::StartThread()
{
    if (!thread_)
        return;
    // The reply target is set before the thread runs, so that its first answers already have
    // somewhere to go.
    thread_->ExchangeDefaultReplyTarget(replyTarget_.GetToken());
    thread_->Start();
}

void FirmwareDownloadRunner::Connect(int baudRate)
{
    if (!thread_)
        return;
    if (trace_)
        trace_->Connect(baudRate);
    thread_->DisableIdentification();
    // The baud rate goes into a copy; port_ keeps the port as given, which is also what
    // ConnectErrorText prints.
    zkx::DevicePort port = port_;
    port.SetBaudRate(baudRate);
    ZIV::PostConnect(thread_.get(), port.ToString(), replyTarget_.GetToken());
}

void FirmwareDownloadRunner::SendCommand(uint8_t command, int32_t argument)
{
    if (trace_)
        trace_->Command(command);
    ZIV::PostSendCommand(thread_.get(), command, argument);
}

void FirmwareDownloadRunner::WriteRecords(std::vector<ZIV::FlashRecordWrite> records)
{
    // Traced before the post, because the records are moved away there.
    if (trace_) {
        for (const ZIV::FlashRecordWrite& record : records)
            trace_->Write(record.pageAddress, record.data.length);
    }
    // No read-back: the loader's answer to each page write is the check.
    ZIV::PostWriteFlashRecords(thread_.get(), std::move(records));
}

void FirmwareDownloadRunner::Disconnect()
{
    if (trace_)
        trace_->Disconnect();
    ZIV::PostDisconnect(thread_.get());
}

bool FirmwareDownloadRunner::IsLinkOpen() const
{
    // Releasing the thread does not clear linkOpen_, so the thread has to be tested as well.
    return thread_ && linkOpen_;
}

bool FirmwareDownloadRunner::HasDefaultBaudRate() const
{
    return thread_ && thread_->HasDefaultBaudRate();
}

void FirmwareDownloadRunner::StartTimer(int milliseconds)
{
    timer_.StartOnce(milliseconds);
}

void FirmwareDownloadRunner::StopTimer()
{
    timer_.Stop();
}

void FirmwareDownloadRunner::ShowStatus(DownloadStatus status)
{
    view_.ShowStatus(status);
}

void FirmwareDownloadRunner::SetGauge(int percent)
{
    view_.SetGauge(percent);
}

void FirmwareDownloadRunner::DisableAbort()
{
    view_.DisableAbort();
}

void FirmwareDownloadRunner::ReportError(const std::wstring& text, const std::vector<std::wstring>& details)
{
    view_.ReportError(text, details);
}

void FirmwareDownloadRunner::LogLine(const std::wstring& text)
{
    zk::LogMessage(text);
}

std::wstring FirmwareDownloadRunner::ConnectErrorText(int32_t result) const
{
    return drives::FormatConnectError(port_.ToString(), result);
}

void FirmwareDownloadRunner::Close(int endCode)
{
    timer_.Stop();
    ReleaseThread(kClosePolls);
    // Set before the view is told, so HasEnded is already true inside Ended. A handler still calls
    // TraceState after the model returns, so the runner must outlive a Close made from within it.
    ended_ = true;
    view_.Ended(endCode);
}

void FirmwareDownloadRunner::ReleaseThread(uint32_t polls)
{
    if (!thread_)
        return;
    // Replies are detached first, so that nothing more is directed at this object while it waits
    // or after it is gone.
    thread_->ExchangeDefaultReplyTarget(zkx::kNoReplyTarget);
    thread_->RequestStop();
    thread_->WaitUntilStopped(polls, kStopPollMs);
    thread_.reset();
}

void FirmwareDownloadRunner::TraceState()
{
    if (trace_)
        trace_->State(model_.GetState());
}

} // namespace commissioning
