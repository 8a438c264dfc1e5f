/*
 * Checks the graph, the awxLed lamp and the wxGradientButton in shown windows, by reading pixels
 * and by asking for their state. WaitForPixel lets a paint arrive, after which ReadPixel looks at
 * further spots of the same picture. The button tests use either simulated pointer input, which
 * needs pumping to arrive, or mouse events passed directly to the handler, whose effect is there
 * on return. ButtonFixture counts the button events that reach the frame.
 */
#include "zkx/controls/awx_led.h"
#include "zkx/controls/gradient_button.h"
#include "zkx/controls/xy_graph_control.h"

#include "controls_test_support.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <wx/panel.h>
#include <wx/uiaction.h>

namespace zkx {
namespace {

using test::Near;
using test::ReadPixel;
using test::WaitForPixel;

TEST(XYGraphControl, GridCurveEndCrossAndTopRow)
{
    wxFrame* frame = test::ShowFrame(wxSize(240, 160));
    // Client 211 x 111: plot 201 x 101 at (5, 5), grid lines every 20 and 10 pixels.
    auto* graph = new XYGraphControl(frame, wxID_ANY, "", wxPoint(10, 10), wxSize(211, 111));
    graph->SetBackgroundColour(*wxWHITE);
    graph->SetCurveRange(0, 0, 0, 10, 10);
    graph->SetCurveColour(0, *wxRED);
    graph->SetCurveRange(1, 0, 0, 10, 10);
    graph->SetCurveColour(1, *wxBLUE);
    // With 0 to 10 spread over 201 columns from 5, these x values land on columns 5, 45 and 105; y
    // 5 lands on row 55. The curve therefore ends, and its cross stands, at (105, 55).
    for (double x : {0.0, 2.0, 5.0})
        graph->AddPoint(0, x, 5.0);
    // The y maximum maps to row 5, the first row inside the clipping region, so an error of one
    // pixel would hide this curve.
    graph->AddPoint(1, 0, 10);
    graph->AddPoint(1, 10, 10);
    graph->SetShowEndMarker(1);
    ASSERT_TRUE(test::WaitShown(graph));
    graph->Refresh();
    const wxColour grid(192, 192, 192);
    // Column 145 is the seventh grid line after the left edge. Row 30 lies between the horizontal
    // lines at 25 and 35, so only a vertical line can colour this pixel.
    EXPECT_TRUE(WaitForPixel(graph, 5 + 20 * 7, 30, grid)) << "a vertical grid line";
    EXPECT_TRUE(Near(ReadPixel(graph, 0, 50), *wxBLACK)) << "the frame";
    EXPECT_TRUE(Near(ReadPixel(graph, 50, 55), *wxRED)) << "the curve at y 5 maps to the middle row";
    EXPECT_TRUE(Near(ReadPixel(graph, 105, 60), *wxRED)) << "the end cross reaches 5 below";
    EXPECT_TRUE(Near(ReadPixel(graph, 110, 55), *wxRED)) << "and 5 to the right";
    // Column 150 is beyond the end of the curve and of its cross at 110, so red here would mean
    // the line ran on. Row 55 is itself a grid row, hence the two accepted colours.
    EXPECT_TRUE(Near(ReadPixel(graph, 150, 55), grid) || Near(ReadPixel(graph, 150, 55), *wxWHITE));
    EXPECT_TRUE(Near(ReadPixel(graph, 100, 5), *wxBLUE)) << "a flat curve at y maximum on the top row";
    EXPECT_FALSE(graph->AcceptsFocus());
    frame->Destroy();
}

TEST(XYGraphControl, CapacityIsBoundedAndTheOldestPointFallsOut)
{
    wxFrame* frame = test::ShowFrame(wxSize(100, 100));
    auto* graph = new XYGraphControl(frame, wxID_ANY, "");
    // The negative count becomes a capacity of 0, so the point added next is not kept.
    graph->SetMaxPoints(-5);
    graph->AddPoint(0, 1, 1);
    EXPECT_EQ(graph->GetCurve(0).points.GetCount(), 0u);
    graph->SetMaxPoints(2000000000);
    // Read from the last curve, to show that the limit reaches all of them.
    EXPECT_EQ(graph->GetCurve(3).points.GetMaxCount(), 1048576u);
    graph->SetMaxPoints(256);
    // The x values 0 to 256 are one more than fit: x 0 drops out and index 0 then holds x 1.
    for (int i = 0; i < 257; ++i)
        graph->AddPoint(2, i, 0);
    EXPECT_EQ(graph->GetCurve(2).points.GetCount(), 256u);
    EXPECT_EQ(graph->GetCurve(2).points.GetPair(0)->x, 1);
    graph->AddPoint(4, 0, 0);  // no such curve
    graph->SetCurveColour(-1, *wxRED);
    frame->Destroy();
}

TEST(awxLed, BlinksAndShowsItsStates)
{
    wxFrame* frame = test::ShowFrame(wxSize(100, 100));
    frame->SetBackgroundColour(*wxWHITE);
    auto* led = new awxLed(frame, wxID_ANY, wxPoint(10, 10), wxSize(40, 30));
    led->SetColour(awxLed::kGreen);
    ASSERT_TRUE(test::WaitShown(led));
    const wxColour off(128, 128, 128);
    const wxColour green(0, 192, 0);
    // The lamp's middle: icon at ((40-16)/2, (30-16)/2), its body at (8, 10).
    const int x = 12 + 8;
    const int y = 7 + 10;
    EXPECT_TRUE(WaitForPixel(led, x, y, off));
    EXPECT_TRUE(Near(ReadPixel(led, 2, 2), *wxWHITE)) << "the parent's colour around the lamp";
    led->SetState(1);
    EXPECT_TRUE(WaitForPixel(led, x, y, green));
    // 3 has both bits set: the lowest one lights the lamp and, unlike state 2, it does not blink.
    led->SetState(3);
    EXPECT_TRUE(WaitForPixel(led, x, y, green)) << "state 3 shows its lowest bit";
    EXPECT_FALSE(led->IsBlinking());
    led->SetState(2);
    EXPECT_TRUE(led->IsBlinking());
    // The test does not assume which phase a blink starts in; it reads the phase and derives both
    // expected colours from it. Then it follows one full cycle, over to the other phase and back.
    const int phase = led->GetBlinkPhase();
    const wxColour first = phase == 1 ? green : off;
    const wxColour second = phase == 1 ? off : green;
    EXPECT_TRUE(WaitForPixel(led, x, y, first));
    EXPECT_TRUE(zktest::PumpUntil([&] { return led->GetBlinkPhase() != phase; }));
    EXPECT_TRUE(WaitForPixel(led, x, y, second));
    EXPECT_TRUE(zktest::PumpUntil([&] { return led->GetBlinkPhase() == phase; }));
    EXPECT_TRUE(WaitForPixel(led, x, y, first));
    led->SetState(0);
    EXPECT_FALSE(led->IsBlinking());
    led->SetState(2);
    led->Destroy();  // destroyed while blinking
    // Gives a blink timer that outlived its lamp the time to fire.
    zktest::Pump(std::chrono::milliseconds(600));
    // The 8 x 8 asked for is less than the 16 x 16 icon, which sets the minimum size.
    auto* small = new awxLed(frame, wxID_ANY, wxPoint(60, 60), wxSize(8, 8));
    EXPECT_EQ(small->GetMinSize(), wxSize(16, 16));
    frame->Destroy();
}

// A lamp of a file or of an offline drive must not pass for a lit one.
TEST(awxLed, ALampThatIsNotLiveIsPaleWhateverItsState)
{
    wxFrame* frame = test::ShowFrame(wxSize(100, 100));
    frame->SetBackgroundColour(*wxWHITE);
    auto* led = new awxLed(frame, wxID_ANY, wxPoint(10, 10), wxSize(40, 30));
    led->SetColour(awxLed::kGreen);
    led->SetState(1);
    ASSERT_TRUE(test::WaitShown(led));
    const wxColour green(0, 192, 0);
    const int x = 12 + 8;
    const int y = 7 + 10;
    // The lamp must be seen lit first, so that the change to pale below is a real one.
    ASSERT_TRUE(WaitForPixel(led, x, y, green));
    // Washed out towards white: every channel light, as no lit lamp is.
    const auto pale = [&] {
        const wxColour c = ReadPixel(led, x, y);
        // The weakest channel decides: lit green (0, 192, 0) gives 0 and the unlit grey gives 128,
        // so neither normal look gets past 140.
        return std::min({c.Red(), c.Green(), c.Blue()}) > 140;
    };
    led->SetLive(false);
    EXPECT_TRUE(zktest::PumpUntil(pale)) << "a lit lamp goes pale";
    EXPECT_TRUE(led->IsLive() == false && led->GetState() == 1) << "and keeps its state";
    led->SetState(0);
    EXPECT_TRUE(zktest::PumpUntil(pale)) << "and so does an unlit one";
    // The state is set while the lamp is not live; going live again must bring out the stored
    // state without another SetState.
    led->SetState(1);
    led->SetLive(true);
    EXPECT_TRUE(WaitForPixel(led, x, y, green));
    frame->Destroy();
}

struct ButtonFixture {
    wxFrame* frame = test::ShowFrame(wxSize(300, 120));
    // A panel between, so the frame does not stretch its only child.
    wxPanel* panel = new wxPanel(frame);
    wxGradientButton* button = new wxGradientButton(panel, wxID_ANY, "Group", wxPoint(20, 20), wxSize(120, 45));
    int events = 0;

