/*
 * Carries out one transfer job on a drive as a chain of asynchronous requests: OnIdle starts it,
 * Continue sends the entry at index_, and the reply either moves index_ on, repeats the entry or
 * ends the job. With a thread of its own the transfer first connects, and at the end disconnects
 * and waits for the thread to stop; on a borrowed thread it does neither. stage_ decides which
 * replies and notices still count, so late ones fall through without effect. result_ keeps the
 * outcome until EndAccess has released everything and hands it to the view.
 */
#include "model/transfer/parameter_transfer.h"

#include "model/document_ids.h"
#include "model/inverter_com_thread.h"
#include "model/inverter_document_core.h"
#include "model/inverter_parameter_object_vector.h"
#include "model/link_result.h"
#include "model/native_id_list.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_error_text.h"
#include "model/transfer/transfer_texts.h"
#include "zk/format/wide_printf.h"
#include "zk/message/message_box_texts.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"

namespace zkx {

namespace {

namespace names = zkx::ParameterAttributeNames;

// Doubles as the default when the vector has no check mode entry, so a vector without one is
// written without comparing device types.
constexpr int32_t kNoDeviceCheck = -1;
// A reply for another id than the current entry counts as this result.
constexpr int32_t kOtherIdOnRead = 8;
// On a read this result and the next one pass an entry by only if the document does not hold the
// parameter; otherwise they count as failures. For language texts this one is passed by in any
// case.
constexpr int32_t kUnknownParameter = 1;
constexpr int32_t kUnknownParameterToo = 30;
constexpr int32_t kNameNotApplicable = 40;
// The MMI gauge fills at record 250.
constexpr double kMmiPercentPerRecord = 0.4;

// Decides between a log entry and a box. With nobody there to answer, a modal box would hold up
// the run.
bool IsUnattended()
{
    const zk::AppServices& services = zk::CurrentAppServices();
    return services.IsBatchMode() || services.IsQuiet();
}

TransferVariant VariantOfDocument(const InverterDocumentCore& document)
{
    if (document.Family().IsDravikFamily())
        return TransferVariant::kDravik;
    if (document.Family().IsSolvaneVariant2())
        return TransferVariant::kSolvaneStandard;
    return document.Family().IsSolvaneVariant3() ? TransferVariant::kSolvaneE : TransferVariant::kUnknown;
}

// The cast yields null both for a null vector and for one of another class, so either ends as
// kUnknown.
TransferVariant VariantOfVector(const ParameterObjectVector* vector)
{
    const auto* family = dynamic_cast<const InverterParameterObjectVector*>(vector);
    if (!family)
        return TransferVariant::kUnknown;
    if (family->Kind().IsZivVector())
        return TransferVariant::kDravik;
    if (family->Kind().IsSolvaneStandardVector())
        return TransferVariant::kSolvaneStandard;
    return family->Kind().IsSolvaneEVector() ? TransferVariant::kSolvaneE : TransferVariant::kUnknown;
}

// A value no case of the transfer handles: the program's default-case error.
std::wstring UnexpectedCaseText(int line)
{
    return texts::application::SwDefaultCase.Format3(L"0", L"parameter_transfer.cpp", std::to_wstring(line));
}

} // namespace

// A null timers pointer selects the event loop timers. The family keeps a pointer to this object
// until the destructor clears it, so the family must outlive the transfer.
ParameterTransfer::ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job,
                                     std::unique_ptr<TransferTimers> timers)
    : view_(view)
    , family_(family)
    , job_(std::move(job))
    , timers_(timers ? std::move(timers) : MakeEventLoopTransferTimers())
{
    family_.SetReplies(this);
}

// The thread is not created here but in Start, so an unusable port shows up as a cancelled
// transfer and not as a failed construction.
ParameterTransfer::ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job,
                                     const std::wstring& portString, std::unique_ptr<TransferTimers> timers)
    : ParameterTransfer(view, family, std::move(job), std::move(timers))
{
    port_.Assign(portString);
    ownsThread_ = true;
}

// The borrowed thread stays the caller's and is neither stopped nor disconnected here. It must
// outlive this object, because the destructor still uses it to give back the reply target.
ParameterTransfer::ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job,
                                     InverterComThread* borrowed, std::unique_ptr<TransferTimers> timers)
    : ParameterTransfer(view, family, std::move(job), std::move(timers))
{
    thread_ = borrowed;
    // Without a thread a connect on the empty port is tried, which fails.
    ownsThread_ = thread_ == nullptr;
    if (thread_)
        thread_->ExchangeDefaultReplyTarget(family_.GetReplyToken());
}

