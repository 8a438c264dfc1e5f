/*
 * Checks the embedded check box on a live display: its forwarding of state, its click events and
 * its focus cue. The fixture builds a frame with a coloured panel, and a test adds boxes before it
 * calls Show, which does the layout. The focus cue is judged from screenshots by counting pixels
 * that differ from the background along the container's edge.
 */
#include "zkx/widgets/check_box.h"

#include "support/gui_driver.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/panel.h>
#include <wx/sizer.h>

namespace zkx {
namespace {

using namespace std::chrono_literals;

class CheckBoxTest : public testing::Test {
protected:
    // The strong green background makes the pixel comparison exact: whatever is painted over it in
    // another colour counts as a difference.
    CheckBoxTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "check box", wxPoint(0, 0), wxSize(300, 200));
        panel_ = new wxPanel(frame_);
        panel_->SetBackgroundColour(wxColour(40, 160, 60));
        sizer_ = new wxBoxSizer(wxVERTICAL);
        panel_->SetSizer(sizer_);
    }
    ~CheckBoxTest() override { frame_->Destroy(); }

    CheckBox* Add(const wxString& label)
    {
        auto* box = new CheckBox(panel_, 4711, label);
        sizer_->Add(box, 0, wxALL, 10);
        return box;
    }

    void Show()
    {
        // Boxes enter the sizer after the panel was made, so the layout must run here before
        // positions mean anything. The closing pump gives the first paint time to land.
        panel_->Layout();
        frame_->Show();
        frame_->Raise();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(200ms);
    }

    // Pixels on the container's outer ring that differ from the background.
    int RingPixelsOffBackground(CheckBox* box, const wxColour& back)
    {
        const std::string path = (folder_.Path() / "shot.png").string();
        // A failed screenshot gives -1, which the caller can tell from a clean ring of 0.
        if (!zktest::TakeScreenshot(path))
            return -1;
        // wxWidgets reads PNG only once its handler is registered, and a handler stays registered
        // for the whole run, so it is added just once.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        wxImage shot(path, wxBITMAP_TYPE_PNG);
        // Screen coordinates index the picture directly, so the shot has to start at the screen's
        // origin.
        const wxRect r = box->GetScreenRect();
        int off = 0;
        auto probe = [&](int x, int y) {
            if (shot.GetRed(x, y) != back.Red() || shot.GetGreen(x, y) != back.Green()
                || shot.GetBlue(x, y) != back.Blue())
                ++off;
        };
        // GetRight and GetBottom name the last pixel inside the rectangle, so no probe falls
        // outside it. A 20 by 10 box gives 2 x 19 + 2 x 9 = 56 probes.
        for (int x = r.x; x < r.GetRight(); ++x) {
            probe(x, r.y);
            probe(x, r.GetBottom());
        }
        for (int y = r.y; y < r.GetBottom(); ++y) {
            probe(r.x, y);
            probe(r.GetRight(), y);
        }
        return off;
    }

    zktest::TempFolder folder_{"zk-checkbox"};
    wxFrame* frame_;
    wxPanel* panel_;
    wxBoxSizer* sizer_;
};

TEST_F(CheckBoxTest, ContainerTakesTheOwnersColourAndIsSixPixelsLarger)
{
    CheckBox* box = Add("Enable");
    EXPECT_EQ(box->GetName(), "zkxCheckBox");
    EXPECT_EQ(box->GetCheckBox()->GetName(), "check");
    EXPECT_EQ(box->GetCheckBox()->GetId(), 4711);
    EXPECT_EQ(box->GetBackgroundColour(), panel_->GetBackgroundColour());
    EXPECT_EQ(box->GetBestSize(), box->GetCheckBox()->GetSize() + wxSize(6, 6));

    box->SetValue(true);
    EXPECT_TRUE(box->GetValue());
    box->SetValue(false);
    EXPECT_FALSE(box->GetValue());

    box->Enable(false);
    EXPECT_FALSE(box->GetCheckBox()->IsEnabled());
    // IsThisEnabled asks for the container's own state, which must survive disabling the inner
    // box.
    EXPECT_TRUE(box->IsThisEnabled());
    box->Enable(true);
    EXPECT_TRUE(box->AcceptsFocus());

    box->SetToolTip("tip");
    ASSERT_NE(box->GetCheckBox()->GetToolTip(), nullptr);
    box->SetToolTip(wxString());
    EXPECT_EQ(box->GetCheckBox()->GetToolTip(), nullptr);
}

TEST_F(CheckBoxTest, ClicksReachTheOwnerWithTheGivenId)
{
    CheckBox* box = Add("Enable");
    int clicks = 0;
    // Check box events are command events, so they climb from the inner box through the container
    // to the panel.
    panel_->Bind(wxEVT_CHECKBOX, [&](wxCommandEvent& event) {
        if (event.GetId() == 4711)
            ++clicks;
    });
    Show();
    ASSERT_TRUE(zktest::Click(box->GetCheckBox()));
    EXPECT_TRUE(zktest::PumpUntil([&] { return clicks == 1; }));
    EXPECT_TRUE(box->GetValue());
}

// A frame gets no keyboard focus without a window manager; a modal dialog does.
TEST_F(CheckBoxTest, FocusPassesInwardAndAnUnlabelledBoxShowsItsFocusRectangle)
{
    wxDialog dialog(nullptr, wxID_ANY, "focus", wxPoint(20, 20), wxSize(240, 160));
    dialog.SetBackgroundColour(wxColour(40, 160, 60));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* bare = new CheckBox(&dialog, 1, wxString());
    auto* other = new CheckBox(&dialog, 2, "Other");
    sizer->Add(bare, 0, wxALL, 10);
    sizer->Add(other, 0, wxALL, 10);
    dialog.SetSizer(sizer);
    dialog.Layout();
    // Starting at -1 makes a step that never ran look like a failed screenshot. Results are only
    // stored in the lambda and checked after it, because a failed ASSERT inside would leave just
    // the lambda and the dialog would stay open.
    int before = -1, focused = -1, after = -1, labelled = -1;
    bool inward = false, moved = false;
    zktest::ShowModalAndRun(dialog, [&] {
        // The labelled box takes the focus first, so the bare one is measured without its cue
        // before it is measured with it.
        other->SetFocus();
        moved = zktest::PumpUntil([&] { return wxWindow::FindFocus() == other->GetCheckBox(); });
        zktest::Pump(200ms);
        before = RingPixelsOffBackground(bare, dialog.GetBackgroundColour());
        labelled = RingPixelsOffBackground(other, dialog.GetBackgroundColour());
        bare->SetFocus();
        inward = zktest::PumpUntil([&] { return wxWindow::FindFocus() == bare->GetCheckBox(); });
        zktest::Pump(200ms);
        focused = RingPixelsOffBackground(bare, dialog.GetBackgroundColour());
        other->SetFocus();
        zktest::PumpUntil([&] { return wxWindow::FindFocus() == other->GetCheckBox(); });
        zktest::Pump(200ms);
        after = RingPixelsOffBackground(bare, dialog.GetBackgroundColour());
        dialog.EndModal(wxID_OK);
    });
    ASSERT_TRUE(moved);
    EXPECT_TRUE(inward) << "focus given to the container moves to the inner check box";
    ASSERT_GE(before, 0);
    // The margin of ten keeps a few stray pixels from passing for a rectangle.
    EXPECT_GT(focused, before + 10) << "focus rectangle drawn";
    EXPECT_EQ(after, before) << "and gone again";
    EXPECT_EQ(labelled, 0) << "a labelled box draws none";
}

} // namespace
} // namespace zkx
