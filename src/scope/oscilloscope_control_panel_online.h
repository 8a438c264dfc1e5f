#pragma once

// The settings column of a connected drive: the drive's signals in the
// channel choices, start, stop and reset of the recording through the
// document, the options, the state followed on a 200 ms timer, the newest
// samples kept in view, recording errors shown once, and the settings kept
// per drive type. Both families use it; a Solvane drive records no faster
// than once a second.

#include "scope/model/scope_follow.h"
#include "scope/model/scope_state_display.h"
#include "scope/oscilloscope_control_panel.h"

#include <wx/timer.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class wxButton;
class wxCheckBox;
class wxTimerEvent;

// One entry of the signal list; the last is always "Off" with id 0.
struct ScopeSignal {
    uint32_t NativeID = 0;
    std::wstring name;
    std::wstring unit;
    int32_t precision = 0;
};

class OscilloscopeControlPanelOnline : public OscilloscopeControlPanel {
public:
    static constexpr int kRollModeId = 6182;
    static constexpr int kStopOnErrorId = 6183;
    static constexpr int kStopOnVirtualOutputId = 6184;
    static constexpr int kAutoScaleId = 6185;
    static constexpr int kButtonId = 6186;
    static constexpr int kTimerId = 6187;
    static constexpr int kScopeListenerId = 6188;
    static constexpr int kValueListenerId = 6189;
    static constexpr int kTimerMs = 200;

    OscilloscopeControlPanelOnline(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,
                                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                   const wxString& name = "OscilloscopeControlPanelOnline");
    ~OscilloscopeControlPanelOnline() override;

    void SaveSettings();
    void SetDocument(InverterDocument* document);

    void UpdateSampleCount() override;
    void OnSignalEvent(wxCommandEvent& event) override;

    // One tick of the timer: the state display, the fields the data set
    // changed, the newest samples in view.
    void OnTimer();
    void UpdateStateDisplay();
    void ShowScopeError(int32_t error);
    void ApplySignalToChannel(uint32_t channel, uint32_t id);
    void RefreshScaledSignals();
    const std::vector<ScopeSignal>& GetSignals() const { return signals_; }
    scope::ScopeButtonCommand GetButtonCommand() const { return command_; }
    bool IsFollowing() const { return following_.IsOn(); }

private:
    void BuildSignalList();
    void FillSignalChoices();
    void CreateOptions();
    void RestoreSettings();
    void RestoreChannels();
    void RestoreTimeAxis();
    void SelectChoicesFromData();
    void RefreshSignal(uint32_t id);
    void UpdateStartButton();
    void SyncScaleFields();
    void SyncPositionFields();
    void SetRollMode(bool roll);
    void SetStopOnError(bool stop);
    void SetStopOnVirtualOutput(bool stop);
    void SetAutoScale(bool autoScale);
    int FindSignal(uint32_t id) const;
    // The settings key for this drive type.
    wxString Key(const wxString& key) const;
    void SendCommand(scope::ScopeButtonCommand command);

    void OnRollMode(wxCommandEvent& event);
    void OnStopOnError(wxCommandEvent& event);
    void OnStopOnVirtualOutput(wxCommandEvent& event);
    void OnAutoScale(wxCommandEvent& event);
    void OnStartButton(wxCommandEvent& event);
    void OnTimePositionUp(wxSpinEvent& event);
    void OnTimePositionDown(wxSpinEvent& event);
    void OnTimeScaleDown(wxSpinEvent& event);
    void OnTimerEvent(wxTimerEvent& event);
    void OnScopeListener(wxCommandEvent& event);
    void OnValueListener(wxCommandEvent& event);

    wxButton* button_ = nullptr;
    wxCheckBox* rollMode_ = nullptr;
    wxCheckBox* stopOnError_ = nullptr;
    wxCheckBox* stopOnVirtualOutput_ = nullptr;
    wxCheckBox* autoScale_ = nullptr;
    scope::ScopeButtonCommand command_ = scope::ScopeButtonCommand::kNone;
    wxTimer timer_;
    int32_t lastState_ = 0;
    int32_t lastError_ = 0;
    scope::ScopeFollowing following_;
    std::vector<ScopeSignal> signals_;
    // The unknown states this panel has reported.
    std::set<int32_t> reportedStates_;
    wxString keyPrefix_;

    wxDECLARE_ABSTRACT_CLASS(OscilloscopeControlPanelOnline);
};
