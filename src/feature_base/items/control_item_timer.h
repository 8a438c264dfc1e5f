#pragma once

#include "feature_base/items/control_item.h"
#include "panels/model/value_items/switch_item_rules.h"

#include <wx/timer.h>

#include <array>

class wxToggleButton;
namespace zkx {
class DoubleWithUnitCtrl;
class TransparentStaticText;
} // namespace zkx

// Switches a second parameter, its "listener", on from the PC, either until
// "stop" or for the seconds shown, counted down once a second. The bound
// parameter only stores the duration.
class ControlItemTimer : public ControlItem {
public:
    static constexpr int kValueChangedId = 6050;
    static constexpr int kWriteResultId = 6051;
    static constexpr int kSecondsId = 6052;
    static constexpr int kStartId = 6053;
    static constexpr int kStartTimerId = 6054;
    static constexpr int kStopId = 6055;
    static constexpr int kCountdownId = 6056;
    static constexpr int kTickMilliseconds = 1000;

    // Writes the listener at once: on with "StartOnInit", else off.
    ControlItemTimer(const zk::PropertyMap& attributes, InverterDocument* document, wxWindow* parent,
                     wxWindowID id, const wxPoint& pos, const wxSize& size, long style, const wxString& name);
    // A countdown ends with its item: the listener is switched off, as the
    // countdown's end would have.
    ~ControlItemTimer() override;

    // The duration shown.
    zk::VariantValue GetValue() const override;
    void SetValue(const zk::VariantValue&) override {}
    void RequestValue() override {}
    // Scales the fonts and the recorded sizes; the item's size follows them.
    void ApplyLayout(double scale, int originX, int originY) override;

    panels::TimerState GetState() const { return state_; }
    double GetShownSeconds() const;
    bool IsCounting() const { return countdown_.IsRunning(); }
    wxToggleButton* GetButton(panels::TimerButton button) const;
    zkx::DoubleWithUnitCtrl* GetSecondsField() const { return seconds_; }
    // A button as the user presses it.
    void Press(panels::TimerButton button);
    // One countdown tick, as the timer gives it.
    void Tick();

protected:
    wxSize DoGetBestSize() const override;

private:
    void UpdateFromDocument();
    void LoadDuration();
    void ShowState(panels::TimerState state);
    void WriteListener(bool on);
    void EnterDuration(wxCommandEvent& event);

    wxString caption_;
    zkx::TransparentStaticText* captionText_ = nullptr;
    zkx::DoubleWithUnitCtrl* seconds_ = nullptr;
    std::array<wxToggleButton*, 3> buttons_{};
    zkx::NativeID listenerId_ = 0;
    double duration_ = 30.0;
    int basePointSize_ = 0;
    panels::TimerState state_ = panels::TimerState::kStopped;
    wxTimer countdown_;
    std::array<wxSize, 5> recordedSizes_{};

    wxDECLARE_ABSTRACT_CLASS(ControlItemTimer);
};
