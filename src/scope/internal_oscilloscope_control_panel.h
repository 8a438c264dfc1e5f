/*
 * Keeps plain pointers to a scope data set and its document next to the input fields, so field
 * events, the public setters and derived panels all meet in one object. The protected accessors
 * and spin handlers let a derived panel read a field or extend a step of the base. The data
 * pointer can be cleared while the windows live on, so code that uses it has to test it first. The
 * offline variant adds just a constructor and inherits its behaviour.
 */
#pragma once

// The settings column of the internal oscilloscope: per channel the signal,
// scale, position and show box; the time axis; prescaler, trigger and
// threshold. Every change goes into the document's data set, which the
// diagram beside it draws. Only the offline and online kinds are made.

#include "scope/scope_channel_controls.h"

#include <wx/arrstr.h>
#include <wx/panel.h>

#include <vector>

class InverterDocument;
class wxCommandEvent;
class wxContextMenuEvent;
class wxFlexGridSizer;
class wxSpinEvent;
namespace zkx {
class ChoiceCtrl;
class DoubleWithUnitCtrl;
class ScopeData;
class SpinButton;
class UInt32WithUnitCtrl;
} // namespace zkx

class InternalOscilloscopeControlPanel : public wxPanel {
public:
    // Derived event tables name these values, so each must stay unique within the panel. The
    // channel controls take their range from scope_channel_ids, and ChannelOfId turns such an id
    // back into a channel index.
    enum : int {
        ID_TIME_SCALE = 6050,
        ID_TIME_SCALE_SPIN = 6051,
        ID_TIME_OFFSET = 6052,
        ID_TIME_OFFSET_SPIN = 6053,
        ID_PRESCALER = 6054,
        ID_PRESCALER_SPIN = 6055,
        ID_TRIGGER = 6056,
        ID_THRESHOLD = 6057,
        ID_THRESHOLD_SPIN = 6058,
        ID_CHANNEL_CONTROLS_START = scope_channel_ids::kStart,
        CONTROLS_PER_CHANNEL = scope_channel_ids::kPerChannel,
        ID_CHANNEL_CONTROLS_END = scope_channel_ids::kEnd,
    };

    using ChannelInfo = ScopeChannelControls;

    InternalOscilloscopeControlPanel(zkx::ScopeData* data, InverterDocument* document, wxWindow* parent,
                                     const wxString& name);

    // Virtual because the online panel does its own work on a picked signal: it applies the signal
    // to the channel and discards the recorded samples.
    virtual void OnSignalEvent(wxCommandEvent& event);

    void EnableChannelControls(bool enable);
    void EnableTimeControls(bool enable);
    void EnableConfigurationControls(bool enable);
    void EnableThresholdControls(bool enable);
    void SetChannelScale(double value, unsigned channel);
    void SetChannelPosition(double value, unsigned channel);
    void SetTimeOffset(double divisions);
    void SetPrescaler(int value);
    void SetTrigger(int index);
    void SetThreshold(double value);
    void ApplyTimeScale();
    void FitTimeScaleToDuration();
    // Forgets the pointer without deleting the data. From then on GetScopeData returns null, which
    // a caller must be ready for.
    void DetachScopeData() { data_ = nullptr; }

    // The time-scale field's value in seconds.
    double GetTimeScaleSeconds() const;
    const std::vector<ChannelInfo>& Channels() const { return channels_; }
    zkx::ScopeData* GetScopeData() const { return data_; }
    InverterDocument* GetPanelDocument() const { return document_; }

protected:
    // Protected so that a derived panel can catch the same spin event, run the base step and add
    // its own follow-up. wxWidgets stops at the first matching handler unless the event is
    // skipped, so the derived one has to call these itself.
    void OnTimeOffsetSpinUp(wxSpinEvent& event);
    void OnTimeOffsetSpinDown(wxSpinEvent& event);
    void OnTimeScaleSpinDown(wxSpinEvent& event);
    // The channel whose control has id, or -1.
    int ChannelOfId(int id) const;
    void ShowTimeStep(int step);
    // These accessors hand out the field, not its value, so a derived panel can also write to it.
    zkx::ChoiceCtrl* TriggerChoice() const { return trigger_; }
    zkx::DoubleWithUnitCtrl* TimeScaleField() const { return timeScale_; }
    zkx::DoubleWithUnitCtrl* ThresholdField() const { return threshold_; }
    zkx::UInt32WithUnitCtrl* PrescalerField() const { return prescaler_; }

private:
    void CreateControls();
    void CreateChannelControls(wxSizer* sizer, unsigned channel);
    void CreateTimeControls(wxSizer* sizer);
    void CreateConfigurationControls(wxSizer* sizer);
    void UpdateFromScopeData();
    void ChangeTimeStep(int step);
    void KeepVisibleWindow(double left, double right);

    void OnTimeScaleSpinUp(wxSpinEvent& event);
    void OnPrescalerSpin(wxSpinEvent& event);
    void OnThresholdSpin(wxSpinEvent& event);
    void OnTimeScaleText(wxCommandEvent& event);
    void OnTimeOffsetText(wxCommandEvent& event);
    void OnPrescalerText(wxCommandEvent& event);
    void OnThresholdText(wxCommandEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
    void OnTriggerChoice(wxCommandEvent& event);

    zkx::ScopeData* data_;
    InverterDocument* document_;
    zkx::DoubleWithUnitCtrl* timeScale_ = nullptr;
    zkx::DoubleWithUnitCtrl* timeOffset_ = nullptr;
    wxFlexGridSizer* configurationGrid_ = nullptr;
    zkx::UInt32WithUnitCtrl* prescaler_ = nullptr;
    zkx::DoubleWithUnitCtrl* threshold_ = nullptr;
    zkx::ChoiceCtrl* trigger_ = nullptr;
    std::vector<ChannelInfo> channels_;
    zkx::SpinButton* timeScaleSpin_ = nullptr;
    zkx::SpinButton* timeOffsetSpin_ = nullptr;
    zkx::SpinButton* prescalerSpin_ = nullptr;
    zkx::SpinButton* thresholdSpin_ = nullptr;
    wxArrayString triggerNames_;

    wxDECLARE_CLASS(InternalOscilloscopeControlPanel);
    wxDECLARE_EVENT_TABLE();
};

// For a document without a device port: the recorded settings, the view
// editable.
class InternalOscilloscopeControlPanelOffline : public InternalOscilloscopeControlPanel {
public:
    // The data set comes in by reference, so the panel starts with a non-null pointer; the data
    // must outlive the panel or be detached first. Position and size are unnamed and have no
    // effect.
    InternalOscilloscopeControlPanelOffline(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,
                                            const wxPoint& = wxDefaultPosition, const wxSize& = wxDefaultSize,
                                            const wxString& name = "InternalOscilloscopeControlPanelOffline")
        : InternalOscilloscopeControlPanel(&data, document, parent, name)
    {
    }

    wxDECLARE_CLASS(InternalOscilloscopeControlPanelOffline);
};
