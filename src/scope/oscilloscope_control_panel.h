#pragma once

// The device oscilloscope's settings column beside the diagram: per channel
// the signal, value per division, zero line and visibility; the time per
// division and time position; the duration and sample interval with the
// resulting sample count. Every change goes into the data set at once; the
// diagram redraws from its change counter. The steps and corrections are
// scope_model's; this class only moves values between fields and data set.
// The offline panel (stored recordings) is this class unchanged.

#include "scope/scope_channel_controls.h"

#include <wx/panel.h>

#include <cstdint>
#include <vector>

class InverterDocument;
class wxCommandEvent;
class wxContextMenuEvent;
class wxFlexGridSizer;
class wxSpinEvent;
class wxStaticText;
namespace scope {
struct ScopeStep;
}
namespace zkx {
class DoubleWithUnitCtrl;
class ScopeData;
class SpinButton;
} // namespace zkx

class OscilloscopeControlPanel : public wxPanel {
public:
    static constexpr int kTimeScaleId = 6050;
    static constexpr int kTimeScaleSpinId = 6051;
    static constexpr int kTimePositionId = 6052;
    static constexpr int kTimePositionSpinId = 6053;
    static constexpr int kDurationId = 6054;
    static constexpr int kDurationSpinId = 6055;
    static constexpr int kIntervalId = 6056;
    static constexpr int kIntervalSpinId = 6057;
    static constexpr int kSampleCountId = 6058;
    static constexpr int ID_CHANNEL_CONTROLS_START = scope_channel_ids::kStart;
    static constexpr int CONTROLS_PER_CHANNEL = scope_channel_ids::kPerChannel;
    static constexpr int ID_CHANNEL_CONTROLS_END = scope_channel_ids::kEnd;
    static constexpr uint32_t kMaximumChannels = scope_channel_ids::kMaximumChannels;

    // The panel starts hidden; its creator shows it.
    OscilloscopeControlPanel(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,
                             const wxString& name);
    ~OscilloscopeControlPanel() override;

    virtual void UpdateSampleCount();
    virtual void OnSignalEvent(wxCommandEvent& event);

    void EnableAcquisitionControls(bool enable);
    void EnableTimeControls(bool enable);
    void SetChannelScale(double value, uint32_t channel);
    void SetChannelPosition(double value, uint32_t channel);
    void SetTimePosition(double value);
    void ApplyTimeScale();
    void FitTimeScaleToDuration();
    double GetTimeScaleSetting() const;
    double GetDurationSetting() const;
    double GetIntervalSetting() const;
    uint32_t GetSampleCountSetting() const;
    double GetMinimumInterval() const { return minimumInterval_; }
    // Afterwards every handler does nothing.
    void DetachScopeData();
    // The document and its data set are gone: neither is used again.
    void LeaveDocument()
    {
        document_ = nullptr;
        DetachScopeData();
    }

    zkx::ScopeData* GetScopeData() const { return data_; }
    InverterDocument* GetDocument() const { return document_; }

protected:
    using ChannelControls = ScopeChannelControls;

    std::vector<ChannelControls>& Channels() { return channels_; }
    wxFlexGridSizer* AcquisitionGrid() const { return acquisitionGrid_; }
    zkx::DoubleWithUnitCtrl* TimeScaleField() const { return timeScale_; }
    zkx::DoubleWithUnitCtrl* TimePositionField() const { return timePosition_; }
    zkx::DoubleWithUnitCtrl* DurationField() const { return duration_; }
    zkx::DoubleWithUnitCtrl* IntervalField() const { return interval_; }
    wxStaticText* SampleCountText() const { return sampleCount_; }
    // "$1 Samples" with the count right-aligned in five places.
    void ShowSampleCount(uint32_t count);
    // The "div" text after a unit: "min/" becomes "min/div".
    static wxString WithDiv(const wxString& unit);
    void SetTimeScaleField(double shown, const wxString& unitBeforeDiv);
    void SetDurationField(double shown, const wxString& unit);
    // Typed or restored values held to their bounds (not a number: the default).
    void CorrectTimeScaleField();
    void CorrectDurationField();
    void CorrectIntervalField();
    // Empty, disabled scale and position fields.
    void ShowChannelOff(ChannelControls& controls);
    void SetDocumentPointer(InverterDocument* document) { document_ = document; }
    // The time-per-division spin buttons' steps, for the online panel's own handler.
    void StepTimeScaleDown();

private:
    void CreateChannelControls(uint32_t channel);
    void CreateTimeControls();
    void CreateAcquisitionControls();
    void InitFromScopeData();
    void ApplyTimeScaleStep(const scope::ScopeStep& step);
    void KeepViewAfterTimeScaleChange(double left, double right);
    void RaiseIntervalToFit();
    void ShortenDurationToFit();
    void StepDurationDown();
    void UpdateChannelRecord(uint32_t channel);

    void OnTimeScaleChanged(wxCommandEvent& event);
    void OnTimeScaleUp(wxSpinEvent& event);
    void OnTimeScaleDown(wxSpinEvent& event);
    void OnTimePositionChanged(wxCommandEvent& event);
    void OnTimePositionUp(wxSpinEvent& event);
    void OnTimePositionDown(wxSpinEvent& event);
    void OnDurationChanged(wxCommandEvent& event);
    void OnDurationUp(wxSpinEvent& event);
    void OnDurationDown(wxSpinEvent& event);
    void OnIntervalChanged(wxCommandEvent& event);
    void OnIntervalUp(wxSpinEvent& event);
    void OnIntervalDown(wxSpinEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);

    zkx::ScopeData* data_;
    InverterDocument* document_;
    zkx::DoubleWithUnitCtrl* timeScale_ = nullptr;
    zkx::DoubleWithUnitCtrl* timePosition_ = nullptr;
    zkx::DoubleWithUnitCtrl* duration_ = nullptr;
    zkx::DoubleWithUnitCtrl* interval_ = nullptr;
    wxStaticText* sampleCount_ = nullptr;
    zkx::SpinButton* timeScaleSpin_ = nullptr;
    zkx::SpinButton* timePositionSpin_ = nullptr;
    zkx::SpinButton* durationSpin_ = nullptr;
    zkx::SpinButton* intervalSpin_ = nullptr;
    double minimumInterval_;
    wxFlexGridSizer* acquisitionGrid_ = nullptr;
    std::vector<ChannelControls> channels_;

    wxDECLARE_ABSTRACT_CLASS(OscilloscopeControlPanel);
    wxDECLARE_EVENT_TABLE();
};

// The settings column of a stored recording: the base unchanged; its
// acquisition controls stay disabled.
class OscilloscopeControlPanelOffline : public OscilloscopeControlPanel {
public:
    OscilloscopeControlPanelOffline(zkx::ScopeData& data, InverterDocument* document, wxWindow* parent,
                                    const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                                    const wxString& name = "OscilloscopeControlPanelOffline");

private:
    wxDECLARE_ABSTRACT_CLASS(OscilloscopeControlPanelOffline);
};
