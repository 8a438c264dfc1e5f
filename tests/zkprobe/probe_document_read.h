#pragma once

// The program's reads of a drive without windows: each transfer runs to its
// end in an event loop of its own, as the progress dialog runs it modally,
// so a probe reads a drive as the user's window does and sees what the user
// sees: the errors and the parameters a read lacks in the run log.

#include "documents/document_reads.h"
#include "model/transfer/transfer_view.h"

#include <chrono>

namespace zkx {
class InverterDocumentCore;
}

namespace zkprobe {

// Shows each transfer through the view given.
class LoopTransferRunner : public TransferRunner {
public:
    // A transfer still running after the limit is aborted: only a hang ends
    // there.
    explicit LoopTransferRunner(zkx::TransferView& view,
                                std::chrono::steady_clock::duration limit = std::chrono::minutes(10));

    TransferOutcome Run(zkx::InverterDocumentCore& document, InverterComThread* thread, zkx::TransferJob job,
                        const zkx::DriveFamily& family) override;

private:
    zkx::TransferView& view_;
    std::chrono::steady_clock::duration limit_;
};

// A transfer's window in a run nobody watches (the probes run quiet): it
// shows nothing, as the log already has every failure.
class QuietTransferView : public zkx::TransferView {
public:
    zk::WindowHandle GetWindow() const override { return nullptr; }
    void SetStatusText(const std::wstring&) override {}
    void SetProgress(int) override {}
    void PulseGauge() override {}
    zkx::RetryAnswer AskRetry(const std::wstring&) override { return zkx::RetryAnswer::kAbort; }
    bool AskYesNo(const std::wstring&, const std::wstring&) override { return false; }
    void EndTransfer(int) override {}
};

// The main window's read of a drive just identified, as the program runs
// it: a Solvane drive's parameter list, then the values, then (when they
// were read) the operating panel's records.
void ReadIdentifiedDocument(zkx::InverterDocumentCore& document);

} // namespace zkprobe