// The timers go first because their callbacks capture this. The read run is stopped while thread_
// is still valid, since ReleaseOwnThread may clear it, and the family lets go of this object last.
ParameterTransfer::~ParameterTransfer()
{
    timers_->Stop(TransferTimerId::kClose);
    timers_->Stop(TransferTimerId::kAbort);
    timers_->Stop(TransferTimerId::kProgress);
    StopLinkReads();
    LeaveReplyTarget();
    ReleaseOwnThread(kFinalStopTries);
    // A thread that did not stop is let go: its worker keeps it until it ends.
    ownThread_.reset();
    family_.SetReplies(nullptr);
    family_.SetDocumentHandler(nullptr);
}

// The document is optional. Without it the written variant comes from the job's vector, and a read
// treats every parameter as unknown to the document.
void ParameterTransfer::SetDocument(InverterDocumentCore* document, wxEvtHandler* handler)
{
    document_ = document;
    family_.SetDocumentHandler(handler);
}

// Runs on every idle event but acts only on the first, because Start leaves kWaiting at once and
// nothing sets it again.
void ParameterTransfer::OnIdle()
{
    if (stage_ == Stage::kWaiting)
        Start();
}

// Ends in one of three ways: finished at once, transferring on the borrowed thread, or waiting in
// kConnecting for OnConnectInfo.
void ParameterTransfer::Start()
{
    stage_ = Stage::kTransferring;
    // Applies to all kinds of job: even a single command or an MMI read, which do not use the ids
    // themselves, needs at least one entry here or it ends as done without a request.
    if (job_.ids.empty()) {
        SetProgress(100);
        Finish(zk::message_id::kOk);
        return;
    }
    index_ = 0;
    // These jobs are one long request without replies in between, so the gauge is fed from the
    // connection's own progress by a timer.
    if (job_.kind == TransferJobKind::kParameterList || job_.kind == TransferJobKind::kResetParameterSet)
        PollProgress();
    if (!ownsThread_) {
        // Set again although the constructor did so, since another user of the thread may have
        // taken the target before the first idle event.
        thread_->ExchangeDefaultReplyTarget(family_.GetReplyToken());
        BeginAccess();
        return;
    }
    portString_ = port_.ToString();
    if (portString_.empty()) {
        // Lent no thread and given no port: a connect on no port could only
        // fail with a code that names nothing. The document's link is out
        // (lent to another dialog, or lost) or gone.
        family_.ReportConnectError(document_ ? document_->Connection().GetDevicePort().ToString() : std::wstring(),
                                   view_.GetWindow(), kNotOnline);
        Finish(zk::message_id::kCancel);
        return;
    }
    ownThread_ = family_.CreateThread(portString_);
    if (ownThread_) {
        thread_ = ownThread_.get();
        SetStatus(texts::access_parameters_dlg::Connect.GetText());
        SetProgress(0);
        // The target has to be in place before the thread runs, or its first notices would go
        // elsewhere. If the start fails, both pointers are cleared so that Finish does not try to
        // disconnect.
        thread_->ExchangeDefaultReplyTarget(family_.GetReplyToken());
        if (ownThread_->Start() != wxTHREAD_NO_ERROR) {
            thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
            ownThread_.reset();
            thread_ = nullptr;
        }
    }
    if (!ownThread_) {
        zk::ReportError(view_.GetWindow(), texts::access_parameters_dlg::NoThreadMsg.GetText());
        Finish(zk::message_id::kCancel);
        return;
    }
    // Set before the request goes out, because OnConnectInfo drops the connect notice in any other
    // stage and the transfer would then wait for good.
    stage_ = Stage::kConnecting;
    if (!family_.SendConnect(*thread_, portString_))
        Finish(zk::message_id::kCancel);
}

// A state of 0 means connected. In kConnecting it leads on to the first request; while
// transferring it can only be the link coming back, which calls for a look at who is answering.
void ParameterTransfer::OnConnectInfo(int32_t state)
{
    // Notices of a running link (lost, up again) arrive the same way.
    if (stage_ == Stage::kTransferring && state == 0)
        CheckSameDrive();
    if (stage_ != Stage::kConnecting)
        return;
    stage_ = Stage::kTransferring;
    if (abortRequested_) {
        Finish(zk::message_id::kCancel);
    } else if (state != 0) {
        family_.ReportConnectError(portString_, view_.GetWindow(), state);
        Finish(zk::message_id::kCancel);
    } else if (!CheckDevice()) {
        Finish(zk::message_id::kCancel);
    } else {
        BeginAccess();
    }
}

// Compares the connected drive's variant with that of the data to be written. Reached only after a
// connect of our own; jobs other than writes and Dravik data pass without asking the drive.
bool ParameterTransfer::CheckDevice()
{
    if (job_.kind != TransferJobKind::kWrite)
        return true;
    const TransferVariant wanted = WrittenVariant();
    if (wanted == TransferVariant::kDravik)
        return true;
    std::wstring error;
    // Stays -1 in the message unless the family fills it in.
    int32_t driveId = -1;
    if (wanted == TransferVariant::kUnknown)
        error = UnexpectedCaseText(__LINE__);
    else if (family_.GetDriveVariant(*thread_, driveId) != wanted)
        error = texts::application::E414.Format1(zk::FormatWide(L"%d", driveId));
    if (error.empty())
        return true;
    if (IsUnattended())
        zk::CurrentAppServices().LogError(error);
    else
        zk::ShowMessageBox(view_.GetWindow(), error, nullptr, zk::message_style::kError);
    return false;
}

