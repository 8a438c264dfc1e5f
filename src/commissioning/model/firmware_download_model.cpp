/*
 * Carries one firmware download from the first connect to the closing of the dialog as a state
 * machine that never blocks. Each step sets the state, asks the port for one thing and returns;
 * the reply or timer that follows comes in through an On... handler, which picks the next step by
 * the state it finds. Start checks the file, and every ending after that goes through Finish,
 * which chooses the way out by the link's condition. Abort only sets a flag that the next connect
 * reply acts on, and it has no effect once the erase has been ordered.
 */
#include "commissioning/model/firmware_download_model.h"

#include "commissioning/model/firmware_download_texts.h"
#include "drives/dravik/link/ziv_result.h"
#include "model/inverter_document_core.h"
#include "model/parameter_error_text.h"
#include "zk/restext/error_texts.h"

#include <algorithm>
#include <cstdio>
#include <utility>

namespace commissioning {

namespace {

constexpr size_t kFlashRowBytes = 16;
constexpr uint8_t kFlashFill = 0xFF;
constexpr uint8_t kResetKind3 = 3;

std::wstring FormatFlashAddress(uint32_t address)
{
    // Eight digits and the terminator fit easily; 0x1011 becomes "00001011". The cast is needed
    // because %lX expects an unsigned long.
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"%08lX", static_cast<unsigned long>(address));
    return text;
}

// An empty cause means that the error text stands alone.
struct WriteFailure {
    std::vector<std::wstring> cause;
    bool retryHelps = true;
};

// Why a flash write failed, and whether a new run can mend it: a record
// outside the flash fails again wherever the same file is sent.
WriteFailure DescribeWriteFailure(int32_t result, const std::optional<ZIV::FlashRange>& range)
{
    switch (result) {
    case ZIV::kZivAddressNotAccessible:
        if (!range)
            return {{texts::OutsideFlashCause.GetText()}, false};
        // The range's end is exclusive, so the last address shown is one less: an end of 0x20000
        // reads 0001FFFF.
        return {{texts::OutsideFlashRangeCause.Format2(FormatFlashAddress(range->first),
                                                       FormatFlashAddress(range->end - 1))},
                false};
    case ZIV::kZivFlashProgrammingError:
        return {{texts::PageNotWrittenCause.GetText()}};
    case ZIV::kZivServiceBusy:
        return {{texts::StillErasingCause.GetText()}};
    default:
        // Any other result adds no cause and keeps the advice to run the update again.
        return {};
    }
}

} // namespace

ZIV::ZivBuffer MakeFlashRecord(std::span<const uint8_t> data)
{
    ZIV::ZivBuffer buffer;
    // The whole buffer is filled first, so the bytes between the data and the rounded length go
    // out as 0xFF and not as leftovers.
    std::fill(std::begin(buffer.data), std::end(buffer.data), kFlashFill);
    const size_t count = std::min(data.size(), dravik::kMaxSRecordDataBytes);
    std::copy_n(data.begin(), count, buffer.data);
    // Rounds up to whole rows: 17 bytes give (17 + 15) / 16 * 16 = 32, 16 stay 16, and no data
    // gives length 0.
    buffer.length = static_cast<uint8_t>((count + kFlashRowBytes - 1) / kFlashRowBytes * kFlashRowBytes);
    return buffer;
}

FirmwareDownloadModel::FirmwareDownloadModel(FirmwareDownloadPort& port, std::wstring fileName, uint32_t lineTotal,
                                             std::optional<uint8_t> deviceKind)
    : port_(port)
    , fileName_(std::move(fileName))
    , lineTotal_(lineTotal)
    , deviceKind_(deviceKind)
{
}