    ButtonFixture()
    {
        panel->SetSize(frame->GetClientSize());
        // Bound to the frame, not the button: a command event climbs from the button through the
        // panel to here, so this also proves that it propagates.
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
            EXPECT_EQ(e.GetId(), wxGradientButton::kId);
            ++events;
        });
        test::WaitShown(button);
    }
    ~ButtonFixture() { frame->Destroy(); }

    wxPoint Screen(int x, int y) const { return button->ClientToScreen(wxPoint(x, y)); }
};

TEST(wxGradientButton, BandsAndPressedLook)
{
    ButtonFixture f;
    // The fixture passed wxID_ANY, yet the button carries its own fixed id.
    EXPECT_EQ(f.button->GetId(), 6001);
    // The wide tolerance allows for the gradient having moved on a little by this row; the pressed
    // band is flat and is held to 2.
    EXPECT_TRUE(WaitForPixel(f.button, 3, 1, wxColour(132, 125, 132), 20)) << "top of the upper band";
    EXPECT_TRUE(Near(ReadPixel(f.button, 3, f.button->GetClientSize().y - 2), wxColour(57, 56, 57), 20));
    wxUIActionSimulator sim;
    sim.MouseMove(f.Screen(3, 3));
    sim.MouseDown();
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.button->IsPressed(); }));
    EXPECT_TRUE(WaitForPixel(f.button, 3, 3, wxColour(57, 56, 57), 2)) << "pressed: flat upper band";
    sim.MouseUp();
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.events == 1; }));
    // A second event from the same click would arrive in this time.
    zktest::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(f.events, 1);
    EXPECT_TRUE(WaitForPixel(f.button, 3, 1, wxColour(132, 125, 132), 20));
}