// The document decides if there is one; the vector's class is only the fallback.
TransferVariant ParameterTransfer::WrittenVariant() const
{
    return document_ ? VariantOfDocument(*document_) : VariantOfVector(job_.vector);
}

void ParameterTransfer::BeginAccess()
{
    stage_ = Stage::kTransferring;
    SetStatus(ActivityText());
    // A borrowed thread serves the document's port.
    const std::wstring portName =
        ownsThread_ ? port_.GetName() : document_ ? document_->Connection().GetDevicePort().GetName() : std::wstring();
    // Kept as the reference for CheckSameDrive, so it has to be taken before the first request of
    // the job.
    identification_ = thread_->GetIdentificationText();
    view_.LogLine(texts::access_parameters_dlg::Connected.Format2(portName, identification_));
    Continue();
}

// Compares the identification text with the one stored by BeginAccess. Carrying on after a swap
// would mix the values of two drives in one job, so a difference cancels it.
void ParameterTransfer::CheckSameDrive()
{
    // The link came back: the thread reports it before any answer that
    // came over it, so no value of another drive has been taken yet.
    const std::wstring identification = thread_->GetIdentificationText();
    if (identification == identification_)
        return;
    const std::wstring text = texts::parameter_transfer::OtherDrive.Format2(identification_, identification);
    if (IsUnattended())
        zk::CurrentAppServices().LogError(text);
    else
        view_.LogLine(text);
    Finish(zk::message_id::kCancel);
}

// The step between two entries, and the place where an abort takes effect: the flag is looked at
// before a new request goes out, never in the middle of one.
void ParameterTransfer::Continue()
{
    if (abortRequested_) {
        Finish(zk::message_id::kCancel);
        return;
    }
    SendAndFinishWhenDone();
}

// Sends the entry at index_ and then returns; the reply brings control back through TakeReply. An
// unsendable entry gets no reply, so the loop has to move past it here or the transfer would
// stall.
void ParameterTransfer::SendAndFinishWhenDone()
{
    SendStep step = SendNext();
    while (step == SendStep::kUnsendable) {
        PassOverUnsendable();
        step = SendNext();
    }
    switch (step) {
    case SendStep::kSent:
        break;
    // With three entries of which the second was unsendable, the other two are written and the job
    // still ends as kCancel.
    case SendStep::kNothingToSend:
        // What was passed over was not written: the job did not succeed.
        Finish(entriesPassedOver_ ? zk::message_id::kCancel : zk::message_id::kOk);
        break;
    case SendStep::kUnsendable:
    case SendStep::kRefused:
        // Nothing more was sent: reporting the job done would hide it.
        Finish(zk::message_id::kCancel);
        break;
    }
}

// Reports the entry and moves index_ on. The increment is what lets the loop in
// SendAndFinishWhenDone end.
void ParameterTransfer::PassOverUnsendable()
{
    const NativeID entry = CurrentId();
    const std::wstring errorText = texts::parameter_transfer::NotSent.Format1(EntryText(entry));
    view_.OnEntrySkipped(entry, errorText);
    zk::CurrentAppServices().LogError(FailedText(errorText));
    entriesPassedOver_ = true;
    ++index_;
}

// Chooses the sender for the kind of job. kSent promises that a reply will follow; the other
// results mean that the caller must act itself.
SendStep ParameterTransfer::SendNext()
{
    switch (job_.kind) {
    case TransferJobKind::kReadList:
        return SendNextRead();
    case TransferJobKind::kMmiRead:
        return SendNextMmi();
    case TransferJobKind::kWrite:
        return SendNextWrite();
    case TransferJobKind::kLanguageTexts:
        return SendNextName();
    case TransferJobKind::kParameterList:
    case TransferJobKind::kResetParameterSet:
        return SendNextSingleCommand();
    }
    return SendStep::kNothingToSend;
}

// Works in two ways: one request for each entry, or a run in which the link goes on by itself.
// While such a run is going, nothing is sent and kSent just means that the next value is already
// on its way.
SendStep ParameterTransfer::SendNextRead()
{
    if (index_ >= job_.ids.size())
        return SendStep::kNothingToSend;
    UpdateProgress();
    if (linkReadsOn_)
        return SendStep::kSent;
    if (!family_.ReadsOn())
        return family_.RequestValue(thread_, job_.ids[index_]);
    // The run starts at index_, not at the beginning: if entry 2 of five is skipped, index_
    // becomes 3 and the new run covers entries 3 and 4.
    const SendStep step = family_.RequestValueRun(thread_, std::span(job_.ids).subspan(index_));
    runStarted_ = runStarted_ || step == SendStep::kSent;
    return step;
}

