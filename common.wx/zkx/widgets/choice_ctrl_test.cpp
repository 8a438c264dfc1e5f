/*
 * Drives the field through synthetic keys and direct popup calls and checks the events that reach
 * its parent. The fixture writes each event into a text log, so a test can compare order, value
 * and sender in one string. Events are queued, so the log fills only once a test pumps the event
 * loop. The popup is found among the field's child windows and confirmed or cancelled from there.
 */
#include "zkx/widgets/choice_ctrl.h"

#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/widget_test_support.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace zkx {
namespace {

using namespace std::chrono_literals;

class ChoiceCtrlTest : public testing::Test {
protected:
    ChoiceCtrlTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "choice control", wxPoint(0, 0), wxSize(400, 200));
        panel_ = new wxPanel(frame_);
        choice_ = new ChoiceCtrl(panel_);
        choice_->SetPosition(wxPoint(20, 20));
        choice_->SetSize(choice_->GetBestSize());
        // A second control that can take the focus gives navigation from the field somewhere to
        // go.
        new wxTextCtrl(panel_, wxID_ANY, "", wxPoint(20, 80));
        zk::PropertyMap properties;
        properties.SetString(L"choice_list", L"Auto,Manual,Off");
        choice_->SetProperties(properties, zk::PropertySetMode::kCreateOrStore);
        // Needed after SetProperties, which leaves the shown text alone; this selects "Off", the
        // third entry.
        choice_->SetValue(2);
        for (auto type : {zkxEVT_CHOICECTRL_OPENED, zkxEVT_CHOICECTRL_CHANGED, zkxEVT_CHOICECTRL_ENTER,
                          zkxEVT_CHOICECTRL_CANCELLED})
            panel_->Bind(type, [this, type](wxCommandEvent& event) {
                // An event with value 1 from the expected id logs as "changed1 ", and one from
                // another id as "changed1? ", so a wrong sender breaks the comparison too.
                log_ += (type == zkxEVT_CHOICECTRL_OPENED    ? "opened"
                         : type == zkxEVT_CHOICECTRL_CHANGED ? "changed"
                         : type == zkxEVT_CHOICECTRL_ENTER   ? "enter"
                                                             : "cancelled") +
                        std::to_string(event.GetExtraLong()) + (event.GetId() == ChoiceCtrl::kItemId ? " " : "? ");
            });
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(200ms);
    }
    ~ChoiceCtrlTest() override
    {
        frame_->Destroy();
        // Destroying a frame is deferred, so the pump lets it go before the next test builds its
        // own.
        zktest::Pump(50ms);
    }

    // Whether the choice took the key; one it passes on goes to the window.
    bool Char(int code, wxChar unicode, bool control = false, bool alt = false)
    {
        // Handed straight to the event handler, so the field needs no keyboard focus. ProcessEvent
        // returns false when the handler skips the event.
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = code;
        key.m_uniChar = unicode;
        key.m_controlDown = control;
        key.m_altDown = alt;
        key.SetEventObject(choice_);
        return choice_->GetEventHandler()->ProcessEvent(key);
    }

    ChoicePopupWindow* Popup() const
    {
        for (wxWindow* child : choice_->GetChildren())
            if (auto* popup = dynamic_cast<ChoicePopupWindow*>(child))
                return popup;
        return nullptr;
    }

    wxFrame* frame_;
    wxPanel* panel_;
    ChoiceCtrl* choice_;
    std::string log_;
};

TEST_F(ChoiceCtrlTest, ShowsTheEntryOfItsValueAndHasItsIdsAndSize)
{
    EXPECT_EQ(choice_->GetId(), ChoiceCtrl::kItemId);
    EXPECT_EQ(choice_->GetShownText(), "Off");
    // Lives on the stack and is destroyed before the panel, which a wxWidgets child window allows
    // because it detaches itself from its parent.
    ChoiceCtrl list({"a", "b"}, panel_, wxSize(80, 20));
    EXPECT_EQ(list.GetId(), ChoiceCtrl::kListId);
    EXPECT_EQ(list.GetShownText(), "a");
    int w = 0, h = 0;
    choice_->GetTextExtent("MMMMMM", &w, &h);
    EXPECT_EQ(choice_->GetBestSize(), wxSize(100, h + 10));
    EXPECT_FALSE(choice_->SetValue(2)) << "unchanged";
    EXPECT_TRUE(choice_->SetValue(1));
    EXPECT_EQ(choice_->GetShownText(), "Manual");
}

// No events run between opening and confirming, so nothing can end the
// popup early on a display without a window manager.
TEST_F(ChoiceCtrlTest, TypedCharacterOpensWithItsStartKeyAndConfirmingReportsTheChange)
{
    Char('m', 'm');
    EXPECT_EQ(log_, "") << "queued";
    ChoicePopupWindow* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // The start key "m" preselects "Manual", entry 1, although the field still holds 2.
    EXPECT_EQ(popup->GetChoice()->GetSelection(), 1);
    Char('x', 'x');
    EXPECT_EQ(Popup(), popup) << "no second popup";
    popup->Accept(CloseByTab);
    // "opened2 " is 8 characters long, so a longer log means the second event has arrived.
    zktest::PumpUntil([&] { return log_.size() > 8; });
    // The first event keeps the 2 it was posted with, although the value was already 1 when it was
    // delivered.
    EXPECT_EQ(log_, "opened2 changed1 ");
    EXPECT_EQ(choice_->GetShownText(), "Manual");
}