TEST(wxGradientButton, EventIsQueuedNotSentFromTheMouseHandler)
{
    ButtonFixture f;
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(5, 5));
    // ProcessEvent runs the handler before it returns and no event loop runs in between. A count
    // still at 0 after the release thus shows that the button event was queued, not sent.
    f.button->GetEventHandler()->ProcessEvent(down);
    ASSERT_TRUE(f.button->IsPressed());
    f.button->GetEventHandler()->ProcessEvent(down);
    EXPECT_TRUE(f.button->IsPressed()) << "a second press changes nothing";
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(5, 5));
    f.button->GetEventHandler()->ProcessEvent(up);
    EXPECT_FALSE(f.button->IsPressed());
    EXPECT_EQ(f.events, 0) << "not while the mouse handler runs";
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.events == 1; }));
}

TEST(wxGradientButton, ReleaseOutsideOrLostCaptureGivesNoEvent)
{
    ButtonFixture f;
    wxUIActionSimulator sim;
    sim.MouseMove(f.Screen(10, 10));
    sim.MouseDown();
    ASSERT_TRUE(zktest::PumpUntil([&] { return f.button->IsPressed(); }));
    // x 200 is beyond the 120 pixels of the button. The release still reaches it because the
    // button holds the mouse capture while pressed.
    sim.MouseMove(f.Screen(200, 10));
    zktest::Pump(std::chrono::milliseconds(50));
    EXPECT_TRUE(f.button->IsPressed()) << "stays pressed while the pointer is outside";
    sim.MouseUp();
    ASSERT_TRUE(zktest::PumpUntil([&] { return !f.button->IsPressed(); }));
    // The event would be queued, so its absence can be judged only after pumping.
    zktest::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(f.events, 0);

    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetPosition(wxPoint(10, 10));
    f.button->GetEventHandler()->ProcessEvent(down);
    ASSERT_TRUE(f.button->IsPressed());
    // The real capture is given up first and the notice passed in by hand, which imitates the
    // system taking the mouse away in mid-press.
    f.button->ReleaseMouse();
    wxMouseCaptureLostEvent lost(f.button->GetId());
    lost.SetEventObject(f.button);
    f.button->GetEventHandler()->ProcessEvent(lost);
    EXPECT_FALSE(f.button->IsPressed());
    EXPECT_TRUE(WaitForPixel(f.button, 3, 1, wxColour(132, 125, 132), 20)) << "normal look again";
    // This release is inside the button but finds no press to complete, so it must not count as a
    // click.
    wxMouseEvent up(wxEVT_LEFT_UP);
    up.SetPosition(wxPoint(10, 10));
    f.button->GetEventHandler()->ProcessEvent(up);
    zktest::Pump(std::chrono::milliseconds(100));
    EXPECT_EQ(f.events, 0);
}

TEST(wxGradientButton, LabelAndBestSize)
{
    ButtonFixture f;
    // Clears the minimum size and the cached best size, so that the next GetBestSize is worked out
    // from the label.
    f.button->SetMinSize(wxDefaultSize);
    f.button->InvalidateBestSize();
    int w = 0;
    int h = 0;
    f.button->GetTextExtent("Group", &w, &h);
    // The text plus 20 in width and 10 in height, but at least 40 x 20.
    EXPECT_EQ(f.button->GetBestSize(), wxSize(std::max(w + 20, 40), std::max(h + 10, 20)));
    // No InvalidateBestSize this time: SetLabel itself has to drop the cached size.
    f.button->SetLabel("Another group name");
    EXPECT_EQ(f.button->GetLabel(), "Another group name");
    f.button->GetTextExtent("Another group name", &w, &h);
    EXPECT_EQ(f.button->GetBestSize().x, w + 20);
    f.button->SetLabel("");
    // An empty label would give 0 + 20, so the lower limit of 40 applies.
    EXPECT_EQ(f.button->GetBestSize().x, 40);
}

} // namespace
} // namespace zkx