// The number of records is not known beforehand, so there is no end test here; the reply
// kInvalidPanelRecord ends the read. Record 100 shows 40 percent, and from record 250 on the gauge
// stays at 100.
SendStep ParameterTransfer::SendNextMmi()
{
    SetProgress(std::min(100, static_cast<int>(index_ * kMmiPercentPerRecord)));
    if (linkReadsOn_)
        return SendStep::kSent;
    if (!family_.ReadsOn())
        return family_.RequestMmiRecord(thread_, index_);
    const SendStep step = family_.RequestMmiRun(thread_, index_);
    runStarted_ = runStarted_ || step == SendStep::kSent;
    return step;
}

SendStep ParameterTransfer::SendNextWrite()
{
    if (!job_.vector)
        return SendStep::kNothingToSend;
    if (firstSend_) {
        // Cleared before the checks, because the first write after the pre-read comes through here
        // again and would otherwise ask for the pre-read once more.
        firstSend_ = false;
        if (!CheckDeviceType())
            return SendStep::kRefused;
        if (!family_.IsFamilyVector(*job_.vector)) {
            zk::CurrentAppServices().LogError(texts::parameter_transfer::OtherFamily.GetText());
            return SendStep::kRefused;
        }
        // A Solvane drive first tells which of the parameters it takes.
        if (family_.HasParameterSetVariants() && WrittenVariant() != TransferVariant::kDravik)
            return RequestPreRead();
    }
    // Run on each send, also on a repeat, where it stays put because the current entry is already
    // a writable one.
    if (!AdvanceToWritable())
        return SendStep::kNothingToSend;
    return family_.SendWrite(thread_, *job_.vector, job_.ids[index_], job_.accessLevel, job_.writeMode);
}

// Writes the label text from the vector. An entry without a label is unsendable, so it is reported
// and passed over, and the job ends as kCancel.
SendStep ParameterTransfer::SendNextName()
{
    if (!job_.vector || !AdvanceToWritable())
        return SendStep::kNothingToSend;
    const NativeID id = job_.ids[index_];
    const std::wstring text = job_.vector->GetString(id, zkx::kLabelKey, L"");
    if (text.empty())
        return SendStep::kUnsendable;
    return family_.SendName(thread_, id, text);
}

// Sends one command for the whole job. index_ stays at 0 for these kinds, because their replies
// finish the job directly and do not go through TakeReply.
SendStep ParameterTransfer::SendNextSingleCommand()
{
    if (index_ >= job_.ids.size())
        return SendStep::kNothingToSend;
    if (job_.kind == TransferJobKind::kParameterList) {
        view_.PulseGauge();
        return family_.RequestParameterList(thread_);
    }
    UpdateProgress();
    return family_.RequestRestoreDefaults(thread_);
}

// Asks for a set of values that depends on the variant. preReading_ is set only if the request
// went out; it sends the value replies to TakePreReadValue until the marker arrives.
SendStep ParameterTransfer::RequestPreRead()
{
    const std::vector<NativeID> ids = PreReadIds(WrittenVariant());
    if (ids.empty()) {
        const std::wstring error = UnexpectedCaseText(__LINE__);
        if (IsUnattended())
            zk::CurrentAppServices().LogError(error);
        else
            zk::ShowMessageBox(nullptr, error, nullptr, zk::message_style::kError);
        return SendStep::kRefused;
    }
    const SendStep step = family_.RequestValues(thread_, ids);
    preReading_ = step == SendStep::kSent;
    return step;
}

// Collects the first words in the order of arrival until the marker id comes in, whose own value
// is not kept. The evaluation then decides which of the job's entries remain, and only after that
// does the first write go out.
void ParameterTransfer::TakePreReadValue(NativeID id, int32_t result, int32_t firstWord)
{
    if (result != 0) {
        // A single failed value ends the job without a retry, as the evaluation needs the complete
        // set.
        preReading_ = false;
        const std::wstring errorText = GetParameterErrorText(
            ToParameterError(result), FormatParameterName(id));
        view_.OnEntryFailed(id, errorText);
        FailOnce(FailedText(errorText));
        return;
    }
    if (id != kPreReadMarkerId) {
        preReadValues_.push_back(firstWord);
        if (abortRequested_)
            Finish(zk::message_id::kCancel);
        return;
    }
    preReading_ = false;
    const PreReadOutcome outcome =
        EvaluatePreRead(WrittenVariant(), preReadValues_, zk::CurrentAppServices().GetAccessLevel(), job_.ids);
    if (!outcome.accepted) {
        zk::CurrentAppServices().LogError(texts::parameter_transfer::PreReadShort.GetText());
        Finish(zk::message_id::kCancel);
        return;
    }
    if (outcome.removed > 0)
        view_.LogLine(texts::parameter_transfer::PreReadRemoved.Format1(std::to_wstring(outcome.removed)));
    // A pending Abort ends the transfer at the first write's reply.
    SendAndFinishWhenDone();
}

