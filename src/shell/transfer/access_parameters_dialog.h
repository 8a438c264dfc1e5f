#pragma once

// The modal progress window every bulk exchange with a drive runs in: a
// status line, a gauge and Abort. The conversation itself (thread, connect,
// requests, retries, end code) is the headless ParameterTransfer's; this
// window shows what it reports, hands it the first idle call and Abort (a
// close request counts as Abort), and ends its modal loop with the
// transfer's result. The subclasses name the job.

#include "documents/document_transfer.h"
#include "model/native_id.h"
#include "model/transfer/transfer_view.h"

#include <wx/dialog.h>

#include <memory>
#include <string>
#include <vector>

class InverterComThread;
class wxButton;
class wxGauge;

namespace zkx {
class DriveFamily;
class InverterDocumentCore;
}

class AccessParametersDialog : public wxDialog, public zkx::TransferView {
public:
    AccessParametersDialog(const AccessParametersDialog&) = delete;
    AccessParametersDialog& operator=(const AccessParametersDialog&) = delete;
    ~AccessParametersDialog() override;

    // The entries whose request succeeded, and those a read passed over
    // after their retries; still there after ReleaseTransfer.
    const std::vector<zkx::NativeID>& GetDoneIds() const { return transfer_->GetDoneIds(); }
    const std::vector<zkx::NativeID>& GetMissedIds() const { return transfer_->GetMissedIds(); }
    // Ends the transfer's hold on its thread: it stops being the thread's
    // reply target and a thread of its own is let go. A runner calls it
    // before a borrowed thread goes back to its document.
    void ReleaseTransfer();

    wxGauge* GetGauge() const { return gauge_; }
    wxButton* GetAbortButton() const { return abort_; }

    zk::WindowHandle GetWindow() const override;
    void SetStatusText(const std::wstring& text) override;
    void SetProgress(int percent) override;
    void PulseGauge() override;
    zkx::RetryAnswer AskRetry(const std::wstring& text) override;
    bool AskYesNo(const std::wstring& text, const std::wstring& caption) override;
    void EndTransfer(int result) override;

protected:
    // A temporary thread of its own on the port.
    AccessParametersDialog(wxWindow* parent, zkx::TransferJob job, const std::wstring& portString,
                           const zkx::DriveFamily& family);
    // The borrowed thread (may be null); the dialog takes its replies at once.
    AccessParametersDialog(wxWindow* parent, zkx::TransferJob job, InverterComThread* thread,
                           const zkx::DriveFamily& family);

    // Successful replies go on to the document, whose parameters also name
    // the entries in failure texts; the document must outlive the dialog.
    void SetDocument(zkx::InverterDocumentCore* document);

    // The first idle call while the dialog is on screen starts the transfer.
    void OnInternalIdle() override;

private:
    explicit AccessParametersDialog(wxWindow* parent);
    void CreateControls();
    void RequestAbort();

    wxGauge* gauge_ = nullptr;
    wxButton* abort_ = nullptr;
    bool startPending_ = true;
    std::unique_ptr<DocumentTransfer> transfer_;

    wxDECLARE_ABSTRACT_CLASS(AccessParametersDialog);
};
