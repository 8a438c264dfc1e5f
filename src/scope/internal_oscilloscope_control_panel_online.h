/*
 * Extends the shared settings panel with a recording engine held as a member, and acts as the view
 * that engine reports to. Presses and timer ticks enter through the On handlers; the engine
 * answers through the private overrides, which show states, move the gauge and start or stop the
 * timers. The link test presses Configure, then Start, and waits for data before Get Data.
 */
#pragma once

// The internal oscilloscope's settings and acquisition panel for a connected
// drive: the signal choices, the control box with the recorder's state,
// Configure, Start and Get Data, and the read-back of the recording. The
// acquisition itself is the headless engine; this panel shows it.

#include "scope/internal_oscilloscope_control_panel.h"
#include "scope/model/internal_scope_acquisition.h"
#include "scope/model/scope_follow.h"

#include <wx/timer.h>

#include <memory>

class wxButton;
class wxCheckBox;
class wxGauge;
class wxTextCtrl;
class wxTimerEvent;

class InternalOscilloscopeControlPanelOnline : public InternalOscilloscopeControlPanel,
                                               private scope::InternalScopeAcquisitionView {
public:
    // Outside code relies on these values: the link test finds the three buttons by the plain
    // numbers 6187 to 6189 and binds to the state timer's id.
    enum : int {
        ID_AUTO_SCALE = 6182,
        ID_STATE_TIMER = 6183,
        ID_PAGE_TIMER = 6184,
        ID_SCOPE_ERROR = 6185,
        ID_SCOPE_NOTIFICATION = 6186,
        ID_START = 6187,
        ID_CONFIGURE = 6188,
        ID_GET_DATA = 6189,
    };
    // A transfer passes its own range to ShowGauge: the link test sees 125 with all channels off
    // and 375 with two on, a pattern that gives 625 for four.
    static constexpr int kGaugeRange = 625;

    InternalOscilloscopeControlPanelOnline(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,
                                           const wxPoint& pos = wxDefaultPosition,
                                           const wxSize& size = wxDefaultSize,
                                           const wxString& name = "InternalOscilloscopeControlPanelOnline");
    ~InternalOscilloscopeControlPanelOnline() override;

    void OnSignalEvent(wxCommandEvent& event) override;
    // The online frame passes null here once its document is gone, so the panel must accept null.
    void SetDocument(InverterDocument* document);
    void SaveSettings();

    const scope::InternalScopeAcquisition& Acquisition() const { return acquisition_; }
    scope::InternalScopeAcquisition& Acquisition() { return acquisition_; }

private:
    void CreateAutoScaleCheckBox();
    void CreateControlBox();
    void RestoreSettings();
    void RegisterWithDocument();
    void ApplySignalToChannel(unsigned channel, int32_t id);
    void RefreshScaledSignals();
    void TakeChosenSignals();
    void SyncScaleAndPositionFields();
    void SetAutoScale(bool on);
    wxString SettingsKey(const wxString& key) const;

    void ShowControls(const scope::InternalScopeControls& controls) override;
    void ShowDriveState(const wchar_t* name) override;
    void ShowGauge(int value, int range) override;
    void StartStateTimer(int ms) override;
    void StopStateTimer() override;
    void StartPageTimer(int ms) override;
    void StartWatchdog(int ms) override;
    void ShowError(zkx::ParameterError code) override;
    void RecordingArrived() override;

    void OnAutoScaleCheckBox(wxCommandEvent& event);
    void OnStartButton(wxCommandEvent& event);
    void OnConfigureButton(wxCommandEvent& event);
    void OnGetDataButton(wxCommandEvent& event);
    void OnStateTimer(wxTimerEvent& event);
    void OnPageTimer(wxTimerEvent& event);
    void OnScopeError(wxCommandEvent& event);
    void OnScopeNotification(wxCommandEvent& event);
    void OnOwnTimeOffsetSpinUp(wxSpinEvent& event);
    void OnOwnTimeOffsetSpinDown(wxSpinEvent& event);
    void OnOwnTimeScaleSpinDown(wxSpinEvent& event);

    InverterDocument* document_;
    wxCheckBox* autoScale_ = nullptr;
    // The timers are declared ahead of acquisition_ and so destroyed after it: they still exist
    // while the engine is torn down.
    wxTimer stateTimer_;
    wxTimer pageTimer_;
    wxTimer watchdog_;
    // Child windows belong to their wx parent, which deletes them; these pointers own nothing and
    // are null until the controls are created.
    wxTextCtrl* stateField_ = nullptr;
    wxButton* configure_ = nullptr;
    wxButton* start_ = nullptr;
    wxButton* getData_ = nullptr;
    wxGauge* gauge_ = nullptr;
    scope::InternalScopeAcquisition acquisition_;
    scope::ScopeFollowing following_;
    bool watchdogDue_ = false;

    wxDECLARE_CLASS(InternalOscilloscopeControlPanelOnline);
    wxDECLARE_EVENT_TABLE();
};
