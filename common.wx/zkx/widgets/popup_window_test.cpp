/*
 * Opens real popups over a panel in a shown frame and checks where they sit, what ends them and
 * what the receiver is told. The fixture supplies the opener, a second panel to press in and a
 * Receiver that writes each event into one string, so a single comparison covers number, order,
 * reason and id. Events are queued, so the loop must be pumped before the log is read. A popup
 * made with the full constructor destroys itself once finished, and a pointer to it must not be
 * used after that.
 */
#include "zkx/widgets/popup_window.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>

#include <string>

namespace zkx {
namespace {

using namespace std::chrono_literals;

// Records every popup event that reaches it, in order.
class Receiver : public wxEvtHandler {
public:
    Receiver()
    {
        Bind(zkxEVT_POPUP_OK, [this](PopupWindowOKEvent& event) {
            // A confirm by Tab (reason 3) in popup 6100 is logged as "ok3#6100 ". The trailing
            // space separates entries and is part of the expected strings.
            log += "ok" + std::to_string(event.GetCloseReason()) + "#" + std::to_string(event.GetId()) + " ";
            value = event.GetValue();
        });
        Bind(zkxEVT_POPUP_CANCEL,
             [this](PopupWindowCancelEvent& event) { log += "cancel#" + std::to_string(event.GetId()) + " "; });
    }
    std::string log;
    zk::VariantValue value;
};

class PopupWindowTest : public testing::Test {
protected:
    PopupWindowTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "opener", wxPoint(50, 60), wxSize(400, 300));
        opener_ = new wxPanel(frame_, wxID_ANY, wxPoint(30, 40), wxSize(100, 24));
        other_ = new wxPanel(frame_, wxID_ANY, wxPoint(30, 200), wxSize(100, 24));
        frame_->Show();
        zktest::PumpUntil([&] { return frame_->IsShownOnScreen(); });
        zktest::Pump(100ms);
    }
    ~PopupWindowTest() override
    {
        // Null when a test has destroyed the frame itself. The pump then lets pending deletions
        // and events run while receiver_ is still alive.
        if (frame_)
            frame_->Destroy();
        zktest::Pump(50ms);
    }

    // The caller does not own the result: it deletes itself after finishing, so tests that look at
    // it later hold it in a weak reference.
    PopupWindow* Open(int id = 6100)
    {
        auto* popup = new PopupWindow(opener_, id);
        popup->SetPopupEventHandler(&receiver_);
        popup->SetSize(120, 80);
        popup->Show();
        zktest::PumpUntil([&] { return popup->IsShownOnScreen(); });
        return popup;
    }

    Receiver receiver_;
    wxFrame* frame_;
    wxPanel* opener_;
    wxPanel* other_;
};

TEST_F(PopupWindowTest, HiddenUntilShownThenAtTheOpenerPlusOnePixelAndFollowingIt)
{
    auto* popup = new PopupWindow(opener_, 6100);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(popup->GetName(), "zkxPopupWindow");
    popup->SetSize(120, 80);
    popup->Show();
    zktest::PumpUntil([&] { return popup->IsShownOnScreen(); });
    EXPECT_EQ(popup->GetScreenPosition(), opener_->GetScreenPosition() + wxPoint(1, 1));
    opener_->Move(60, 90);
    // The popup may learn of the move only at its next timer check, so the test waits instead of
    // comparing at once.
    zktest::PumpUntil([&] { return popup->GetScreenPosition() == opener_->GetScreenPosition() + wxPoint(1, 1); });
    EXPECT_EQ(popup->GetScreenPosition(), opener_->GetScreenPosition() + wxPoint(1, 1));
    popup->Cancel();
}

TEST_F(PopupWindowTest, FollowsAnOpenerThatIsScrolled)
{
    auto* scrolled = new wxScrolledWindow(frame_, wxID_ANY, wxPoint(150, 0), wxSize(200, 200));
    scrolled->SetScrollRate(0, 10);
    scrolled->SetVirtualSize(200, 1000);
    auto* opener = new wxPanel(scrolled, wxID_ANY, wxPoint(20, 100), wxSize(100, 24));
    zktest::PumpUntil([&] { return opener->IsShownOnScreen(); });
    auto* popup = new PopupWindow(opener, 6100);
    popup->SetSize(120, 80);
    popup->Show();
    zktest::PumpUntil([&] { return popup->IsShownOnScreen(); });
    const wxPoint before = opener->GetScreenPosition();
    // Five units at a rate of 10 pixels move the opener up by 50 pixels inside the scrolled
    // window.
    scrolled->Scroll(0, 5);
    // The opener must have moved first, otherwise the comparison below could pass with the popup
    // still in its old place.
    ASSERT_TRUE(zktest::PumpUntil([&] { return opener->GetScreenPosition() != before; }));
    EXPECT_TRUE(zktest::PumpUntil(
        [&] { return popup->GetScreenPosition() == opener->GetScreenPosition() + wxPoint(1, 1); }))
        << popup->GetScreenPosition().y << " for " << opener->GetScreenPosition().y;
    popup->Cancel();
}

