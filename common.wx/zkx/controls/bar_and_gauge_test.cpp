/*
 * Tests the bar graph, the circular gauge and the circular meter in real windows. The drawing
 * tests set a value, wait until the control is shown and read back pixels, polling where a repaint
 * may still be pending. The meter tests mostly follow its properties and its current value while
 * the pointer moves to a target.
 */
#include "zkx/controls/bar_graph_control.h"
#include "zkx/controls/circular_gauge_control.h"
#include "zkx/controls/circular_meter.h"

#include "controls_test_support.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zkx {
namespace {

using test::Near;
using test::ReadPixel;
using test::TwoColourPanel;
using test::WaitForPixel;

TEST(BarGraphControl, HalfValueFillsHalfTheHeightBetweenTheMargins)
{
    wxFrame* frame = test::ShowFrame(wxSize(200, 240));
    auto* bar = new BarGraphControl(frame, wxID_ANY, "", wxPoint(10, 10), wxSize(100, 200));
    bar->SetBackgroundColour(*wxWHITE);
    bar->SetMaximum(10000, false);
    bar->SetValue(5000, true);
    ASSERT_TRUE(test::WaitShown(bar));
    // Empty text: 200 - 2 x 15 margin = 170 pixels for the bar, half of it blue.
    ASSERT_TRUE(WaitForPixel(bar, 50, 200 - 15 - 2, *wxBLUE));
    // The bar spans rows 15 to 184, so half of it is rows 100 to 184: 85 blue pixels in any column
    // through the bar. Row 20, checked below, lies in its empty upper half.
    int blue = 0;
    for (int y = 0; y < 200; ++y)
        blue += Near(ReadPixel(bar, 50, y), *wxBLUE);
    EXPECT_EQ(blue, 85);
    EXPECT_TRUE(Near(ReadPixel(bar, 50, 20), *wxWHITE));
    EXPECT_TRUE(Near(ReadPixel(bar, 5, 180), *wxWHITE)) << "left of the bar";
    EXPECT_FALSE(bar->AcceptsFocus());
    frame->Destroy();
}

TEST(BarGraphControl, TransparentBarShowsTheParentsDrawing)
{
    wxFrame* frame = test::ShowFrame(wxSize(200, 240));
    auto* panel = new TwoColourPanel(frame);
    panel->SetSize(frame->GetClientSize());
    // The bar's window starts at panel x = 50, so its columns 5 and 95 lie over panel columns 55
    // and 145, one expected in each of the parent's colours.
    auto* bar = new BarGraphControl(panel, wxID_ANY, "", wxPoint(50, 10), wxSize(100, 200), wxTRANSPARENT_WINDOW);
    bar->SetMaximum(10000, false);
    bar->SetValue(5000, true);
    ASSERT_TRUE(test::WaitShown(bar));
    EXPECT_TRUE(WaitForPixel(bar, 5, 20, TwoColourPanel::kLeft));
    EXPECT_TRUE(WaitForPixel(bar, 95, 20, TwoColourPanel::kRight));
    EXPECT_TRUE(WaitForPixel(bar, 50, 180, *wxBLUE));
    frame->Destroy();
}

zk::PropertyMap GaugeProperties(double value)
{
    zk::PropertyMap map;
    map.SetDouble(L"start value", 0);
    map.SetDouble(L"end value", 100);
    map.SetDouble(L"marker increment", 2);
    map.SetDouble(L"value", value);
    return map;
}

// The pointer at mid-scale points straight up from the centre (R, R).
bool PointerDarkAt(wxWindow* gauge, int R, int y)
{
    // Accepts column R or the one left of it, so a pointer drawn just beside the centre line still
    // counts, and keeps polling until the repaint has happened.
    return zktest::PumpUntil([&] {
        return Near(ReadPixel(gauge, R, y), *wxBLACK, 60) || Near(ReadPixel(gauge, R - 1, y), *wxBLACK, 60);
    });
}

TEST(CircularGaugeControl, PointerCornersAndResize)
{
    wxFrame* frame = test::ShowFrame(wxSize(420, 340));
    auto* panel = new TwoColourPanel(frame);
    panel->SetSize(frame->GetClientSize());
    // At panel x = 110, gauge columns 2 and 197 lie over panel columns 112 and 307, which are
    // expected to show different parent colours.
    auto* gauge = new CircularGaugeControl(GaugeProperties(50), panel, wxID_ANY, wxPoint(110, 10), wxSize(200, 200));
    ASSERT_TRUE(test::WaitShown(gauge));
    const int R = gauge->GetRadius();
    ASSERT_EQ(R, 99);
    EXPECT_TRUE(PointerDarkAt(gauge, R, R / 2));
    EXPECT_TRUE(WaitForPixel(gauge, 2, 2, TwoColourPanel::kLeft)) << "round face: corners show the parent";
    EXPECT_TRUE(WaitForPixel(gauge, 197, 2, TwoColourPanel::kRight));

    // NaN takes the pointer away, so the spot where it was dark must turn white. Both columns that
    // PointerDarkAt accepts are checked.
    gauge->SetValue(NAN);
    EXPECT_TRUE(WaitForPixel(gauge, R, R / 2, *wxWHITE));
    EXPECT_TRUE(Near(ReadPixel(gauge, R - 1, R / 2), *wxWHITE));
    EXPECT_TRUE(Near(ReadPixel(gauge, R, R), *wxBLACK)) << "the centre disc stays";

    // The value is restored before resizing, so there is a pointer to look for at the new radius.
    gauge->SetValue(50);
    gauge->SetSize(300, 300);
    const int R2 = gauge->GetRadius();
    EXPECT_TRUE(PointerDarkAt(gauge, R2, R2 / 2));
    EXPECT_TRUE(WaitForPixel(gauge, 297, 2, TwoColourPanel::kRight));
    frame->Destroy();
}

TEST(CircularGaugeControl, RectangularStyleCoversTheWholeWindow)
{
    wxFrame* frame = test::ShowFrame(wxSize(420, 240));
    auto* panel = new TwoColourPanel(frame);
    panel->SetSize(frame->GetClientSize());
    zk::PropertyMap map = GaugeProperties(50);
    map.SetLong(L"gauge style", 1);
    auto* gauge = new CircularGaugeControl(map, panel, wxID_ANY, wxPoint(110, 10), wxSize(200, 200));
    ASSERT_TRUE(test::WaitShown(gauge));
    // Near the corner the round face would let the parent through; here it must be the gauge's own
    // white.
    EXPECT_TRUE(WaitForPixel(gauge, 3, 3, *wxWHITE));
    EXPECT_TRUE(PointerDarkAt(gauge, 99, 50));
    frame->Destroy();
}

TEST(CircularMeter, PointerComesToRestForEveryTarget)
{
    wxFrame* frame = test::ShowFrame(wxSize(240, 240));
    zk::PropertyMap map;
    map.SetDouble(L"limit_lo", -100);
    map.SetDouble(L"limit_hi", 100);
    auto* meter = new CircularMeter(map, frame, wxID_ANY, wxPoint(10, 10), wxSize(200, 200));
    ASSERT_TRUE(test::WaitShown(meter));
    EXPECT_EQ(meter->GetProperties().GetDouble(L"start value", 0), -100);
    EXPECT_EQ(meter->GetProperties().GetDouble(L"end value", 0), 100);
    // The targets move the pointer up to the limit, back down to 0 and on into the negative half.
    for (double target : {100.0, 0.0, -50.0}) {
        meter->SetValue(target);
        // The default of 1e9 matches no target, so a missing property fails the check instead of
        // passing by chance.
        EXPECT_EQ(meter->GetProperties().GetDouble(L"display value", 1e9), target) << "the text shows it at once";
        EXPECT_TRUE(zktest::PumpUntil([meter] { return !meter->IsMoving(); })) << target;
        EXPECT_EQ(meter->GetCurrent(), target);
        EXPECT_EQ(meter->GetProperties().GetDouble(L"value", 1e9), target);
    }
    meter->SetValue(NAN);
    EXPECT_FALSE(meter->IsMoving()) << "NaN shows at once";

    // New properties without a value keep the shown one.
    meter->SetValue(30);
    // Waits for rest, so the value that must survive the new properties is exactly 30 and not a
    // step on the way.
    ASSERT_TRUE(zktest::PumpUntil([meter] { return !meter->IsMoving(); }));
    zk::PropertyMap fresh;
    fresh.SetDouble(L"limit_lo", 0);
    fresh.SetDouble(L"limit_hi", 1500);
    meter->SetProperties(fresh);
    EXPECT_EQ(meter->GetProperties().GetDouble(L"value", 0), 30);
    EXPECT_EQ(meter->GetProperties().GetDouble(L"end value", 0), 1500);
    const double increment = meter->GetProperties().GetDouble(L"marker increment", 0);
    // The increment is read before shrinking to a height of 8, where the scale has to choose
    // another one.
    meter->SetSize(8, 8);
    EXPECT_NE(meter->GetProperties().GetDouble(L"marker increment", 0), increment) << "the scale follows the height";
    frame->Destroy();
}

TEST(CircularMeter, ParameterViewColours)
{
    // Channels are cut, not rounded: the smallest is 255 * (1 - 0.1) = 229.5, giving 229. In the
    // second colour green is 255 * 0.925 = 235.875, giving 235.
    EXPECT_EQ(MakeColourFromHSV(231, 0.1, 1.0), wxColour(229, 233, 255));
    EXPECT_EQ(MakeColourFromHSV(42, 0.25, 1.0), wxColour(255, 235, 191));
}

TEST(CircularMeter, FirstStepsCloseFortyPercent)
{
    wxFrame* frame = test::ShowFrame(wxSize(240, 240));
    zk::PropertyMap map;
    map.SetDouble(L"limit_lo", 0);
    map.SetDouble(L"limit_hi", 100);
    auto* meter = new CircularMeter(map, frame, wxID_ANY, wxPoint(10, 10), wxSize(200, 200));
    // SetValue takes the first step itself: 40% of the way from 0 to 100 is 40. The Tick below
    // adds 40% of the remaining 60, giving 64.
    meter->SetValue(100);
    EXPECT_DOUBLE_EQ(meter->GetCurrent(), 40);
    meter->Tick();
    EXPECT_DOUBLE_EQ(meter->GetCurrent(), 64);
    // A step taken here would have moved the pointer to 64 - 0.4 * 14 = 58.4; staying at 64 shows
    // that only Tick advances a pointer already moving.
    meter->SetValue(50);  // only the target changes while it moves
    EXPECT_DOUBLE_EQ(meter->GetCurrent(), 64);
    EXPECT_TRUE(meter->IsMoving());
    frame->Destroy();
}

} // namespace
} // namespace zkx
