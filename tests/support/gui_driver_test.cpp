/*
 * Tries the driver helpers on real windows: clicks and keys must reach their controls, a modal
 * dialog must end by an answer or by the guard, and a screenshot must leave a file. Frames are
 * created on the heap and released with Destroy, while the modal dialogs live on the stack because
 * ShowModalAndRun returns only after they have ended.
 */
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace std::chrono_literals;

TEST(GuiDriver, ClickReachesTheButtonHandler)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "click");
    auto* button = new wxButton(frame, wxID_ANY, "Press");
    int presses = 0;
    button->Bind(wxEVT_BUTTON, [&presses](wxCommandEvent&) { ++presses; });
    frame->Show();

    ASSERT_TRUE(zktest::Click(button));
    EXPECT_TRUE(zktest::PumpUntil([&presses] { return presses == 1; }));
    frame->Destroy();
}

TEST(GuiDriver, TypedTextArrivesInTheControl)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "type");
    auto* text = new wxTextCtrl(frame, wxID_ANY);
    frame->Show();

    ASSERT_TRUE(zktest::Type(text, "12.5"));
    EXPECT_TRUE(zktest::PumpUntil([text] { return text->GetValue() == "12.5"; }));
    frame->Destroy();
}

TEST(GuiDriver, ModalDialogIsAnsweredByAClick)
{
    wxDialog dialog(nullptr, wxID_ANY, "modal");
    auto* ok = new wxButton(&dialog, wxID_OK, "OK");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(ok, 0, wxALL, 20);
    dialog.SetSizerAndFit(sizer);

    // The click runs inside the modal loop, and a button with the id wxID_OK ends the dialog with
    // that id.
    EXPECT_EQ(zktest::ShowModalAndRun(dialog, [ok] { zktest::Click(ok); }), wxID_OK);
}

TEST(GuiDriver, UnansweredModalDialogEndsAtTheGuard)
{
    wxDialog dialog(nullptr, wxID_ANY, "ignored");
    // The empty action leaves the dialog up, so only the guard can end it.
    EXPECT_EQ(zktest::ShowModalAndRun(dialog, [] {}, 500ms), wxID_ABORT);
}

TEST(GuiDriver, ScreenshotIsAPngFile)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "shot");
    frame->Show();
    zktest::PumpUntil([frame] { return frame->IsShownOnScreen(); });

    const auto path = std::filesystem::path(std::getenv("HOME")) / "shot.png";
    ASSERT_TRUE(zktest::TakeScreenshot(path.string()));
    // The bound rules out an empty file; the exact size depends on the display.
    EXPECT_GT(std::filesystem::file_size(path), 100u);
    std::filesystem::remove(path);
    frame->Destroy();
}

} // namespace
