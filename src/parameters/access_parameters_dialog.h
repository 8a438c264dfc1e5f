#pragma once

// The modal progress window every bulk exchange with a drive runs in: a
// status line, a gauge and Abort. The transfer itself (thread, connect,
// requests, retries, end code) is the headless engine's; this window shows
// what the engine reports and hands it the idle call, the timers and the
// button. Each subclass only names its job.

#include <wx/dialog.h>

#include <string>

class wxGauge;
class wxButton;

class AccessParametersDialog : public wxDialog {
public:
    AccessParametersDialog(const AccessParametersDialog&) = delete;
    AccessParametersDialog& operator=(const AccessParametersDialog&) = delete;
    ~AccessParametersDialog() override;

    // The status line; the dialog keeps the width its first text reserved.
    void SetStatusText(const wxString& text);
    // Applied only when it differs from the last value given.
    void SetProgress(int percent);
    void PulseGauge();
    // The Abort/Retry/Ignore box over this dialog; answers the pressed id.
    int AskRetry(const wxString& text);
    // Ends the modal run with the code, or hides a dialog not shown modally.
    void EndWith(int code);

    wxGauge* GetGauge() const { return gauge_; }
    wxButton* GetAbortButton() const { return abort_; }

protected:
    explicit AccessParametersDialog(wxWindow* parent);

    // What the engine is told of the window's events.
    virtual void OnStartRequested() = 0;
    virtual void OnAbortRequested() = 0;

    // The first idle call while the dialog is on screen starts the transfer.
    void OnInternalIdle() override;

private:
    void CreateControls();
    void OnAbort(wxCommandEvent& event);
    void OnCloseRequest(wxCloseEvent& event);

    wxGauge* gauge_ = nullptr;
    wxButton* abort_ = nullptr;
    // Starts above the range, so that the first value, even 0, is applied.
    int gaugeValue_ = 1000;
    bool startPending_ = true;

    wxDECLARE_ABSTRACT_CLASS(AccessParametersDialog);
};
