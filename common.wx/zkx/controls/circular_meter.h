#pragma once

#include "zk/controls/meter_scale.h"
#include "zkx/controls/circular_gauge_control.h"

#include <wx/timer.h>

namespace zkx {

// The gauge for one parameter value: the scale follows the limits
// ("limit_lo", "limit_hi") and the window's height, the value text jumps to a
// new value at once and the pointer glides there on a 50 ms timer.
class CircularMeter : public CircularGaugeControl {
public:
    static constexpr int kTimerId = 6001;
    static constexpr int kTickMilliseconds = 50;

    CircularMeter();
    CircularMeter(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id = wxID_ANY,
                  const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxDefaultSize, long style = 0,
                  const wxString& name = "CircularMeter");
    ~CircularMeter() override;

    bool Create(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                const wxSize& size, long style, const wxString& name) override;
    void SetProperties(const zk::PropertyMap& properties) override;
    void SetValue(double value) override;

    bool IsMoving() const { return timer_.IsRunning(); }
    double GetCurrent() const { return motion_.GetCurrent(); }
    // One timer tick, as the timer would give it; true when at rest.
    bool Tick();

private:
    void AutoScale(zk::PropertyMap& map);
    void OnTimer(wxTimerEvent& event);
    void OnMeterSize(wxSizeEvent& event);

    wxTimer timer_;
    zk::MeterMotion motion_;

    wxDECLARE_DYNAMIC_CLASS(CircularMeter);
};

// Hue in degrees, saturation and value 0..1, as parameter views pick their
// fixed colours.
wxColour MakeColourFromHSV(double hue, double saturation, double value);

} // namespace zkx