// For errors that end the job at once. The answer to the box is not used: whatever is chosen, the
// transfer finishes as kCancel.
void ParameterTransfer::FailOnce(const std::wstring& text)
{
    if (IsUnattended()) {
        zk::CurrentAppServices().LogError(text);
    } else {
        view_.AskRetry(text);
        // The box may stay open for long, and the abort deadline can end the transfer meanwhile.
        if (stage_ != Stage::kTransferring)
            return;
    }
    Finish(zk::message_id::kCancel);
}

// Keeps itself going by restarting the one-shot timer until the transfer has ended or the timer is
// stopped. During the connect it only waits, as there is no progress to show yet.
void ParameterTransfer::PollProgress()
{
    if (stage_ == Stage::kEnded)
        return;
    if (thread_ && stage_ == Stage::kTransferring)
        SetProgress(thread_->GetConnection().GetProgress());
    timers_->StartOnce(TransferTimerId::kProgress, kProgressPollMs, [this] { PollProgress(); });
}

// Moves index_ to the next entry the family can write, which may be the current one, and returns
// false once the list is used up. Entries stepped over here are neither reported nor counted as
// missed.
bool ParameterTransfer::AdvanceToWritable()
{
    while (index_ < job_.ids.size() && !family_.IsWritableEntry(job_.ids[index_]))
        ++index_;
    UpdateProgress();
    return index_ < job_.ids.size();
}

// Compares the device type stored in the vector with that of the drive. Modes 0 and 1 let the user
// decide, mode 2 refuses, and other modes pass. If either text is missing there is nothing to
// compare and the write goes on.
bool ParameterTransfer::CheckDeviceType()
{
    const ParameterObjectVector& vector = *job_.vector;
    const int32_t mode = vector.GetLong(kDeviceCheckModeId, zkx::kValueKey, kNoDeviceCheck);
    if (mode == kNoDeviceCheck || !family_.IsFamilyVector(vector))
        return true;
    const std::wstring deviceType = family_.GetDeviceTypeText(thread_);
    // Kept apart from fileType so that the messages show the text as it is in the file, while a
    // stored MC/PC is compared as M.
    const std::wstring stored = vector.GetString(kDeviceTypeTextId, zkx::kValueKey, L"");
    // Files of the first drives name the plain model this way.
    const std::wstring fileType = stored == L"MC/PC" ? L"M" : stored;
    if (!vector.Contains(kDeviceTypeTextId) || deviceType.empty() || fileType == deviceType)
        return true;
    if (mode == 0 || mode == 1) {
        const std::wstring question = texts::application::E701.Format2(stored, deviceType);
        // Without a user the question counts as answered with no.
        if (IsUnattended()) {
            zk::CurrentAppServices().LogError(question);
            return false;
        }
        return view_.AskYesNo(question, texts::application::TitleWriteParameterQuestion.GetText());
    }
    if (mode == 2) {
        const std::wstring error = texts::application::E700.Format2(stored, deviceType);
        if (IsUnattended())
            zk::CurrentAppServices().LogError(error);
        else
            zk::ShowMessageBox(view_.GetWindow(), error, nullptr, zk::message_style::kError);
        return false;
    }
    return true;
}

// Turns a read reply into a verdict. Returns true only if the value was taken as the result of the
// current entry; pre-read values, skipped entries and failures give false.
bool ParameterTransfer::OnValueReply(NativeID id, int32_t result, int32_t firstWord)
{
    if (stage_ != Stage::kTransferring)
        return false;
    if (preReading_) {
        TakePreReadValue(id, result, firstWord);
        return false;
    }
    // The link's run went on exactly when it read the current entry and
    // the drive answered 0.
    linkReadsOn_ = runStarted_ && result == 0 && id == CurrentId();
    if (job_.kind == TransferJobKind::kMmiRead) {
        // Records answer under their own ids: the index tells where the read is.
        if (result == 0)
            return TakeReply(Verdict::kSuccess, id, result);
        if (result == kProtectedPanelRecord)
            return TakeReply(Verdict::kSkip, id, result);
        if (result == kInvalidPanelRecord)
            return TakeReply(Verdict::kFinishDone, id, result);
        return TakeReply(Verdict::kFailure, id, result);
    }
    if (job_.kind != TransferJobKind::kReadList)
        return false;
    // Tested before the result, since even a good value under another id must not be booked for
    // the current entry. It counts as a failure, so the entry is requested again.
    if (!IsCurrentId(id))
        return TakeReply(Verdict::kFailure, id, kOtherIdOnRead);
    if (result == 0)
        return TakeReply(Verdict::kSuccess, id, result);
    if (family_.IsNotApplicableResult(result))
        return TakeReply(Verdict::kSkip, id, result);
    // A parameter the document holds is expected on the drive, so its absence is an error there;
    // one the document does not know is passed by quietly.
    const bool known = document_ && document_->Values().HasParameter(id);
    if (!known && (result == kUnknownParameter || result == kUnknownParameterToo))
        return TakeReply(Verdict::kSkip, id, result);
    return TakeReply(Verdict::kFailure, id, result);
}