TEST_F(PopupWindowTest, EveryEndingSendsExactlyOneQueuedEventWithThePopupsId)
{
    // Each case ends a fresh popup in its own way. The first two end it twice, and the earlier
    // call must win: Confirm with 7 and then 8 logs a single "ok3#6100 ".
    const struct {
        const char* how;
        std::function<void(PopupWindow*, wxWindow* other)> end;
        const char* log;
    } cases[] = {
        {"confirm twice", [](PopupWindow* p, wxWindow*) { p->Confirm(zk::VariantValue(int32_t{7}), CloseByTab); p->Confirm(zk::VariantValue(int32_t{8}), CloseByConfirm); }, "ok3#6100 "},
        {"cancel then confirm", [](PopupWindow* p, wxWindow*) { p->Cancel(); p->Confirm(zk::VariantValue(int32_t{1}), CloseByConfirm); }, "cancel#6100 "},
        {"closed by the window manager", [](PopupWindow* p, wxWindow*) { p->Close(); }, "cancel#6100 "},
        {"deactivated", [](PopupWindow* p, wxWindow*) { wxActivateEvent off(wxEVT_ACTIVATE, false); p->GetEventHandler()->ProcessEvent(off); }, "cancel#6100 "},
        {"press in another window", [](PopupWindow*, wxWindow* other) { wxMouseEvent press(wxEVT_LEFT_DOWN); press.SetEventObject(other); other->GetEventHandler()->ProcessEvent(press); }, "cancel#6100 "},
        {"character on the popup itself", [](PopupWindow* p, wxWindow*) { wxKeyEvent key(wxEVT_CHAR); key.SetEventObject(p); p->GetEventHandler()->ProcessEvent(key); }, "cancel#6100 "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        receiver_.log.clear();
        // The weak reference turns null when the popup is deleted, which is how the loop sees that
        // it is gone.
        wxWeakRef<PopupWindow> popup(Open());
        c.end(popup, other_);
        EXPECT_EQ(receiver_.log, "") << "queued, not sent during the call";
        EXPECT_TRUE(zktest::PumpUntil([&] { return !popup; })) << "destroyed after finishing";
        // A little longer than needed for the expected event, so that a surplus second one would
        // show up in the log too.
        zktest::Pump(50ms);
        EXPECT_EQ(receiver_.log, c.log);
    }
    // Only the first case confirms with an event, so its value is still here. An 8 would mean that
    // the second Confirm got through.
    EXPECT_EQ(receiver_.value.ToInt32(-1), 7);
}

TEST_F(PopupWindowTest, PressInsideThePopupKeepsItOpen)
{
    wxWeakRef<PopupWindow> popup(Open());
    // The top-level parent of this panel is the popup, so the filter must not take the press for
    // one outside.
    auto* inner = new wxPanel(popup, wxID_ANY, wxPoint(0, 0), wxSize(20, 20));
    wxMouseEvent press(wxEVT_LEFT_DOWN);
    press.SetEventObject(inner);
    inner->GetEventHandler()->ProcessEvent(press);
    // A cancel by the filter would be put off to the event loop, so its absence shows only after
    // pumping.
    zktest::Pump(50ms);
    ASSERT_TRUE(popup);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(receiver_.log, "");
    popup->Cancel();
}

TEST_F(PopupWindowTest, OpenerDestroyedWithThePopupOpenStillEndsTheEdit)
{
    Open();
    frame_->Destroy();
    // Stops the fixture's destructor from destroying the frame a second time.
    frame_ = nullptr;
    zktest::Pump(100ms);
    // Both the opener's destroy event and the popup's own destructor can report the end, yet the
    // log must hold one cancel.
    EXPECT_EQ(receiver_.log, "cancel#6100 ");
}

TEST_F(PopupWindowTest, AHiddenPopupShownAgainCanEndAgain)
{
    // Made in two steps, the popup only hides when it finishes, so the same object can be shown
    // again below.
    auto* popup = new PopupWindow;
    ASSERT_TRUE(popup->Create(opener_, 6101));
    popup->SetPopupEventHandler(&receiver_);
    popup->Show();
    popup->Confirm(zk::VariantValue(int32_t{1}), CloseByConfirm);
    EXPECT_FALSE(popup->IsShown());
    // Showing clears done_, without which the Cancel that follows would send nothing. Both events
    // are still in the queue here and arrive in the order of their posting.
    popup->Show();
    popup->Cancel();
    zktest::Pump(50ms);
    EXPECT_EQ(receiver_.log, "ok2#6101 cancel#6101 ");
    // This kind does not delete itself on finishing, so the test has to do it.
    popup->Destroy();
}

TEST_F(PopupWindowTest, WithoutAHandlerTheOpenerReceives)
{
    std::string log;
    // No handler is set on the popup, so its event must fall back to the opener.
    opener_->Bind(zkxEVT_POPUP_CANCEL, [&](PopupWindowCancelEvent&) { log += "cancel "; });
    auto* popup = new PopupWindow(opener_, 6100);
    popup->Show();
    popup->Cancel();
    zktest::Pump(50ms);
    EXPECT_EQ(log, "cancel ");
}

} // namespace
} // namespace zkx
