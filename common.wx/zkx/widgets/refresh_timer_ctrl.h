#pragma once

// "Refresh" check box and a seconds field that switch periodic refreshing
// on and off: every tick posts zkxEVT_REFRESH_TIMER with the control's id to
// its parent. Every refresh timer of the program shares one stored period
// and check state, written when a control goes away.

#include <wx/control.h>
#include <wx/timer.h>
#include <wx/weakref.h>

class wxCheckBox;

wxDECLARE_EVENT(zkxEVT_REFRESH_TIMER, wxCommandEvent);

namespace zkx {

class DoubleWithUnitCtrl;

class RefreshTimerCtrl : public wxControl {
public:
    RefreshTimerCtrl(wxWindow* parent, wxWindowID id);
    ~RefreshTimerCtrl() override;

    void SetMinimumInterval(double seconds);
    double GetMinimumInterval() const { return minimum_; }
    // Only the check box and the field change state; the timer restarts.
    bool Enable(bool enable = true) override;

    double GetPeriod() const { return period_; }
    bool IsRunning() const { return timer_.IsRunning(); }
    int GetTimerInterval() const { return timer_.GetInterval(); }
    wxCheckBox* GetCheckBox() const { return check_; }
    DoubleWithUnitCtrl* GetSecondsField() const { return seconds_; }

private:
    void Restart();
    void OnTimer(wxTimerEvent& event);

    wxWeakRef<wxWindow> target_;
    DoubleWithUnitCtrl* seconds_ = nullptr;
    wxCheckBox* check_ = nullptr;
    double minimum_;
    double period_;
    wxTimer timer_;
};

} // namespace zkx