void FirmwareDownloadModel::Start(const dravik::SRecordFile& file)
{
    // Asked before the other checks, because a file that can't be opened has a message of its own.
    // No thread runs yet, so both refusals close directly instead of going through Finish.
    if (!file.opened_) {
        Report(zkx::texts::application::E1003.Format1(fileName_));
        port_.Close(kEndFailure);
        return;
    }
    // What is sent is what the caller checked: a file changed since then, or
    // one that no longer checks, sends nothing.
    if (!file.valid_ || file.lineCount_ != lineTotal_ || file.deviceKind_ != deviceKind_) {
        Report(texts::FileFormatError.GetText());
        port_.Close(kEndFailure);
        return;
    }
    // Kept as a copy, since the records are sent much later, from OnTimer.
    file_ = file;
    port_.StartThread();
    ConnectAt(DownloadState::kConnecting, kNormalBaudRate);
}

void FirmwareDownloadModel::ConnectAt(DownloadState state, int baudRate)
{
    port_.ShowStatus(DownloadStatus::kConnect);
    // The state is set before the port is called, so that the reply is judged by the new state
    // however soon it comes. The other steps keep the same order.
    SetState(state);
    port_.Connect(baudRate);
}

void FirmwareDownloadModel::ResetDrive()
{
    port_.ShowStatus(DownloadStatus::kResetting);
    SetState(DownloadState::kResetting);
    port_.SendCommand(deviceKind_ == kResetKind3 ? kResetKind3Command : kResetCommand,
                      static_cast<int32_t>(state_));
}

void FirmwareDownloadModel::StartProgramming()
{
    port_.ShowStatus(DownloadStatus::kStartingProgramming);
    port_.DisableAbort();
    // Set before the command goes out: from here on OnAbort does nothing, OnCloseRequest refuses,
    // and Report adds that the firmware is incomplete until every record is written.
    eraseBegun_ = true;
    SetState(DownloadState::kStartingProgramming);
    port_.SendCommand(kStartProgrammingCommand, static_cast<int32_t>(state_));
}

void FirmwareDownloadModel::SetStateAfter(DownloadState state, int delayMs)
{
    // The state changes at once, not when the time is up; OnTimer later reads it to know which
    // wait has ended.
    SetState(state);
    port_.StartTimer(delayMs);
}

void FirmwareDownloadModel::OnConnectInfo(int32_t result)
{
    // The one place where an abort takes effect, whatever the result. An abort during the reset
    // therefore waits until the loader's connect has been answered.
    if (abortRequested_) {
        SetState(DownloadState::kAborted);
        Finish(kEndFailure);
        return;
    }
    if (result == 0) {
        // The thread also says so when its link comes back by itself; only a
        // connect this download is waiting for moves it on.
        switch (state_) {
        case DownloadState::kConnecting:
        case DownloadState::kConnectingAgain:
            ResetDrive();
            break;
        case DownloadState::kConnectingLoader:
        case DownloadState::kConnectingLoaderAgain:
            StartProgramming();
            break;
        default:
            break;
        }
        return;
    }
    // Failed connects climb a ladder: twice at 38400, then twice at 115200, for a drive that is
    // already in its loader. After a reset the climb starts at the first loader connect.
    switch (state_) {
    case DownloadState::kConnecting:
        ConnectAt(DownloadState::kConnectingAgain, kNormalBaudRate);
        return;
    case DownloadState::kConnectingAgain:
        ConnectAt(DownloadState::kConnectingLoader, kLoaderBaudRate);
        return;
    case DownloadState::kConnectingLoader:
        ConnectAt(DownloadState::kConnectingLoaderAgain, kLoaderBaudRate);
        return;
    // Reached when the last try has failed, and also when the link is lost in a later state such
    // as kWriting.
    default:
        break;
    }
    if (errorShowing_)
        return;
    Report(port_.ConnectErrorText(result));
    Finish(kEndFailure);
}