// The same for writes and language texts. A skipped entry does not spoil the outcome: the job can
// still end as kOk.
bool ParameterTransfer::OnWriteReply(NativeID id, int32_t result)
{
    if (stage_ != Stage::kTransferring)
        return false;
    if (job_.kind != TransferJobKind::kWrite && job_.kind != TransferJobKind::kLanguageTexts)
        return false;
    if (!IsCurrentId(id))
        return TakeReply(Verdict::kFailure, id, kOtherRecordIndex);
    if (result == 0)
        return TakeReply(Verdict::kSuccess, id, result);
    // A reserved panel record (the device name, the panel code) holds no
    // label: the language texts pass it by as the MMI read does.
    const bool skipped = job_.kind == TransferJobKind::kWrite
                             ? family_.IsNotApplicableResult(result)
                             : result == kUnknownParameter || result == kNameNotApplicable ||
                                   result == kInvalidPanelRecord || result == kProtectedPanelRecord;
    return TakeReply(skipped ? Verdict::kSkip : Verdict::kFailure, id, result);
}

// The timer is stopped before the result is looked at, so that a late poll cannot move the gauge
// back from 100 or run on behind an open box.
bool ParameterTransfer::OnListReply(int32_t result)
{
    if (stage_ != Stage::kTransferring || job_.kind != TransferJobKind::kParameterList)
        return false;
    timers_->Stop(TransferTimerId::kProgress);
    if (result == 0) {
        failures_ = 0;
        SetProgress(100);
        Finish(abortRequested_ ? zk::message_id::kCancel : zk::message_id::kOk);
        return true;
    }
    FailOnce(texts::read_parameter_list_dlg::ErrorMsg.Format1(
        GetParameterErrorText(ToParameterError(result), L"")));
    return false;
}

void ParameterTransfer::OnRestoreReply(int32_t result)
{
    if (stage_ != Stage::kTransferring || job_.kind != TransferJobKind::kResetParameterSet)
        return;
    timers_->Stop(TransferTimerId::kProgress);
    if (result == 0) {
        SetProgress(100);
        Finish(abortRequested_ ? zk::message_id::kCancel : zk::message_id::kOk);
        return;
    }
    FailOnce(texts::reset_parameter_set_dlg::ErrorMsg.Format1(
        GetParameterErrorText(ToParameterError(result), L"")));
}

// Moves the job on by one reply. Success and skip advance index_, while a failure leaves it, so
// that Continue sends the same entry again, up to kSilentRetries times in a row without telling
// anyone. Continue may already have ended the transfer by the time this returns, so callers must
// not count on its state.
bool ParameterTransfer::TakeReply(Verdict verdict, NativeID id, int32_t result)
{
    switch (verdict) {
    case Verdict::kSuccess:
        failures_ = 0;
        AddUniqueId(doneIds_, id);
        view_.OnEntryDone(id);
        // Has to come before Continue, which sends whatever index_ points to.
        ++index_;
        Continue();
        return true;
    case Verdict::kSkip:
        failures_ = 0;
        ++index_;
        Continue();
        return false;
    case Verdict::kFinishDone:
        Finish(zk::message_id::kOk);
        return false;
    case Verdict::kFailure:
        break;
    }
    // Retry and Ignore keep the count, so the next failure asks at once.
    if (++failures_ <= kSilentRetries) {
        Continue();
        return false;
    }
    // Names the entry that was asked for, not the id of the reply: after an answer for another id
    // the two differ.
    const NativeID entry = CurrentId();
    const std::wstring errorText =
        GetParameterErrorText(ToParameterError(result),
                                                    FormatParameterName(entry));
    const std::wstring text = FailedText(errorText);
    view_.OnEntryFailed(entry, errorText);
    // A drive that answers, however badly, lets the read go on; a link that
    // is gone ends it as before.
    if (job_.passOverFailures && family_.IsLinkOpen(*thread_)) {
        zk::CurrentAppServices().LogError(text);
        AddUniqueId(missedIds_, entry);
        // The next entry gets its full number of silent retries again, unlike after Ignore.
        failures_ = 0;
        ++index_;
        Continue();
        return false;
    }
    if (IsUnattended()) {
        zk::CurrentAppServices().LogError(text);
        Finish(zk::message_id::kCancel);
        return false;
    }
    const RetryAnswer answer = view_.AskRetry(text);
    // The abort deadline may have ended everything while the box was open.
    if (stage_ != Stage::kTransferring)
        return false;
    switch (answer) {
    case RetryAnswer::kAbort:
        Finish(zk::message_id::kCancel);
        return false;
    case RetryAnswer::kIgnore:
        view_.LogLine(texts::parameter_transfer::Ignored.Format1(EntryText(entry)));
        ++index_;
        break;
    case RetryAnswer::kRetry:
        break;
    }
    Continue();
    return false;
}

