/*
 * Puts a PopupMenu on the screen over a frame with a status bar and checks the help text it shows
 * and the way its commands take. Popup blocks until the menu closes, so the steps are queued
 * beforehand and run while it waits. Menu events and commands are sent to the frame by hand, and
 * what was seen is compared after the menu has closed.
 */
#include "zkx/widgets/popup_menu.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/panel.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>

#include <functional>

namespace zkx {
namespace {

using namespace std::chrono_literals;

constexpr int kCopy = 7001;
constexpr int kPaste = 7002;

class PopupMenuTest : public testing::Test {
protected:
    PopupMenuTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "menu", wxPoint(0, 0), wxSize(400, 300));
        frame_->CreateStatusBar();
        frame_->SetStatusText("ready");
        owner_ = new wxPanel(frame_);
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(100ms);
    }
    ~PopupMenuTest() override { frame_->Destroy(); }

    // Runs the steps while the menu is up, then closes it with Escape.
    void PopupAndRun(PopupMenu& menu, const std::function<void()>& whileOpen)
    {
        // Must be queued before Popup, which does not return until the Escape below closes the
        // menu. The lambda captures by reference and so relies on running before that return. The
        // pause gives the menu time to come up.
        frame_->CallAfter([&] {
            zktest::Pump(300ms);
            whileOpen();
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        menu.Popup(10, 10);
    }

    void Send(wxEventType type, int id)
    {
        // ProcessEvent works at once, unlike a posted event, so a test can read the status bar
        // right after this call.
        wxMenuEvent event(type, id);
        frame_->GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* frame_;
    wxPanel* owner_;
};

TEST_F(PopupMenuTest, ItemHelpShowsInTheStatusBarAndThePreviousTextReturns)
{
    PopupMenu menu(owner_);
    menu.Append(kCopy, "Copy", "Copy the selected values");
    menu.AppendSeparator();
    wxString onOpen, onItem, onOther;
    PopupAndRun(menu, [&] {
        Send(wxEVT_MENU_OPEN, 0);
        onOpen = frame_->GetStatusBar()->GetStatusText(0);
        Send(wxEVT_MENU_HIGHLIGHT, kCopy);
        onItem = frame_->GetStatusBar()->GetStatusText(0);
        // No item has this id, so the lookup finds nothing and the help of the previous item must
        // give way to an empty text.
        Send(wxEVT_MENU_HIGHLIGHT, 9999);
        onOther = frame_->GetStatusBar()->GetStatusText(0);
    });
    EXPECT_EQ(onOpen, "");
    EXPECT_EQ(onItem, "Copy the selected values");
    EXPECT_EQ(onOther, "");
    zktest::Pump(50ms);
    EXPECT_EQ(frame_->GetStatusBar()->GetStatusText(0), "ready");
}

TEST_F(PopupMenuTest, CommandsReachTheOwnerOnceWithoutCircling)
{
    PopupMenu menu(owner_);
    menu.Append(kPaste, "Paste");
    int atOwner = 0;
    int atFrame = 0;
    owner_->Bind(wxEVT_MENU, [&](wxCommandEvent& event) {
        ++atOwner;
        event.Skip(); // passes it up to the frame again
    }, kPaste);
    // The menu binds its own handler on the frame later, and wxWidgets tries the newest first.
    // That handler does not skip, so this one stays silent while the menu is up, even when the
    // owner passes the command on.
    frame_->Bind(wxEVT_MENU, [&](wxCommandEvent&) { ++atFrame; }, kPaste);
    PopupAndRun(menu, [&] {
        wxCommandEvent command(wxEVT_MENU, kPaste);
        frame_->GetEventHandler()->ProcessEvent(command);
    });
    EXPECT_EQ(atOwner, 1);
    EXPECT_EQ(atFrame, 0) << "the forwarded command does not come back";

    // Once the menu is gone the frame handles its commands itself again.
    wxCommandEvent later(wxEVT_MENU, kPaste);
    // Popup unbinds its handler before it returns, so this command must reach the frame's handler
    // and leave the owner's count alone.
    frame_->GetEventHandler()->ProcessEvent(later);
    EXPECT_EQ(atFrame, 1);
    EXPECT_EQ(atOwner, 1);
}

} // namespace
} // namespace zkx