void FirmwareDownloadModel::OnCommandReply(int32_t result)
{
    switch (state_) {
    case DownloadState::kNormalMode:
        // The disconnect follows even after a refusal. Finish isn't called here, since it could
        // send the command again.
        if (result != 0) {
            ShowError(texts::CommandFailed.GetText(), result);
            // The drive may still be in its loader: no success to show.
            endCode_ = kEndFailure;
        }
        port_.ShowStatus(DownloadStatus::kDisconnecting);
        SetState(DownloadState::kDisconnecting);
        port_.Disconnect();
        return;
    // The result isn't looked at; whether the loader came up shows in the connect after the wait.
    case DownloadState::kResetting:
        SetStateAfter(DownloadState::kWaitingForLoader, kResetWaitMs);
        return;
    case DownloadState::kStartingProgramming:
        if (result == 0) {
            SetStateAfter(DownloadState::kWriting, dravik::GetProgrammingWaitMs());
            return;
        }
        break;
    default:
        break;
    }
    // A reply of 0 can get here too, in a state that expects none. It is reported as 1 so that the
    // text doesn't describe a success.
    ShowError(texts::CommandFailed.GetText(), result != 0 ? result : 1);
    Finish(kEndFailure);
}

void FirmwareDownloadModel::OnWriteFlashRecordReply(int32_t result, uint32_t address,
                                                    std::optional<ZIV::FlashRange> flashRange)
{
    // After a lost link has ended the run, the state is already kClosing and the late answer to
    // the writes is dropped.
    if (state_ != DownloadState::kWriting)
        return;
    if (result == 0) {
        FinishWritten();
        return;
    }
    WriteFailure failure = DescribeWriteFailure(result, flashRange);
    ShowError(texts::WriteFailed.Format1(FormatFlashAddress(address)), result, std::move(failure.cause),
              failure.retryHelps);
    Finish(kEndFailure);
}

void FirmwareDownloadModel::OnDisconnectInfo(int32_t result)
{
    // The end code is corrected before it is read below, so a failed disconnect never shows the
    // completed message.
    if (result != 0) {
        ShowError(texts::CommandFailed.GetText(), result);
        endCode_ = kEndFailure;
    }
    if (endCode_ == kEndSuccess)
        Complete();
    SetStateAfter(DownloadState::kClosing, kDisconnectWaitMs);
}

// Said without a box: a batch run must go on by itself.
void FirmwareDownloadModel::Complete()
{
    port_.ShowStatus(DownloadStatus::kCompleted);
    // The gauge follows the records' lines, which end before the file does.
    port_.SetGauge(100);
    port_.LogLine(texts::CompletedLog.Format1(fileName_));
}

void FirmwareDownloadModel::OnTimer()
{
    // The timer doesn't say what it was started for; the state does. A timer in a state that waits
    // for none ends the run as a failure.
    switch (state_) {
    case DownloadState::kWaitingForLoader:
        ConnectAt(DownloadState::kConnectingLoader, kLoaderBaudRate);
        return;
    case DownloadState::kWriting:
        port_.ShowStatus(DownloadStatus::kProgramming);
        port_.StopTimer();
        SendRecords();
        return;
    case DownloadState::kClosing:
        port_.Close(endCode_);
        return;
    default:
        SetState(DownloadState::kAborted);
        Finish(kEndFailure);
        return;
    }
}

void FirmwareDownloadModel::OnAbort()
{
    if (eraseBegun_)
        return;
    port_.ShowStatus(DownloadStatus::kAborting);
    abortRequested_ = true;
}

bool FirmwareDownloadModel::OnCloseRequest()
{
    if (eraseBegun_)
        return false;
    OnAbort();
    // Nothing was started yet: no connect reply will come to act on it.
    if (state_ == DownloadState::kConstructed)
        port_.Close(kEndFailure);
    return true;
}

void FirmwareDownloadModel::OnFlashRecordsWritten(uint32_t written)
{
    // The count of acknowledged records is also the index of the next one, which is why it must
    // stay below the size.
    if (state_ == DownloadState::kWriting && written < file_.records_.size())
        ShowGaugeAt(written);
}

void FirmwareDownloadModel::FinishWritten()
{
    SetState(DownloadState::kAllWritten);
    // Set before Finish, so that an error on the way back to normal mode no longer calls the
    // firmware incomplete.
    allWritten_ = true;
    Finish(kEndSuccess);
}

