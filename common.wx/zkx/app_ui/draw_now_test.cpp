#include "zkx/app_ui/draw_now.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace zkx {
namespace {

// A job holding the GUI thread builds a pane in a shown window: drawing it
// then must lay it out and paint it, yet leave a timer already due to the
// event loop, as it leaves input and close requests.
TEST(DrawShownWindowsNow, APaneBuiltDuringAJobIsPaintedWhileADueTimerWaits)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "job");
    auto* ground = new wxPanel(frame);
    int groundPaints = 0;
    ground->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(ground);
        ++groundPaints;
    });
    frame->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return groundPaints > 0; }));

    auto* pane = new wxPanel(ground, wxID_ANY, wxPoint(10, 10), wxSize(100, 50));
    int paints = 0;
    pane->Bind(wxEVT_PAINT, [&](wxPaintEvent&) {
        wxPaintDC dc(pane);
        ++paints;
    });
    wxTimer timer;
    int ticks = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) { ++ticks; });
    timer.StartOnce(1);
    wxMilliSleep(20);

    DrawShownWindowsNow();
    EXPECT_GT(paints, 0);
    EXPECT_EQ(ticks, 0);

    EXPECT_TRUE(zktest::PumpUntil([&] { return ticks == 1; }));
    // Hidden, it paints no more into the counters that end with the test.
    frame->Hide();
    frame->Destroy();
}

} // namespace
} // namespace zkx