// The first call settles the result; later ones return at the stage test. Without a thread of our
// own the transfer ends right here, otherwise the link is taken down first and EndAccess follows
// from the close timer.
void ParameterTransfer::Finish(zk::message_id::StandardId result)
{
    if (stage_ == Stage::kDisconnecting || stage_ == Stage::kClosing || stage_ == Stage::kEnded)
        return;
    result_ = result;
    StopLinkReads();
    if (!ownsThread_ || !ownThread_) {
        EndAccess();
        return;
    }
    stage_ = Stage::kDisconnecting;
    SetStatus(texts::access_parameters_dlg::Disconnect.GetText());
    // If no disconnect goes out, no notice of it can be waited for, so the close starts directly.
    if (!family_.IsLinkOpen(*thread_) || !family_.SendDisconnect(*thread_))
        ScheduleClose();
}

void ParameterTransfer::OnDisconnectInfo()
{
    if (stage_ == Stage::kDisconnecting)
        ScheduleClose();
}

// Gives up the reply target before the stop, so that nothing still queued in the thread is
// delivered to a closing transfer.
void ParameterTransfer::ScheduleClose()
{
    stage_ = Stage::kClosing;
    LeaveReplyTarget();
    if (thread_)
        thread_->RequestStop();
    CloseOnceStopped(0);
}

// A thread that has already ended needs no more of the close delay.
void ParameterTransfer::CloseOnceStopped(std::uint32_t waitedMs)
{
    // Looks again every kCloseStepMs and ends at the first step that finds the thread stopped, or
    // at the latest once the steps add up to kCloseDelayMs. The waited time travels in the
    // callback, so no field has to be reset.
    timers_->StartOnce(TransferTimerId::kClose, kCloseStepMs, [this, waitedMs] {
        const std::uint32_t waited = waitedMs + kCloseStepMs;
        if (!thread_ || !thread_->IsRunning() || waited >= kCloseDelayMs)
            EndAccess();
        else
            CloseOnceStopped(waited);
    });
}

// Only sets a flag; Continue and the reply handlers act on it. If no reply comes by the deadline,
// the timer ends the transfer without a disconnect and reports kAbort, replacing any result set
// before.
void ParameterTransfer::Abort()
{
    if (stage_ == Stage::kEnded || abortRequested_)
        return;
    SetStatus(texts::access_parameters_dlg::Aborting.GetText());
    abortRequested_ = true;
    // The running request is not cancelled: its reply ends the transfer.
    timers_->StartOnce(TransferTimerId::kAbort, kAbortDeadlineMs, [this] {
        if (stage_ == Stage::kEnded)
            return;
        result_ = zk::message_id::kAbort;
        EndAccess();
    });
}

// The single way out to the view. The stage is set first so that a second call does nothing, and
// EndTransfer comes last, when timers, reply target and thread have been dealt with.
void ParameterTransfer::EndAccess()
{
    if (stage_ == Stage::kEnded)
        return;
    stage_ = Stage::kEnded;
    timers_->Stop(TransferTimerId::kClose);
    timers_->Stop(TransferTimerId::kAbort);
    timers_->Stop(TransferTimerId::kProgress);
    StopLinkReads();
    LeaveReplyTarget();
    ReleaseOwnThread(kStopTries);
    view_.EndTransfer(static_cast<int>(result_));
}

// Waits a limited time only. If the thread does not stop, both pointers are kept and the
// destructor tries again with kFinalStopTries.
void ParameterTransfer::ReleaseOwnThread(uint32_t tries)
{
    if (!ownThread_)
        return;
    ownThread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
    ownThread_->RequestStop();
    if (ownThread_->WaitUntilStopped(tries, kStopWaitMs)) {
        ownThread_.reset();
        thread_ = nullptr;
    }
}

// Can be called repeatedly, as the flag is cleared after the first time. It needs thread_, so it
// has to run before the thread is released.
void ParameterTransfer::StopLinkReads()
{
    if (runStarted_ && thread_)
        family_.StopReadRun(thread_);
    runStarted_ = false;
    linkReadsOn_ = false;
}

