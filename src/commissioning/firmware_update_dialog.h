#pragma once

// The serial firmware download as a small modal dialog: a status line, a
// gauge and Abort. It starts at its first idle call and ends itself with
// wxID_OK after every record was written, wxID_CANCEL otherwise.

#include "commissioning/model/firmware_download_runner.h"

#include <wx/dialog.h>

#include <cstdint>
#include <memory>
#include <optional>

class wxButton;
class wxGauge;

class FirmwareUpdateDialog : public wxDialog, private commissioning::FirmwareDownloadView {
public:
    // lineTotal and deviceKind are what the caller's check of the file found.
    FirmwareUpdateDialog(wxWindow* parent, const wxString& portString, const wxString& file, uint32_t lineTotal,
                         std::optional<uint8_t> deviceKind);
    ~FirmwareUpdateDialog() override;

    void OnInternalIdle() override;

    wxGauge* GetGauge() const { return gauge_; }
    wxButton* GetAbortButton() const { return abort_; }
    const commissioning::FirmwareDownloadRunner& GetRunner() const { return *runner_; }

private:
    // FirmwareDownloadView.
    void ShowStatus(commissioning::DownloadStatus status) override;
    void SetGauge(int percent) override;
    void DisableAbort() override;
    void ReportError(const std::wstring& text, const std::vector<std::wstring>& details) override;
    void ReportNoThread() override;
    void Ended(int endCode) override;

    void OnClose(wxCloseEvent& event);

    wxGauge* gauge_ = nullptr;
    wxButton* abort_ = nullptr;
    std::unique_ptr<commissioning::FirmwareDownloadRunner> runner_;
    bool startPending_ = true;
};
