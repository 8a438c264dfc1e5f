#pragma once

// What a parameter transfer shows while it runs: the window (a progress
// dialog, or a printer in a run without windows) implements it, and the
// engine calls it on the GUI thread only.

#include "model/native_id.h"
#include "zk/app/app_services.h"
#include "zk/log/run_log.h"

#include <string>

namespace zkx {

// The buttons of the Abort/Retry/Ignore box.
enum class RetryAnswer { kAbort, kRetry, kIgnore };

class TransferView {
public:
    virtual ~TransferView() = default;

    // The window that owns the boxes the transfer shows; may be null.
    virtual zk::WindowHandle GetWindow() const = 0;

    // The one status line.
    virtual void SetStatusText(const std::wstring& text) = 0;
    // Called only when the percentage changed since the last call.
    virtual void SetProgress(int percent) = 0;
    // Indeterminate motion of the gauge.
    virtual void PulseGauge() = 0;
    // Shows the failure with Abort, Retry and Ignore and answers the button;
    // never called in a run nobody watches.
    virtual RetryAnswer AskRetry(const std::wstring& text) = 0;
    // A warning question with Yes and No; true for Yes. Never called in a
    // run nobody watches.
    virtual bool AskYesNo(const std::wstring& text, const std::wstring& caption) = 0;
    // The transfer is over with its result (zk::message_id kOk, kCancel or kAbort): a modal
    // window ends its loop here. Called exactly once.
    virtual void EndTransfer(int result) = 0;

    // A line of the transfer's record; windows leave it to the program's log.
    virtual void LogLine(const std::wstring& line) { zk::LogMessage(line); }

    // What a probe or a test may also want to see; windows need none of it.
    virtual void OnEntryDone(NativeID /*id*/) {}
    // The entry failed for good: the error text of its result and name.
    virtual void OnEntryFailed(NativeID /*id*/, const std::wstring& /*errorText*/) {}
    // The entry could not be sent and was passed over, unwritten.
    virtual void OnEntrySkipped(NativeID /*id*/, const std::wstring& /*errorText*/) {}
};

} // namespace zkx