// Clears the target only if it is still ours; on a borrowed thread someone else may have set their
// own meanwhile, and that one must stay.
void ParameterTransfer::LeaveReplyTarget()
{
    if (thread_ && thread_->GetDefaultReplyTarget() == family_.GetReplyToken())
        thread_->ExchangeDefaultReplyTarget(kNoReplyTarget);
}

void ParameterTransfer::SetStatus(const std::wstring& text)
{
    view_.SetStatusText(text);
}

// The view hears of changes only, so callers may report the same value for every entry.
void ParameterTransfer::SetProgress(int percent)
{
    if (percent == gaugeValue_)
        return;
    gaugeValue_ = percent;
    view_.SetProgress(percent);
}

// Shows the share of entries already dealt with, rounded down: with index_ at 1 of 3 entries the
// gauge stands at 33.
void ParameterTransfer::UpdateProgress()
{
    const size_t count = job_.ids.size();
    SetProgress(count == 0 ? 100 : static_cast<int>(static_cast<double>(index_) * 100.0 / static_cast<double>(count)));
}

bool ParameterTransfer::IsCurrentId(NativeID id) const
{
    return index_ < job_.ids.size() && job_.ids[index_] == id;
}

// An MMI read derives the id from the record index and does not look at the list. Past the end of
// the list the id is 0.
NativeID ParameterTransfer::CurrentId() const
{
    if (job_.kind == TransferJobKind::kMmiRead)
        return family_.MmiRecordId(index_ & 0xFFFF);
    return index_ < job_.ids.size() ? job_.ids[index_] : 0;
}

std::wstring ParameterTransfer::FormatParameterName(NativeID id) const
{
    // The low 16 bits are read as a signed number, so 0x0012 gives 18 and 0xFFFF gives -1.
    const auto index = static_cast<int16_t>(id & 0xFFFF);
    switch (NativeIdGroup(id)) {
    case kParameterGroup: {
        const ParameterObjectVector* vector = job_.vector;
        if (job_.kind == TransferJobKind::kReadList && document_)
            vector = document_->GetParameters();
        const std::wstring number = zk::FormatWide(L"%d", index);
        const std::wstring dravikId = vector ? vector->GetString(id, names::kDravikId, number) : number;
        const std::wstring label = vector ? vector->GetString(id, zkx::kLabelKey, L"???") : L"???";
        return texts::application::Parameter.Format2(dravikId, label);
    }
    case 14:
        return texts::application::MMIData.Format1(zk::FormatWide(L"%d", index));
    default:
        return zk::FormatWide(L"#%08lX", static_cast<unsigned long>(id));
    }
}

// Adds the id to the name for messages about one entry. A name ending in a colon loses it first,
// so "Name:" with id 0x12 becomes "Name [#00000012]".
std::wstring ParameterTransfer::EntryText(NativeID id) const
{
    std::wstring name = FormatParameterName(id);
    if (!name.empty() && name.back() == L':')
        name.pop_back();
    // Names of other groups are the id already.
    if (!name.empty() && name.front() == L'#')
        return name;
    return name + zk::FormatWide(L" [#%08lX]", static_cast<unsigned long>(id));
}

// Wraps the error in the sentence for the kind of job; a kind without a case gets the bare error
// text.
std::wstring ParameterTransfer::FailedText(const std::wstring& errorText) const
{
    switch (job_.kind) {
    case TransferJobKind::kReadList:
        return texts::read_parameters_dlg::ErrorMsg.Format1(errorText);
    case TransferJobKind::kMmiRead:
        return texts::read_mmi_data_dlg::ErrorMsg.Format1(errorText);
    case TransferJobKind::kWrite:
        return texts::write_parameters_dlg::ErrorMsg.Format1(errorText);
    case TransferJobKind::kLanguageTexts:
        return texts::write_language_text_dlg::ErrorMsg.Format1(errorText);
    case TransferJobKind::kParameterList:
        return texts::read_parameter_list_dlg::ErrorMsg.Format1(errorText);
    case TransferJobKind::kResetParameterSet:
        return texts::reset_parameter_set_dlg::ErrorMsg.Format1(errorText);
    }
    return errorText;
}

// The status line shown from BeginAccess on, while the requests run.
std::wstring ParameterTransfer::ActivityText() const
{
    switch (job_.kind) {
    case TransferJobKind::kReadList:
        return texts::read_parameters_dlg::Reading.GetText();
    case TransferJobKind::kMmiRead:
        return texts::read_mmi_data_dlg::Reading.GetText();
    case TransferJobKind::kWrite:
        return texts::write_parameters_dlg::Writing.GetText();
    case TransferJobKind::kLanguageTexts:
        return texts::write_language_text_dlg::Writing.GetText();
    case TransferJobKind::kParameterList:
        return texts::read_parameter_list_dlg::Reading.GetText();
    case TransferJobKind::kResetParameterSet:
        return texts::reset_parameter_set_dlg::Reset.GetText();
    }
    return {};
}

} // namespace zkx
