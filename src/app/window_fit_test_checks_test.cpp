// The window-fit check on small windows made for it: each cut it must find,
// and the same content given its room, which it must pass.

#include "app/window_fit_test_checks.h"
#include "support/gui_driver.h"
#include "zkx/controls/bar_graph_control.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zktest::FitFaultKind;

// One text serves both the clipped and the fitting cases, so only the room given to it decides
// whether a fault is expected.
const wxString kLongText = "Acceptance of the drive's serial number 1234567890";

// A panel that cannot scroll, holding a button placed past its right edge.
void ButtonBeyondPanel(wxPanel& panel)
{
    // The width comes from the frame because the panel may not have taken the frame's size yet
    // when this runs. Starting 50 pixels past that width, the whole button lies beyond the panel's
    // client area once the panel fills the frame.
    new wxButton(&panel, wxID_ANY, "Far", wxPoint(panel.GetParent()->GetClientSize().x + 50, 10));
}

// Both variants have the same 700 pixel area in a 300 pixel window; only the horizontal scroll
// rate differs. The button starts at 600, inside the virtual area, so a rate of 0 yields the
// single kNoScrolling fault for the window and none for the button.
void ScrolledArea(wxPanel& panel, bool scrolls)
{
    auto* area = new wxScrolledWindow(&panel, wxID_ANY, wxPoint(0, 0), wxSize(300, 200));
    new wxButton(area, wxID_ANY, "Far", wxPoint(600, 10));
    area->SetVirtualSize(700, 100);
    area->SetScrollRate(scrolls ? 10 : 0, 10);
}

// A grid whose first column has that label, width and value in its second
// row; a second column stays empty, and no text overflows into it.
void GridColumn(wxPanel& panel, const wxString& label, int width, const wxString& value)
{
    auto* grid = new wxGrid(&panel, wxID_ANY, wxPoint(0, 0), wxSize(350, 150));
    grid->CreateGrid(2, 2);
    // CheckCells skips any cell that may overflow, so without this line the narrow cell would go
    // unreported.
    grid->SetDefaultCellOverflow(false);
    grid->SetColLabelValue(0, label);
    // The check takes 4 pixels of margin off this width and allows 1 of slack: at 30 a label is
    // cut once its text is wider than 27, at 100 a value once it is wider than 97.
    grid->SetColSize(0, width);
    grid->SetColLabelValue(1, "B");
    // Row 0 stays empty, so the check has to go on past the first row to find the cut.
    grid->SetCellValue(1, 0, value);
}

// A field that draws its value and unit itself, of that width.
void ValueWithUnit(wxPanel& panel, int width)
{
    new zkx::TextWithUnitCtrl(&panel, wxID_ANY, "-1460", "rpm", zk::PropertyMap(), wxDefaultPosition,
                              wxSize(width, -1));
}

struct Case {
    const char* what;
    // Fills the frame's only panel, which takes the frame's size.
    std::function<void(wxPanel&)> make;
    // The exact kinds in the order the walk reports them; empty means the window must pass, and an
    // extra fault fails the case as much as a missing one.
    std::vector<FitFaultKind> found;
};

// The table is built before the toolkit runs, so its entries only hold functions; controls are
// created when the test calls make, and each belongs to its parent window.
const Case kCases[] = {
    {"a label narrower than its text",
     [](wxPanel& panel) { new wxStaticText(&panel, wxID_ANY, kLongText, wxDefaultPosition, wxSize(60, -1), wxST_NO_AUTORESIZE); },
     {FitFaultKind::kTextClipped}},
    {"a label as wide as its text",
     [](wxPanel& panel) { new wxStaticText(&panel, wxID_ANY, kLongText); },
     {}},
    {"a value wider than its field",
     [](wxPanel& panel) { new wxTextCtrl(&panel, wxID_ANY, kLongText, wxDefaultPosition, wxSize(80, -1), wxTE_READONLY); },
     {FitFaultKind::kValueClipped}},
    {"a field sized for its value",
     [](wxPanel& panel) {
         auto* field = new wxTextCtrl(&panel, wxID_ANY, kLongText, wxDefaultPosition, wxDefaultSize, wxTE_READONLY);
         // Room for the frame and padding of any theme.
         field->SetSize(field->GetTextExtent(kLongText).x + 60, -1);
     },
     {}},
    {"a column narrower than its label", [](wxPanel& panel) { GridColumn(panel, "Acceptance", 30, ""); },
     {FitFaultKind::kColumnLabelClipped}},
    {"a cell narrower than its value",
     [](wxPanel& panel) { GridColumn(panel, "V", 100, "1: Analog in 1 and more"); },
     {FitFaultKind::kCellValueClipped}},
    {"a drawn value whose unit falls off its field", [](wxPanel& panel) { ValueWithUnit(panel, 40); },
     {FitFaultKind::kDrawnCaptionClipped}},
    {"a drawn value and unit with their room", [](wxPanel& panel) { ValueWithUnit(panel, 200); }, {}},
    {"a bar graph narrower than its text",
     [](wxPanel& panel) { new zkx::BarGraphControl(&panel, wxID_ANY, "Pump 1 load", wxPoint(0, 0), wxSize(40, 200)); },
     {FitFaultKind::kDrawnCaptionClipped}},
    {"a bar graph with room for its text",
     [](wxPanel& panel) { new zkx::BarGraphControl(&panel, wxID_ANY, "Pump 1 load", wxPoint(0, 0), wxSize(200, 200)); },
     {}},
    {"a button squeezed to no height",
     [](wxPanel& panel) { new wxButton(&panel, wxID_ANY, "Start", wxPoint(10, 10), wxSize(85, 0)); },
     {FitFaultKind::kSqueezed}},
    {"a child past the edge of a panel that cannot scroll", ButtonBeyondPanel, {FitFaultKind::kBeyondParent}},
    {"a child in the area a window scrolls", [](wxPanel& panel) { ScrolledArea(panel, true); }, {}},
    {"an area larger than its window, which does not scroll", [](wxPanel& panel) { ScrolledArea(panel, false); },
     {FitFaultKind::kNoScrolling}},
};

