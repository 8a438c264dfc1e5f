/*
 * Opens real popups over a panel in a visible frame and checks layout, keys, selection and help
 * text. The fixture writes the opener's OK and cancel events to log_, so a test reads the outcome
 * as text such as "ok2=2 ": close reason 2, value 2. Windows appear and end through the event
 * loop, so the tests pump it before they look at the result.
 */
#include "zkx/widgets/choice_popup_window.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <cstdlib>
#include <string>

namespace zkx {
namespace {

using namespace std::chrono_literals;

// Every test starts with the same three entries and the value 2 in properties_, and may add to
// them before it calls Open.
class ChoicePopupTest : public testing::Test {
protected:
    ChoicePopupTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "choice", wxPoint(0, 0), wxSize(500, 300));
        auto* back = new wxPanel(frame_);
        opener_ = new wxPanel(back, wxID_ANY, wxPoint(40, 40), wxSize(160, 24));
        opener_->Bind(zkxEVT_POPUP_OK, [this](PopupWindowOKEvent& event) {
            log_ += "ok" + std::to_string(event.GetCloseReason()) + "=" +
                    std::to_string(event.GetValue().ToInt32(-999)) + " ";
        });
        opener_->Bind(zkxEVT_POPUP_CANCEL, [this](PopupWindowCancelEvent&) { log_ += "cancel "; });
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(200ms); // the frame's late focus would end a popup at once
        properties_.SetString(L"choice_list", L"Auto,Manual,Off");
        properties_.SetLong(L"value", 2);
    }
    ~ChoicePopupTest() override
    {
        // Destroy only schedules the deletion of a top-level window; the pump lets it happen
        // before the next test.
        frame_->Destroy();
        zktest::Pump(50ms);
    }

    ChoicePopupWindow* Open()
    {
        ChoicePopupWindow* popup = ShowChoicePopupWindow(properties_, opener_, wxDefaultPosition, wxSize(150, -1));
        zktest::PumpUntil([&] { return popup->IsShownOnScreen(); });
        return popup;
    }

    // Hands the event straight to the combo's handler, so the test doesn't depend on which window
    // the desktop gave the keyboard focus.
    static void Key(ChoicePopupWindow* popup, int code, bool shift = false, bool alt = false)
    {
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = code;
        key.m_shiftDown = shift;
        key.m_altDown = alt;
        key.SetEventObject(popup->GetChoice());
        popup->GetChoice()->GetEventHandler()->ProcessEvent(key);
    }

    zk::PropertyMap properties_;
    wxFrame* frame_;
    wxPanel* opener_;
    std::string log_;
};

TEST_F(ChoicePopupTest, TheListLiesOverTheOpenerAndTheButtonsAreSquare)
{
    ChoicePopupWindow* popup = Open();
    EXPECT_EQ(popup->GetChoice()->GetScreenPosition(), opener_->GetScreenPosition() + wxPoint(1, 1));
    EXPECT_EQ(popup->GetChoice()->GetCount(), 3u);
    // Value 2 selects the entry at index 2, "Off".
    EXPECT_EQ(popup->GetChoice()->GetSelection(), 2);
    const int h = popup->GetChoice()->GetSize().y;
    EXPECT_EQ(popup->GetOkButton()->GetSize(), wxSize(h, h));
    EXPECT_EQ(popup->GetCancelButton()->GetSize(), wxSize(h, h));
    const int side = h > 22 ? 16 : 10;
    EXPECT_EQ(popup->GetOkButton()->GetBitmapLabel().GetSize(), wxSize(side, side));
    popup->Cancel();
}

TEST_F(ChoicePopupTest, KeysEndThePopupWithTheirReasons)
{
    // In the expected logs, reason 2 is a confirmation, 3 is Tab and 4 is Tab with Shift.
    const struct {
        int code;
        bool shift;
        bool alt;
        const char* log;
    } cases[] = {
        {WXK_RETURN, false, false, "ok2=2 "}, {WXK_NUMPAD_ENTER, false, false, "ok2=2 "},
        {WXK_TAB, false, false, "ok3=2 "},    {WXK_TAB, true, false, "ok4=2 "},
        {WXK_ESCAPE, false, false, "cancel "}, {WXK_F4, false, true, "cancel "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        log_.clear();
        // The popup is deleted after it ends, so a plain pointer would dangle; the wait below
        // finishes when the weak reference turns null.
        wxWeakRef<ChoicePopupWindow> popup(Open());
        Key(popup, c.code, c.shift, c.alt);
        zktest::PumpUntil([&] { return !popup; });
        zktest::Pump(30ms);
        EXPECT_EQ(log_, c.log);
    }
}

TEST_F(ChoicePopupTest, StartingKeyIgnoresCaseAndNothingSelectedConfirmsTheValue)
{
    ChoicePopupWindow* popup = Open();
    wxKeyEvent key(wxEVT_CHAR);
    key.m_uniChar = 'm';
    popup->StartingKey(key);
    EXPECT_EQ(popup->GetChoice()->GetSelection(), 1);
    // The key chose index 1; with that selection cleared, the 2 in the log can come only from the
    // opener's value.
    popup->GetChoice()->SetSelection(wxNOT_FOUND);
    popup->Accept(CloseByConfirm);
    zktest::Pump(50ms);
    EXPECT_EQ(log_, "ok2=2 ");
}

TEST_F(ChoicePopupTest, ScreenshotWithHelpText)
{
    properties_.SetString(L"helptext", L"Operating mode of the drive after power-up.");
    wxWeakRef<ChoicePopupWindow> popup(Open());
    zktest::Pump(200ms);
    ASSERT_TRUE(popup);
    if (const char* path = std::getenv("ZK_SCREENSHOT")) {
        EXPECT_TRUE(zktest::TakeScreenshot(path));
    }
    // The gaps above and below the row take 5 pixels each, so without help text the popup would be
    // just 10 higher than the list.
    EXPECT_GT(popup->GetSize().y, popup->GetChoice()->GetSize().y + 10) << "room for the help text";
    popup->Cancel();
}

} // namespace
} // namespace zkx