// Alt+N is the Next of the wizard the choice sits in, not its start key.
TEST_F(ChoiceCtrlTest, AltWithALetterIsLeftToTheWindowsMnemonics)
{
    EXPECT_FALSE(Char('m', 'm', false, true));
    // Delivers anything queued, so an event posted by mistake would show in the log.
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(log_, "");
}

TEST_F(ChoiceCtrlTest, SameValueIsEnterAndCancelIsCancelled)
{
    ASSERT_TRUE(choice_->ShowPopup(false, wxString()));
    Popup()->Accept(CloseByConfirm);
    // The popup has to be gone before the next ShowPopup, which refuses while one is open.
    zktest::Pump(50ms);
    ASSERT_TRUE(choice_->ShowPopup(false, wxString()));
    Popup()->Cancel();
    zktest::Pump(50ms);
    EXPECT_EQ(log_, "opened2 enter2 opened2 cancelled2 ");
}

// Its parent writes only a choice the user confirmed: Enter on the field
// posts the same event as a popup confirmed unchanged, told apart by the
// integer.
TEST_F(ChoiceCtrlTest, OnlyAConfirmedPopupMarksItsEnterAsConfirmed)
{
    std::vector<int> marks;
    // The handler bound last runs first, so it must skip the event for the fixture's log to
    // receive it as well.
    panel_->Bind(zkxEVT_CHOICECTRL_ENTER, [&](wxCommandEvent& event) {
        marks.push_back(event.GetInt());
        event.Skip();
    });
    ASSERT_TRUE(choice_->ShowPopup(false, wxString()));
    Popup()->Accept(CloseByConfirm);
    zktest::Pump(50ms);
    choice_->SetFocus();
    Char(WXK_RETURN, WXK_RETURN);
    zktest::Pump(50ms);
    EXPECT_EQ(marks, (std::vector<int>{1, 0}));
}

TEST_F(ChoiceCtrlTest, ReadOnlyNeverOpensAndEnterPostsNothing)
{
    choice_->SetReadOnly();
    // Tries three routes: a key that is no character, a start key and Enter.
    Char(WXK_F4, WXK_NONE);
    Char('m', 'm');
    Char(WXK_RETURN, WXK_RETURN);
    zktest::Pump(50ms);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_EQ(log_, "");
}

TEST_F(ChoiceCtrlTest, CtrlCCopiesTheShownText)
{
    // Ctrl+C arrives in a character event as control code 3, not as the letter.
    Char(3, 3, true);
    ASSERT_TRUE(wxTheClipboard->Open());
    wxTextDataObject data;
    EXPECT_TRUE(wxTheClipboard->GetData(data));
    wxTheClipboard->Close();
    EXPECT_EQ(data.GetText(), "Off");
    EXPECT_EQ(Popup(), nullptr);
}

TEST_F(ChoiceCtrlTest, ConfirmingMovesTheFocusOnByTheCloseReason)
{
    // Builds an edit that opens the popup and confirms it at once with the given reason, leaving
    // no events to run in between.
    const auto acceptWith = [](int reason) {
        return [=](wxWindow* window) {
            auto* choice = static_cast<ChoiceCtrl*>(window);
            choice->ShowPopup(false, wxString());
            for (wxWindow* child : choice->GetChildren())
                if (auto* popup = dynamic_cast<ChoicePopupWindow*>(child))
                    popup->Accept(reason);
        };
    };
    const std::string reached = test::FocusAfterEachEdit(
        [](wxWindow* parent) { return new ChoiceCtrl({"a", "b"}, parent, wxSize(80, 24)); },
        {acceptWith(CloseByTab), acceptWith(CloseByBackTab), acceptWith(CloseByConfirm)});
    // Tab and plain confirming both go on to the next control; only back-tab returns to the
    // previous one.
    EXPECT_EQ(reached, "after before after ");
}

TEST_F(ChoiceCtrlTest, Screenshot)
{
    ChoiceCtrl disabled({"Disabled"}, panel_, wxSize(120, 24));
    disabled.SetPosition(wxPoint(160, 20));
    disabled.Enable(false);
    ASSERT_TRUE(choice_->ShowPopup(false, wxString()));
    zktest::Pump(300ms);
    // The picture is written only when the variable names a path; otherwise the test just
    // exercises the painting of an enabled and a disabled field.
    if (const char* path = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(path));
    }
    // The popup may have closed by itself while events ran, so it is looked up again.
    if (ChoicePopupWindow* popup = Popup())
        popup->Cancel();
}

} // namespace
} // namespace zkx