void FirmwareDownloadModel::SendRecords()
{
    if (state_ != DownloadState::kWriting) {
        SetState(DownloadState::kRecordOutOfTurn);
        Report(texts::FileFormatError.GetText());
        Finish(kEndFailure);
        return;
    }
    const std::vector<dravik::SRecord>& records = file_.records_;
    // A file without data records still succeeds, and no write is queued.
    if (records.empty()) {
        FinishWritten();
        return;
    }
    // The thread sends each record as soon as the one before is answered;
    // it reports back only where the gauge moves.
    std::vector<ZIV::FlashRecordWrite> writes;
    writes.reserve(records.size());
    for (size_t index = 0; index < records.size(); ++index) {
        const dravik::SRecord& record = records[index];
        const bool gaugeMoves = lineTotal_ > 0 && index + 1 < records.size() && GaugeAt(index + 1) != GaugeAt(index);
        writes.push_back({record.address, MakeFlashRecord(file_.DataOf(record)), gaugeMoves});
    }
    ShowGaugeAt(0);
    port_.WriteRecords(std::move(writes));
}

// How far into the file the record's line lies, in percent.
int FirmwareDownloadModel::GaugeAt(size_t record) const
{
    return static_cast<int>(static_cast<double>(file_.records_[record].line) * 100.0 / lineTotal_);
}

void FirmwareDownloadModel::ShowGaugeAt(size_t record)
{
    if (lineTotal_ == 0)
        return;
    const int gauge = GaugeAt(record);
    // lastGauge_ starts at 1000, which no percentage equals, so the first value is passed on.
    if (gauge != lastGauge_) {
        lastGauge_ = gauge;
        port_.SetGauge(gauge);
    }
}

void FirmwareDownloadModel::Finish(int endCode)
{
    // A failure that arrives while an error box is up ends nothing: the
    // handler that showed the box finishes once it is closed, so the dialog
    // is never ended from inside the box's event loop.
    if (errorShowing_)
        return;
    endCode_ = endCode;
    // Without a link there is nothing to tell the drive, only a short wait before closing.
    if (!port_.IsLinkOpen()) {
        SetStateAfter(DownloadState::kClosing, kClosedLinkWaitMs);
        return;
    }
    // Success sends the drive to normal mode, a failure resets it; the disconnect then follows in
    // OnCommandReply. If the port answers false, the disconnect comes at once.
    if (port_.HasDefaultBaudRate()) {
        port_.ShowStatus(DownloadStatus::kNormalMode);
        SetState(DownloadState::kNormalMode);
        port_.SendCommand(endCode == kEndSuccess ? kNormalModeCommand : kResetCommand, static_cast<int32_t>(state_));
        return;
    }
    port_.ShowStatus(DownloadStatus::kDisconnecting);
    SetState(DownloadState::kDisconnecting);
    port_.Disconnect();
}

void FirmwareDownloadModel::ShowError(const std::wstring& subject, int32_t result, std::vector<std::wstring> details,
                                      bool retryHelps)
{
    if (errorShowing_)
        return;
    // Stopped before the box opens, or a pending timer could fire in the box's event loop and move
    // the state.
    port_.StopTimer();
    const zkx::ParameterError error = zkx::ToParameterError(result);
    Report(zkx::GetParameterErrorText(error, subject), std::move(details), retryHelps);
}

void FirmwareDownloadModel::Report(std::wstring text, std::vector<std::wstring> details, bool retryHelps)
{
    // Stays set for as long as ReportError runs, which makes ShowError and Finish return at once
    // for any handler called meanwhile.
    errorShowing_ = true;
    if (eraseBegun_ && !allWritten_)
        text += L"\n" + (retryHelps ? texts::Incomplete.GetText() : texts::IncompleteNeedsOtherFile.GetText());
    port_.ReportError(text, details);
    errorShowing_ = false;
}

} // namespace commissioning
