#pragma once

// Uploads new firmware to a Dravik drive connected over TCP: the image
// "IMGMP.BIN" and the PLC file "SPSMP.BIN" go to the drive's TFTP server,
// each after its digest, and the dialog closes itself once the drive has
// restarted. The upload runs inside the button's handler while the event
// loop keeps serving timers, replies and Abort.

#include "commissioning/model/tftp_upload_model.h"
#include "zkx/threads/reply_target.h"

#include <wx/dialog.h>
#include <wx/timer.h>

#include <memory>

class InverterDocument;
class wxButton;
class wxGauge;
class wxStaticText;
class wxStatusBar;

class TFTPFirmwareUpdateDialog : public wxDialog, private commissioning::TftpUploadView {
public:
    static constexpr int kUpdateId = 6050;
    static constexpr int kAbortId = 6051;
    static constexpr int kTimerId = 6055;
    static constexpr int kTimerMs = 200;

    // serverPort: the drive's TFTP port, 69 but in tests.
    TFTPFirmwareUpdateDialog(InverterDocument* document, wxWindow* parent, const wxString& title,
                             const wxString& name = "frame", uint16_t serverPort = commissioning::kDriveTftpPort);
    ~TFTPFirmwareUpdateDialog() override;

    wxButton* GetUpdateButton() const { return update_; }
    wxGauge* GetGauge() const { return gauge_; }
    wxStaticText* GetStatusText() const { return label_; }
    const commissioning::TftpUploadModel& GetModel() const { return *model_; }

private:
    // TftpUploadView.
    void ShowLabel(const std::wstring& text) override;
    void SetGauge(int percent) override;
    void EnableUpdate(bool enable) override;
    void ShowError(const std::wstring& text) override;
    void DriveRestarted() override;
    void UploadEnded() override;

    void CreateControls();
    void OnUpdate(wxCommandEvent& event);
    void OnAbort(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);
    void OnValue(wxCommandEvent& event);
    // Ends the modal run, after an upload in progress has unwound.
    void Finish();

    InverterDocument* document_;
    wxStaticText* label_ = nullptr;
    wxGauge* gauge_ = nullptr;
    wxButton* update_ = nullptr;
    wxStatusBar* status_ = nullptr;
    wxTimer timer_;
    std::unique_ptr<commissioning::TftpUploadModel> model_;
    zkx::ReplyTarget replies_{*this};
    bool closeAsked_ = false;

    wxDECLARE_CLASS(TFTPFirmwareUpdateDialog);
};
