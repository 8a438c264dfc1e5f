/*
 * Adds an automatic scale and a moving pointer to the gauge. SetValue hands the target to motion_
 * and updates the text at once; Tick then moves "value" step by step until motion_ reports rest
 * and the timer stops. AutoScale writes derived scale keys into a property map and runs on
 * creation, on new properties and on each resize.
 */
#include "zkx/controls/circular_meter.h"

#include "zkx/controls/draw_helpers.h"

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(CircularMeter, CircularGaugeControl);

CircularMeter::CircularMeter() : timer_(this, kTimerId) {}

CircularMeter::CircularMeter(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID, const wxPoint& pos,
                             const wxSize& size, long, const wxString&)
    : timer_(this, kTimerId)
{
    CircularMeter::Create(properties, parent, wxID_ANY, pos, size, 0, "CircularMeter");
}

CircularMeter::~CircularMeter() { timer_.Stop(); }

bool CircularMeter::Create(const zk::PropertyMap& properties, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style, const wxString& name)
{
    const bool created = CircularGaugeControl::Create(properties, parent, id, pos, size, style, name);
    Bind(wxEVT_TIMER, &CircularMeter::OnTimer, this, kTimerId);
    Bind(wxEVT_SIZE, &CircularMeter::OnMeterSize, this);
    // Needs the created window, because it measures text and reads the height.
    AutoScale(properties_);
    return created;
}

void CircularMeter::SetProperties(const zk::PropertyMap& properties)
{
    zk::PropertyMap copy = properties;
    // Carries the current reading over when the new map has none, so changing settings does not
    // reset the pointer or the text.
    for (const wchar_t* key : {L"value", L"display value"})
        if (properties_.Contains(key))
            copy.CopyValue(key, properties_, zk::PropertySetMode::kAddMissing);
    AutoScale(copy);
    CircularGaugeControl::SetProperties(copy);
}

void CircularMeter::AutoScale(zk::PropertyMap& map)
{
    const int zeroDot = GetTextSize(this, "0.").x;
    const zk::MeterScale s =
        zk::AutoScale(map.GetDouble(L"limit_lo", 0.0), map.GetDouble(L"limit_hi", 0.0), GetSize().y, zeroDot);
    map.SetDouble(L"start value", s.startValue);
    map.SetDouble(L"end value", s.endValue);
    motion_.SetSpan(s.endValue - s.startValue);
    // An empty scale leaves the marker keys in the map as they were; only start, end and the
    // motion's span are updated.
    if (s.empty)
        return;
    map.SetDouble(L"marker increment", s.markerIncrement);
    map.SetLong(L"thin marker factor", s.thinFactor);
    map.SetLong(L"medium marker factor", s.mediumFactor);
    map.SetULong(L"thick marker factor", s.thickFactor);
    map.SetULong(L"scale text factor", s.textFactor);
    map.SetLong(L"scale text precision", s.textPrecision);
}

void CircularMeter::SetValue(double value)
{
    motion_.SetTarget(value);
    SetDisplayValue(value);
    // At rest, the first step is taken at once and the timer starts only if more are needed. While
    // it runs, the next tick picks up the new target, so frequent calls do not speed up the
    // pointer.
    if (!timer_.IsRunning() && !Tick())
        timer_.Start(kTickMilliseconds);
}

bool CircularMeter::Tick()
{
    const bool atRest = motion_.Tick();
    // Must be the base version: this class's SetValue would make the intermediate position the new
    // target.
    CircularGaugeControl::SetValue(motion_.GetCurrent());
    if (atRest) {
        timer_.Stop();
        SetDisplayValue(motion_.GetTarget());
    }
    return atRest;
}

void CircularMeter::OnTimer(wxTimerEvent&) { Tick(); }

wxColour MakeColourFromHSV(double hue, double saturation, double value)
{
    return ToWxColour(zk::MakeColourFromHSV(hue, saturation, value));
}

void CircularMeter::OnMeterSize(wxSizeEvent& event)
{
    // Changes properties_ without a repaint of its own. Skip passes the event on to the gauge's
    // OnSize, which calls Refresh.
    AutoScale(properties_);
    event.Skip();
}

} // namespace zkx
