// One frame with every custom control and an open choice popup with its
// help text, written to $ZK_SCREENSHOT when that is set, so a person can
// look at them together.
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/check_box.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/combo_box.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/refresh_timer_ctrl.h"
#include "zkx/widgets/spin_button.h"
#include "zkx/widgets/text_sizer.h"
#include "zkx/widgets/tip_window.h"
#include "zkx/widgets/transparent_statics.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/fileconf.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdlib>

namespace zkx {
namespace {

using namespace std::chrono_literals;

// A 16 pixel square in the middle of a 24 pixel image. White is the mask colour, so a margin of 4
// pixels on every side stays transparent.
wxBitmap Marker()
{
    wxImage image(24, 24);
    image.SetRGB(wxRect(0, 0, 24, 24), 255, 255, 255);
    image.SetRGB(wxRect(4, 4, 16, 16), 250, 200, 0);
    image.SetMaskColour(255, 255, 255);
    return wxBitmap(image);
}

// Fills two cells, which is one full row of the two-column grid. The control must already be a
// child of the panel, since a sizer places windows but does not reparent them.
void AddRow(wxPanel* panel, wxFlexGridSizer* grid, const wxString& label, wxWindow* control)
{
    grid->Add(new wxStaticText(panel, wxID_ANY, label), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL);
}

// Builds all rows first, then opens the tip and the choice popup over the finished layout, so that
// the optional screenshot shows everything at once. The configuration file is needed because the
// refresh control reads its settings when it is made and writes them when it is destroyed.
TEST(WidgetsShowcase, EveryControlInOneFrameWithAnOpenPopup)
{
    delete wxConfigBase::Set(new wxFileConfig("test", "", wxString(std::getenv("HOME")) + "/showcase.conf", "",
                                              wxCONFIG_USE_LOCAL_FILE));
    wxFrame* frame = test::ShowFrame(wxSize(640, 520));
    auto* panel = new wxPanel(frame);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(CreateTextSizer(panel, "Custom controls & small widgets\n\nevery one of them in this frame"), 0,
                wxALL, 8);

    auto* grid = new wxFlexGridSizer(2, 6, 12);
    zk::PropertyMap mode;
    mode.SetString(L"choice_list", L"Auto,Manual,Off");
    mode.SetLong(L"value", 1);
    mode.SetString(L"helptext", L"Operating mode of the drive after power-up.");
    auto* choice = new ChoiceCtrl(mode, panel, wxID_ANY);
    choice->SetMinSize(wxSize(160, choice->GetBestSize().y));
    AddRow(panel, grid, "ChoiceCtrl", choice);
    auto* disabled = new ChoiceCtrl({"Disabled"}, panel, wxSize(160, choice->GetBestSize().y));
    disabled->Enable(false);
    AddRow(panel, grid, "ChoiceCtrl, disabled", disabled);
    // The combo box takes its entries as one string, joined by the control character 0x1F, which
    // none of the labels contains.
    const wxString sep(wxUniChar(0x1F));
    AddRow(panel, grid, "ComboBox", new ComboBox(panel, wxID_ANY, "1:Slow" + sep + "2:Normal" + sep + "3:Fast", "Normal"));
    auto* checks = new wxBoxSizer(wxHORIZONTAL);
    auto* labelled = new CheckBox(panel, wxID_ANY, "With label");
    labelled->SetValue(true);
    checks->Add(labelled);
    checks->Add(new CheckBox(panel, wxID_ANY, ""), 0, wxLEFT, 12);
    // Added by hand because AddRow takes a window, while the two check boxes sit together in a
    // sizer.
    grid->Add(new wxStaticText(panel, wxID_ANY, "CheckBox"), 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(checks);
    AddRow(panel, grid, "RefreshTimerCtrl", new RefreshTimerCtrl(panel, 8180));
    zk::PropertyMap volts;
    volts.SetLong(L"prec", 2);
    auto* voltage = new DoubleWithUnitCtrl(panel, wxID_ANY, "", "V", volts, wxDefaultPosition, wxSize(120, -1));
    voltage->SetValue(230.5);
    AddRow(panel, grid, "DoubleWithUnitCtrl", voltage);
    auto* delay = new UInt32WithUnitCtrl(panel, "", "ms", zk::PropertyMap(), wxSize(120, -1));
    delay->SetValue(4000);
    AddRow(panel, grid, "UInt32WithUnitCtrl", delay);
    AddRow(panel, grid, "SpinButton", new SpinButton(panel, wxID_ANY));

    auto* backdrop = new test::TwoColourPanel(panel);
    backdrop->SetMinSize(wxSize(260, 40));
    auto* overlay = new wxBoxSizer(wxHORIZONTAL);
    overlay->Add(new TransparentStaticBitmap(backdrop, Marker()), 0, wxALL | wxALIGN_CENTER_VERTICAL, 8);
    auto* see = new TransparentStaticText(backdrop, "Transparent text over two colours");
    see->SetForegroundColour(*wxWHITE);
    overlay->Add(see, 0, wxALIGN_CENTER_VERTICAL);
    backdrop->SetSizer(overlay);
    AddRow(panel, grid, "Transparent statics", backdrop);
    column->Add(grid, 0, wxALL, 8);
    panel->SetSizer(column);
    // The panel is sized and laid out directly, without waiting for a size event of the frame.
    panel->SetSize(frame->GetClientSize());
    panel->Layout();
    zktest::Pump(300ms);

    // No pointer is kept: the tip belongs to the window tree and goes away with the frame.
    new TipWindow(delay, "TipWindow: a tip beside its area\nsecond line", wxRect());
    ASSERT_TRUE(choice->ShowPopup(false, wxString()));
    zktest::Pump(500ms);
    ChoicePopupWindow* popup = nullptr;
    // ShowPopup only answers whether it worked, so the popup is looked up by type among the
    // children of the choice control.
    for (wxWindow* child : choice->GetChildren())
        if (auto* open = dynamic_cast<ChoicePopupWindow*>(child))
            popup = open;
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->IsShownOnScreen());
    if (const char* path = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(path));
    }
    // The popup is closed only now, after the screenshot that has to show it open.
    popup->Cancel();
    frame->Destroy();
    // Destroy only schedules a top-level window for deletion. Pumping events lets that happen
    // while the configuration is still installed, so the refresh control can store its state
    // there.
    zktest::Pump(50ms);
    delete wxConfigBase::Set(nullptr);
}

} // namespace
} // namespace zkx
