/*
 * Runs a drive's internal scope recording between the document, the data set and a view: it polls
 * the state, sends the button commands and fetches the recording. A fetch starts in PressGetData,
 * which asks for single pages or starts a page run; OnPageArrived then takes each page and keeps
 * the fetch going until FinishRecording turns the pages into samples. Cancel, timeout, failure and
 * success all leave through EndTransfer. The caller passes in the time, and the view owns the
 * timers.
 */
#include "scope/model/internal_scope_acquisition.h"

#include "model/document_ids.h"
#include "model/link_result.h"
#include "model/parameter_error_text.h"
#include "scope/model/internal_scope_steps.h"
#include "zkx/scope/scope_data.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

namespace scope {
namespace {

// Shared by every acquisition of the process: one poll per round of ticks
// and one error message at a time.
int pollCounter = 0;
bool reportShowing = false;

constexpr int32_t kReadStateCommand = 7;
constexpr int32_t kConfigureCommand = 6;

// Takes the drive's state from the document's values, not the scope state in the status word that
// OnStateRead evaluates. In states such as 0, 1 or 4 no poll goes out.
bool IsPolledDriveState(uint32_t state)
{
    return state == 2 || state == 3 || state == 5 || state == 7;
}

} // namespace

void InternalScopeAcquisition::ResetPollCounterForTests()
{
    pollCounter = 0;
}

InternalScopeAcquisition::InternalScopeAcquisition(zkx::InverterDocumentCore* document, zkx::ScopeData* data,
                                                   InternalScopeAcquisitionView& view)
    : document_(document), data_(data), view_(view)
{
}

// Ends a transfer by hand instead of through EndTransfer, which would read the data set that is
// already gone and start the state timer again.
void InternalScopeAcquisition::Detach()
{
    document_ = nullptr;
    data_ = nullptr;
    transfer_.Abort();
    EndPageRun();
    view_.StopStateTimer();
}

// Reads the data set afresh for every command and does not check data_, so callers test
// IsAttached() first.
zkx::InternalScopeSettings InternalScopeAcquisition::SettingsFor(int32_t command) const
{
    zkx::InternalScopeSettings settings;
    settings.command = static_cast<uint32_t>(command);
    settings.word1 = data_->GetScopeConfig()[1];
    settings.trigger = static_cast<uint32_t>(data_->GetTrigger());
    settings.threshold = data_->GetThreshold();
    settings.prescaler = static_cast<uint32_t>(data_->GetPreScaler());
    return settings;
}

// Splits the wide status value into its low half (0) and high half (1); any other number gives the
// narrow value. A wide value of 0x8000 << 32 | 5 yields 5 for word 0 and 0x8000 for word 1.
uint32_t InternalScopeAcquisition::StatusWord(int word) const
{
    const zk::ScopeStatus status = data_->GetScopeStatus();
    switch (word) {
    case 0: return static_cast<uint32_t>(static_cast<uint64_t>(status.wide));
    case 1: return static_cast<uint32_t>(static_cast<uint64_t>(status.wide) >> 32);
    default: return static_cast<uint32_t>(status.narrow);
    }
}

void InternalScopeAcquisition::ShowControls()
{
    view_.ShowControls(buttons_.Controls());
}

void InternalScopeAcquisition::OnStateTick()
{
    if (!IsAttached())
        return;
    const int rounds = document_->Family().GetDeviceTypeRules(*document_).pacesInternalScope ? kMpPollRounds : 0;
    if (!document_->Link().IsConnected() ||
        !IsPolledDriveState(document_->Values().GetULong(zkx::kDriveStateId, zkx::kValueKey, 0)))
        return;
    // With 0 rounds the comparison never holds and every tick polls. With 3, say, two ticks would
    // return here and the third would poll; ticks of other acquisitions count too, but not those
    // turned away above.
    if (++pollCounter < rounds)
        return;
    pollCounter = 0;
    ReportError(document_->Drive().InternalScopeCommand(kReadStateCommand, SettingsFor(kReadStateCommand)));
}

void InternalScopeAcquisition::OnStateRead()
{
    if (!IsAttached())
        return;
    InternalStateRead read;
    read.driveState = StatusWord(0);
    read.dataSetState = data_->GetState();
    for (uint32_t c = 0; c < data_->GetNoOfChannels(); ++c)
        read.anyChannelUsed = read.anyChannelUsed || data_->GetChannelID(c) != kInternalSignalOff;
    read.triggerIndex = data_->GetTrigger();
    buttons_.OnStateRead(read);
    // A state without a name leaves the previous one on display.
    if (const wchar_t* name = InternalScopeStateName(read.driveState))
        view_.ShowDriveState(name);
    ShowControls();
}

void InternalScopeAcquisition::PressStart()
{
    if (!IsAttached())
        return;
    const InternalStartCommand command = Command();
    // Reset is purely local: it empties the data set and sets the buttons back, and no command
    // goes to the drive.
    if (command == InternalStartCommand::kReset) {
        data_->ClearSamples();
        data_->SetState(zkx::ScopeData::eScopeWaitForMotor);
        buttons_.OnReset();
        ShowControls();
        return;
    }
    // The enumerator's value is the command code itself, so renumbering the enum would change what
    // the drive is told.
    const auto code = static_cast<int32_t>(command);
    ReportError(document_->Drive().InternalScopeCommand(code, SettingsFor(code)));
}

void InternalScopeAcquisition::PressConfigure()
{
    if (!IsAttached())
        return;
    ReportError(document_->Drive().InternalScopeCommand(kConfigureCommand, SettingsFor(kConfigureCommand)));
}

// The same button starts and cancels: a press during a running transfer just ends it as
// unfinished. Otherwise the old samples are dropped at once, before the first page is there.
void InternalScopeAcquisition::PressGetData(uint64_t nowMs, int64_t baseTimeStamp)
{
    if (!IsAttached())
        return;
    if (transfer_.IsRunning()) {
        EndTransfer(false);
        return;
    }
    data_->ClearSamples();
    // No state polls between the page reads; EndTransfer starts the timer again.
    view_.StopStateTimer();
    baseTimeStamp_ = baseTimeStamp;
    std::array<int32_t, InternalScopeTransfer::kChannels> ids{};
    // Channels the data set does not have count as switched off, so the transfer gets a defined id
    // for each of its slots.
    for (uint32_t c = 0; c < ids.size(); ++c)
        ids[c] = c < data_->GetNoOfChannels() ? data_->GetChannelID(c) : kInternalSignalOff;
    transfer_.Begin(ids, kInternalSignalOff, nowMs);
    view_.ShowGauge(0, transfer_.GetGaugeRange());
    buttons_.OnTransferStarted();
    ShowControls();
    document_->Scopes().SetInternalScopeState(zkx::ScopeData::eScopeRunning);
    if (!document_->Family().GetDeviceTypeRules(*document_).pacesInternalScope && document_->Drive().ReadsInternalScopePageRuns())
        StartPageRun(nowMs);
    else
        RequestPage(nowMs);
}

void InternalScopeAcquisition::StartPageRun(uint64_t nowMs)
{
    std::vector<zkx::InternalScopePageRun::Page> pages;
    for (const InternalScopeTransfer::Cursor cursor : transfer_.PagesFromCursor())
        pages.push_back({cursor.set, cursor.block});
    // The run is shared with the drive's side, which may still hold it after this class lets go;
    // that is why EndPageRun cancels it before dropping the pointer.
    pageRun_ = std::make_shared<zkx::InternalScopePageRun>(StatusWord(1), std::move(pages));
    // The watch starts before the read because a failing read can end the transfer inside
    // ReportError, and a watchdog started afterwards would belong to nothing.
    WatchNextPage(nowMs);
    ReportError(document_->Drive().ReadInternalScopePageRun(pageRun_));
}

void InternalScopeAcquisition::EndPageRun()
{
    if (pageRun_)
        pageRun_->Cancel();
    pageRun_.reset();
}

// Renews the deadline for one page, not for the whole transfer, so a long recording may take any
// time as long as its pages keep coming.
void InternalScopeAcquisition::WatchNextPage(uint64_t nowMs)
{
    transfer_.PageRequested(nowMs);
    view_.StartWatchdog(static_cast<int>(transfer_.GetPageWatchdogMs()));
}

void InternalScopeAcquisition::RequestPage(uint64_t nowMs)
{
    const InternalScopeTransfer::Cursor cursor = transfer_.GetCursor();
    WatchNextPage(nowMs);
    ReportError(document_->Drive().ReadInternalScopeData(StatusWord(1), cursor.set, cursor.block));
}

// Also called directly by OnPageArrived when no delay is wanted. Without a communication thread
// nothing is requested and the earlier deadline is not renewed.
void InternalScopeAcquisition::OnPageTimer(uint64_t nowMs)
{
    if (IsAttached() && transfer_.IsRunning() && document_->Link().HasComThread())
        RequestPage(nowMs);
}

void InternalScopeAcquisition::OnWatchdog(uint64_t nowMs)
{
    // The tick alone proves nothing: it may have been waiting while a page came in and renewed the
    // deadline. With a limit of 50 ms and a renewal just now, IsOverdue says no and the transfer
    // goes on.
    if (!IsAttached() || !transfer_.IsOverdue(nowMs))
        return;
    // Ended before the report, since ReportError drops a code it showed last and would then leave
    // the transfer running.
    EndTransfer(false);
    ReportError(zkx::ToParameterError(zkx::kNoAnswer));
}

InternalScopeTransfer::PageResult InternalScopeAcquisition::OnPageArrived(uint64_t nowMs)
{
    // Pages belong to the acquisition whose transfer runs.
    if (!IsAttached() || !transfer_.IsRunning())
        return InternalScopeTransfer::PageResult::kRefused;
    // A run's page may have gone with an earlier notice.
    const std::optional<zk::ScopeDataPage> page = pageRun_ ? pageRun_->Take() : data_->GetDataPage();
    if (!page)
        return InternalScopeTransfer::PageResult::kRefused;
    const InternalScopeTransfer::PageResult result = transfer_.TakePage(*page, nowMs);
    view_.ShowGauge(transfer_.GetGaugeValue(), transfer_.GetGaugeRange());
    // Off "MP" the next page goes out at once, from the drive's thread when
    // it reads the run: a timer of 0 ms would only add a turn of the event
    // loop to every page.
    if (transfer_.GetState() == InternalScopeTransfer::State::kFinished)
        FinishRecording();
    else if (pageRun_)
        WatchNextPage(nowMs);
    else if (document_->Family().GetDeviceTypeRules(*document_).pacesInternalScope)
        view_.StartPageTimer(kMpPageDelayMs);
    else
        OnPageTimer(nowMs);
    return result;
}

void InternalScopeAcquisition::FinishRecording()
{
    // Called once the last page is in. A nonzero result ends the transfer as unfinished, and the
    // data set is not set to paused.
    const zkx::ParameterError built = transfer_.BuildSamples(
        StatusWord(2), baseTimeStamp_,
        [this](std::span<double> values, int64_t stamp) { return data_->AddSampleAt(values, stamp); });
    if (built != 0) {
        EndTransfer(false);
        ReportError(zkx::ToParameterError(built));
        return;
    }
    // The pause rounds the duration up to whole seconds; the recorded one
    // follows it so that it stands.
    document_->Scopes().SetInternalScopeState(zkx::ScopeData::eScopePaused);
    data_->SetDuration(transfer_.GetDuration());
    data_->SetSampleInterval(transfer_.GetSampleInterval());
    // Comes last, because it tells the view that the recording has arrived, and by then state,
    // duration and interval must be in place.
    EndTransfer(true);
}

// Needs an attached data set. The flag decides what the buttons show and whether the view hears of
// a recording; the cleanup is the same either way.
void InternalScopeAcquisition::EndTransfer(bool finished)
{
    transfer_.Abort();
    EndPageRun();
    buttons_.OnTransferEnded(data_->GetTrigger(), finished);
    if (finished)
        view_.RecordingArrived();
    view_.StartStateTimer(kStateTimerMs);
    ShowControls();
}

// Takes the result of every drive call, 0 meaning success. A code equal to the last one shown is
// dropped, so a poll failing the same way on each tick gives one message. A dropped code also
// skips the stop command and the end of the transfer below.
void InternalScopeAcquisition::ReportError(zkx::ParameterError code)
{
    if (code == 0 || !IsAttached() || code == lastError_ || reportShowing)
        return;
    reportShowing = true;
    view_.ShowError(code);
    reportShowing = false;
    // Showing the message can let other events run, and one of them may have called Detach, so the
    // pointers are checked again before use.
    if (!IsAttached())
        return;
    document_->Drive().DeviceScopeCommand(zkx::DriveOperations::ScopeCommand::kStop, {});
    if (transfer_.IsRunning())
        EndTransfer(false);
    lastError_ = code;
}

} // namespace scope
