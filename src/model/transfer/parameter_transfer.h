#pragma once

// The conversation of one bulk exchange with a drive: reading a list of
// values or the panel records, writing a parameter set or its label texts.
// It gets a thread (borrowed from a document, or made for a port string and
// connected), sends one request at a time through the family's adapter
// (the reads of a family whose link reads on by itself go as one run, so no
// round trip through this thread holds up the line), judges each reply
// (three silent retries, then the question or, in a run nobody watches, the
// logged error), and ends with one result. It never waits: every step is
// driven by a call of its window (the first idle call, Abort), a reply or a
// timer. GUI thread only.
//
// It owns exactly the thread it made: that one is disconnected, stopped and
// released at the end; a borrowed thread is never stopped, and the transfer
// stops being its default reply target when it ends or goes.

#include "model/device_port.h"
#include "model/native_id.h"
#include "model/transfer/transfer_family.h"
#include "model/transfer/transfer_job.h"
#include "model/transfer/transfer_timers.h"
#include "model/transfer/transfer_view.h"
#include "zk/message/message_style.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zkx {

class InverterDocumentCore;

class ParameterTransfer final : private TransferReplies {
public:
    // The view and the family must outlive the transfer.
    // Makes its own thread on the port string when it starts. Timers null:
    // the event loop's.
    ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job, const std::wstring& portString,
                      std::unique_ptr<TransferTimers> timers = nullptr);
    // Works on the borrowed thread, which may be null (then nothing can be
    // sent: the transfer reports the document's drive not online and ends
    // cancelled at its start). Takes its replies from now on.
    ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job, InverterComThread* borrowed,
                      std::unique_ptr<TransferTimers> timers = nullptr);
    ParameterTransfer(const ParameterTransfer&) = delete;
    ParameterTransfer& operator=(const ParameterTransfer&) = delete;
    // Leaves the thread's reply target; a thread of its own that still runs
    // is asked to stop and let go.
    ~ParameterTransfer() override;

    // The document the values belong to: successful replies are passed on
    // to its handler, and its parameters name the entries in error texts.
    void SetDocument(InverterDocumentCore* document, wxEvtHandler* handler);

    // The window's entry points.
    // The first call starts the transfer; later calls do nothing.
    void OnIdle();
    // The Abort button, or a request to close the window.
    void Abort();

    bool IsEnded() const { return stage_ == Stage::kEnded; }
    bool IsAbortRequested() const { return abortRequested_; }
    zk::message_id::StandardId GetResult() const { return result_; }
    // The entries whose request succeeded, each once, in order.
    const std::vector<NativeID>& GetDoneIds() const { return doneIds_; }
    const std::vector<NativeID>& GetIds() const { return job_.ids; }
    // The entries passed over after their retries, in order.
    const std::vector<NativeID>& GetMissedIds() const { return missedIds_; }

    // The longest a closing transfer waits for its stopped thread, looking
    // again every kCloseStepMs.
    static constexpr std::uint32_t kCloseDelayMs = 200;
    static constexpr std::uint32_t kCloseStepMs = 1;
    static constexpr std::uint32_t kAbortDeadlineMs = 5000; // number-check: no drive number
    static constexpr std::uint32_t kStopTries = 50;
    static constexpr std::uint32_t kFinalStopTries = 100;
    static constexpr std::uint32_t kStopWaitMs = 50;
    // Failures of one entry that are retried without asking.
    static constexpr std::uint32_t kSilentRetries = 3;
    // How often a list read or a reset looks at the library's progress.
    static constexpr std::uint32_t kProgressPollMs = 250;

private:
    enum class Stage { kWaiting, kConnecting, kTransferring, kDisconnecting, kClosing, kEnded };
    // What to do after a reply was judged.
    enum class Verdict { kSuccess, kSkip, kFailure, kFinishDone };

    ParameterTransfer(TransferView& view, TransferFamily& family, TransferJob job,
                      std::unique_ptr<TransferTimers> timers);

    void OnConnectInfo(std::int32_t state) override;
    void OnDisconnectInfo() override;
    bool OnValueReply(NativeID id, std::int32_t result, std::int32_t firstWord) override;
    bool OnWriteReply(NativeID id, std::int32_t result) override;
    bool OnListReply(std::int32_t result) override;
    void OnRestoreReply(std::int32_t result) override;

    void Start();
    void BeginAccess();
    bool CheckDevice();
    // A link that came back to another drive ends the transfer: nothing of
    // that drive goes into the document, nothing of the document to it.
    void CheckSameDrive();
    // Applies the verdict, then sends the next request or finishes.
    bool TakeReply(Verdict verdict, NativeID id, std::int32_t result);
    void Continue();
    // Sends the next request, or finishes when none is left.
    void SendAndFinishWhenDone();
    // Logs the current entry as not written and moves past it.
    void PassOverUnsendable();
    SendStep SendNext();
    SendStep SendNextRead();
    SendStep SendNextMmi();
    SendStep SendNextWrite();
    SendStep SendNextName();
    SendStep SendNextSingleCommand();
    // Solvane writes: the values that decide which parameters stay.
    SendStep RequestPreRead();
    void TakePreReadValue(NativeID id, std::int32_t result, std::int32_t firstWord);
    // The catalogue of the values written: the document's, else the vector's.
    TransferVariant WrittenVariant() const;
    // A job of one command failed: reported once, then it ends cancelled.
    void FailOnce(const std::wstring& text);
    void PollProgress();
    bool AdvanceToWritable();
    // False when the device-type check declines the file.
    bool CheckDeviceType();
    void Finish(zk::message_id::StandardId result);
    void ScheduleClose();
    void CloseOnceStopped(std::uint32_t waitedMs);
    void EndAccess();
    void ReleaseOwnThread(std::uint32_t tries);
    void LeaveReplyTarget();
    // Ends a run this transfer started; its read under way still replies.
    void StopLinkReads();

    void SetStatus(const std::wstring& text);
    void SetProgress(int percent);
    void UpdateProgress();
    bool IsCurrentId(NativeID id) const;
    NativeID CurrentId() const;
    std::wstring FormatParameterName(NativeID id) const;
    // The entry's name and id, for lines of the log.
    std::wstring EntryText(NativeID id) const;
    // The job's failure text around the error text of the result.
    std::wstring FailedText(const std::wstring& errorText) const;
    std::wstring ActivityText() const;

    TransferView& view_;
    TransferFamily& family_;
    TransferJob job_;
    std::unique_ptr<TransferTimers> timers_;
    InverterDocumentCore* document_ = nullptr;

    std::vector<NativeID> doneIds_;
    std::vector<NativeID> missedIds_;
    std::uint32_t index_ = 0;
    std::uint32_t failures_ = 0;
    bool abortRequested_ = false;
    // An entry was passed over because it could not be sent.
    bool entriesPassedOver_ = false;
    bool firstSend_ = true;
    bool preReading_ = false;
    // This transfer started a run of reads on the link.
    bool runStarted_ = false;
    // The link reads the current entry by itself: the reply before it
    // moved its run on.
    bool linkReadsOn_ = false;
    std::vector<std::int32_t> preReadValues_;
    Stage stage_ = Stage::kWaiting;
    // Starts off the scale, so the first value, 0 too, reaches the gauge.
    int gaugeValue_ = 1000;
    zk::message_id::StandardId result_ = zk::message_id::kCancel;

    // The drive's identification when the transfer began.
    std::wstring identification_;
    DevicePort port_;
    std::wstring portString_;
    bool ownsThread_ = false;
    std::shared_ptr<InverterComThread> ownThread_;
    InverterComThread* thread_ = nullptr;
};

} // namespace zkx