// Order and repeats are kept, so a fault reported twice does not match a single expected one.
std::vector<FitFaultKind> KindsOf(const std::vector<zktest::FitFault>& faults)
{
    std::vector<FitFaultKind> kinds;
    for (const zktest::FitFault& fault : faults)
        kinds.push_back(fault.kind);
    return kinds;
}

std::string Described(const std::vector<zktest::FitFault>& faults)
{
    std::string text;
    for (const zktest::FitFault& fault : faults)
        text += zktest::DescribeFitFault(fault).ToStdString() + "\n";
    return text;
}

// Asked once the toolkit runs.
wxRect Screen()
{
    return wxDisplay().GetGeometry();
}

TEST(WindowFitChecks, FindTheCutsOfEachWindowAndPassWhatFits)
{
    for (const Case& c : kCases) {
        // The frame has to fit on the screen, or kBeyondScreen would be added to what every case
        // finds.
        auto* frame = new wxFrame(nullptr, wxID_ANY, "fixture", wxPoint(0, 0), wxSize(600, 300));
        c.make(*new wxPanel(frame));
        frame->Show();
        // The walk returns at once for a window not yet shown on screen, and the cases that expect
        // no fault would then pass without being checked.
        ASSERT_TRUE(zktest::PumpUntil([&] { return frame->IsShownOnScreen(); }, 20s)) << c.what;
        zktest::Pump(100ms);
        const std::vector<zktest::FitFault> faults = zktest::FindFitFaults(*frame, "fixture", Screen());
        EXPECT_EQ(KindsOf(faults), c.found) << c.what << "\n" << Described(faults);
        frame->Destroy();
    }
}

TEST(WindowFitChecks, AWindowLargerThanTheScreenIsNamedWithBothSizes)
{
    const wxRect screen = Screen();
    // Only the width exceeds the screen, and the frame has no children, so kBeyondScreen is the
    // one fault to expect.
    auto* frame =
        new wxFrame(nullptr, wxID_ANY, "Actual Values", wxPoint(0, 0), wxSize(screen.width + 200, screen.height / 2));
    frame->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return frame->IsShownOnScreen(); }, 20s));
    zktest::Pump(100ms);
    const std::vector<zktest::FitFault> faults = zktest::FindFitFaults(*frame, "Actual Values", screen);
    // Stops the test here on a mismatch, since faults[0] is read next.
    ASSERT_EQ(KindsOf(faults), std::vector{FitFaultKind::kBeyondScreen}) << Described(faults);
    const std::string line = zktest::DescribeFitFault(faults[0]).ToStdString();
    EXPECT_NE(line.find("Actual Values: window beyond the screen"), std::string::npos) << line;
    EXPECT_NE(line.find(wxString::Format("has %dx%d", screen.width, screen.height).ToStdString()), std::string::npos)
        << line;
    frame->Destroy();
}

// The failure line names what a person needs to mend the cut.
TEST(WindowFitChecks, AClippedTextIsNamedWithItsControlTextAndSizes)
{
    // Filled in by hand, so the expected line does not depend on the fonts or theme of the machine
    // and can be compared whole.
    zktest::FitFault fault{FitFaultKind::kValueClipped, "Device Info", "wxTextCtrl \"serial\" in wxPanel", "1234567890",
                           {96, 30}, {80, 30}};
    EXPECT_EQ(zktest::DescribeFitFault(fault),
              "Device Info: value wider than its field: wxTextCtrl \"serial\" in wxPanel: \"1234567890\": "
              "needs 96x30, has 80x30");
}

} // namespace
