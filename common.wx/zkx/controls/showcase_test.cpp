/*
 * A showcase that puts meters, bars, a graph, LEDs, a button and a status bar on one window and
 * waits for them to settle. The controls sit on a two-colour panel, so a see-through one can be
 * judged by what shows behind it. The test fails if the window does not appear or the watched
 * needles do not come to rest; how things look is left to whoever views the optional picture.
 */
#include "zkx/controls/awx_led.h"
#include "zkx/controls/bar_graph_control.h"
#include "zkx/controls/circular_meter.h"
#include "zkx/controls/gradient_button.h"
#include "zkx/controls/status_bar.h"
#include "zkx/controls/xy_graph_control.h"

#include "controls_test_support.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>

namespace zkx {
namespace {

// Settings for one meter: range, label and unit vary, while the rest is the same for all the
// meters here.
zk::PropertyMap Meter(double lo, double hi, const wchar_t* label, const wchar_t* unit)
{
    zk::PropertyMap map;
    map.SetDouble(L"limit_lo", lo);
    map.SetDouble(L"limit_hi", hi);
    map.SetString(L"label", label);
    map.SetString(L"unit", unit);
    map.SetString(L"display NAN text", L"---");
    map.SetBool(L"show extra unit", true);
    map.SetULong(L"color value", 0x00000000);
    map.SetULong(L"color label", 0x00804000);
    return map;
}

// Every control of the library on one window; with ZK_CONTROLS_SCREENSHOT
// set it writes a picture of them there, for a person to look at.
TEST(ControlsShowcase, AllControlsOnOneWindow)
{
    wxFrame* frame = test::ShowFrame(wxSize(1220, 700));
    auto* panel = new test::TwoColourPanel(frame);
    // Sized by hand because the controls are placed in fixed pixels. With a width of 1220 the
    // colours meet at x = 610, which runs through the voltage meter at 510 to 690.
    panel->SetSize(frame->GetClientSize());

    auto* speed = new CircularMeter(Meter(0, 1500, L"Motor speed actual value", L"1/min"), panel, wxID_ANY,
                                    wxPoint(10, 10), wxSize(240, 240));
    speed->SetValue(750);
    auto* torque = new CircularMeter(Meter(-20, 80, L"Torque", L"Nm"), panel, wxID_ANY, wxPoint(260, 10),
                                     wxSize(240, 240));
    torque->SetValue(35);
    auto* none = new CircularMeter(Meter(0, 400, L"Voltage", L"V"), panel, wxID_ANY, wxPoint(510, 10),
                                   wxSize(180, 180));
    // The case of a meter without a number; its map carries the text "---" for NAN.
    none->SetValue(NAN);
    auto* small = new CircularMeter(Meter(0, 50, L"Temp", L"C"), panel, wxID_ANY, wxPoint(510, 200), wxSize(90, 90));
    small->SetValue(20);
    auto* big = new CircularMeter(Meter(0, 100, L"Load", L"%"), panel, wxID_ANY, wxPoint(700, 10), wxSize(420, 420));
    big->SetValue(63);

    auto* bar = new BarGraphControl(panel, wxID_ANY, "", wxPoint(10, 270), wxSize(80, 200));
    bar->SetBackgroundColour(*wxWHITE);
    bar->SetMaximum(10000, false);
    bar->SetValue(6200, false);
    // The text is given apart from the value and has to be kept in step by hand: 6200 of 10000 is
    // 62 %.
    bar->SetText("62 %", true);
    // Gets no background colour, unlike the bar before it; at x = 100 to 180 the red half lies
    // beneath.
    auto* glass = new BarGraphControl(panel, wxID_ANY, "", wxPoint(100, 270), wxSize(80, 200), wxTRANSPARENT_WINDOW);
    glass->SetMaximum(10000, false);
    glass->SetBarColour(wxColour(255, 200, 0), false);
    glass->SetValue(3000, false);
    glass->SetText("30 %", true);

    auto* graph = new XYGraphControl(panel, wxID_ANY, "", wxPoint(200, 270), wxSize(300, 200));
    graph->SetBackgroundColour(*wxWHITE);
    graph->SetCurveRange(0, 0, -1, 6.3, 1);
    graph->SetCurveColour(0, *wxRED);
    graph->SetCurveWidth(0, 2);
    graph->SetCurveRange(1, 0, -1, 6.3, 1);
    graph->SetCurveColour(1, *wxBLUE);
    // The 64 points run from x = 0 to 63 * 0.1 = 6.3. The sine stays between -1 and 1, while the
    // cosine reaches 1.3 and so leaves the range set for its curve.
    for (int i = 0; i < 64; ++i) {
        graph->AddPoint(0, i * 0.1, std::sin(i * 0.1));
        graph->AddPoint(1, i * 0.1, std::cos(i * 0.1) * 1.3);
    }

    auto* ledOn = new awxLed(panel, wxID_ANY, wxPoint(10, 490), wxSize(24, 24));
    ledOn->SetColour(awxLed::kGreen);
    ledOn->SetState(1);
    // Left without a colour or state, to show the LED as it is when constructed.
    new awxLed(panel, wxID_ANY, wxPoint(40, 490), wxSize(24, 24));
    auto* ledYellow = new awxLed(panel, wxID_ANY, wxPoint(70, 490), wxSize(24, 24));
    ledYellow->SetColour(awxLed::kYellow);
    ledYellow->SetState(1);

    auto* button = new wxGradientButton(panel, wxID_ANY, "Drive settings", wxDefaultPosition, wxSize(160, 26));
    button->Move(110, 490);  // the button takes no position of its own

    auto* status = new StatusBar(frame);
    frame->SetStatusBar(status);
    status->SetStatusText("Ready");
    // Both getters create their control on first use. The gauge comes second and so ends up to the
    // left of this text.
    status->GetFieldTextCtrl(7001)->SetValue("MANUAL");
    status->GetFieldGauge()->SetValue(40);
    status->SetConnectionState(2);
    // The status bar takes room from the frame, so the frame is told to lay out its children
    // again.
    frame->SendSizeEvent();

    ASSERT_TRUE(test::WaitShown(big));
    // Needles move over time, so a picture taken earlier could catch them halfway. Only these
    // three meters are waited for.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !speed->IsMoving() && !torque->IsMoving() && !big->IsMoving(); }));
    if (const char* shot = std::getenv("ZK_CONTROLS_SCREENSHOT")) {
        zktest::Pump(std::chrono::milliseconds(300));
        EXPECT_TRUE(zktest::TakeScreenshot(shot));
    }
    // Destroying the frame takes the panel, the controls and the status bar with it, so none is
    // deleted on its own.
    frame->Destroy();
}

} // namespace
} // namespace zkx
