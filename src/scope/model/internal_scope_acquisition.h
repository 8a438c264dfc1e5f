#pragma once

// The acquisition of the internal oscilloscope without a window: the state
// poll, the commands of Configure, Start and Get Data, the transfer page by
// page with its watchdog, and the error report. The online panel and the
// probe drive one of these; each answers the document's notices through it
// and shows what it reports through its view.
//
// GUI thread only. The poll counter and the guard of the error report are
// shared by every acquisition of the process, as the drive is polled once
// per qualifying round whatever shows it.

#include "scope/model/internal_scope_buttons.h"
#include "scope/model/internal_scope_transfer.h"

#include "model/internal_scope_page_run.h"
#include "model/inverter_document_core.h"

#include <cstdint>
#include <memory>

namespace zkx {
class ScopeData;
}

namespace scope {

class InternalScopeAcquisitionView {
public:
    virtual ~InternalScopeAcquisitionView() = default;
    virtual void ShowControls(const InternalScopeControls& controls) = 0;
    virtual void ShowDriveState(const wchar_t* name) = 0;
    virtual void ShowGauge(int value, int range) = 0;
    virtual void StartStateTimer(int ms) = 0;
    virtual void StopStateTimer() = 0;
    // One-shot timers: the pause before the next page request ("MP" drives
    // only) and the page watchdog.
    virtual void StartPageTimer(int ms) = 0;
    virtual void StartWatchdog(int ms) = 0;
    // Shows the error's message and returns once the person closed it.
    virtual void ShowError(zkx::ParameterError code) = 0;
    // The finished recording is in the data set.
    virtual void RecordingArrived() = 0;
};

class InternalScopeAcquisition {
public:
    static constexpr int kStateTimerMs = 200;
    static constexpr int kMpPageDelayMs = 250;
    static constexpr int kMpPollRounds = 3;

    InternalScopeAcquisition(zkx::InverterDocumentCore* document, zkx::ScopeData* data,
                             InternalScopeAcquisitionView& view);

    // Separated from its document the acquisition does nothing more.
    void Detach();
    bool IsAttached() const { return document_ != nullptr && data_ != nullptr; }

    void OnStateTick();
    void OnStateRead();
    InternalScopeTransfer::PageResult OnPageArrived(uint64_t nowMs);
    void OnPageTimer(uint64_t nowMs);
    void OnWatchdog(uint64_t nowMs);

    void PressStart();
    void PressConfigure();
    // Starts the transfer, or aborts the running one.
    void PressGetData(uint64_t nowMs, int64_t baseTimeStamp);

    // 0 and a repeat of the last code are silent; an error ends a running
    // transfer as an abort does.
    void ReportError(zkx::ParameterError code);

    const InternalScopeTransfer& Transfer() const { return transfer_; }
    InternalScopeTransfer& Transfer() { return transfer_; }
    const InternalScopeButtons& Buttons() const { return buttons_; }
    InternalStartCommand Command() const { return buttons_.Controls().command; }

    // Only for tests: a fresh poll round for the process.
    static void ResetPollCounterForTests();

private:
    zkx::InternalScopeSettings SettingsFor(int32_t command) const;
    uint32_t StatusWord(int word) const;
    void RequestPage(uint64_t nowMs);
    // Off "MP" a document whose thread reads runs gets the whole transfer at
    // once; the pages still arrive one by one.
    void StartPageRun(uint64_t nowMs);
    void EndPageRun();
    void WatchNextPage(uint64_t nowMs);
    void EndTransfer(bool finished);
    void FinishRecording();
    void ShowControls();

    zkx::InverterDocumentCore* document_;
    zkx::ScopeData* data_;
    InternalScopeAcquisitionView& view_;
    InternalScopeTransfer transfer_;
    InternalScopeButtons buttons_;
    std::shared_ptr<zkx::InternalScopePageRun> pageRun_;
    int64_t baseTimeStamp_ = 0;
    zkx::ParameterError lastError_ = 0;
};

} // namespace scope
