/*
 * Checks two keyboard helpers on real windows: HandleNavigationKey, which turns a key press into a
 * queued wxNavigationKeyEvent, and FindNextFocus, which picks the next stop in the tab order. The
 * first test binds that event at the parent and so sees what was posted. The last one leaves it
 * unbound and watches where the focus ends up. As the event is queued, both must pump the event
 * loop before they look at the result.
 */
#include "zkx/widgets/navigation_key.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/panel.h>

namespace zkx {
namespace {

using namespace std::chrono_literals;

TEST(HandleNavigationKey, SixKeysPostADirectionToTheParent)
{
    // The forward column counts only where handled is true. Shift+Tab and Up go back, so {WXK_TAB,
    // true, true, false} reads: Tab with Shift is consumed and asks for the previous window.
    const struct {
        int key;
        bool shift;
        bool handled;
        bool forward;
    } cases[] = {
        {WXK_TAB, false, true, true},     {WXK_TAB, true, true, false},  {WXK_RETURN, false, true, true},
        {WXK_NUMPAD_ENTER, false, true, true}, {WXK_DOWN, false, true, true}, {WXK_UP, false, true, false},
        {WXK_LEFT, false, false, false},  {WXK_F2, false, false, false}, {'a', false, false, false},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, "navigation");
    auto* parent = new wxPanel(frame);
    auto* child = new wxPanel(parent);
    int posted = 0;
    bool forward = false;
    bool fromTab = false;
    wxObject* source = nullptr;
    // The handler does not call Skip, so the event ends here and only its contents are tested, not
    // a move of the focus.
    parent->Bind(wxEVT_NAVIGATION_KEY, [&](wxNavigationKeyEvent& event) {
        ++posted;
        forward = event.GetDirection();
        fromTab = event.IsFromTab();
        source = event.GetEventObject();
    });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        posted = 0;
        wxKeyEvent key(wxEVT_KEY_DOWN);
        key.m_keyCode = c.key;
        key.m_shiftDown = c.shift;
        EXPECT_EQ(HandleNavigationKey(child, key), c.handled);
        EXPECT_EQ(posted, 0) << "posted, not sent";
        zktest::Pump(20ms);
        // The counter is reset for each key, so a key that posts twice fails just as one that
        // posts nothing.
        EXPECT_EQ(posted, c.handled ? 1 : 0);
        if (c.handled) {
            EXPECT_TRUE(fromTab);
            EXPECT_EQ(forward, c.forward);
            EXPECT_EQ(source, child);
        }
    }
    EXPECT_FALSE(HandleNavigationKey(nullptr, wxKeyEvent(wxEVT_KEY_DOWN)));
    frame->Destroy();
}

TEST(FindNextFocus, FollowsTheTabOrderThroughContainersAndWrapsRound)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "order");
    auto* panel = new wxPanel(frame);
    auto* first = new wxTextCtrl(panel, wxID_ANY);
    // A label cannot take the focus, and neither can the disabled and the hidden field below: all
    // three must be passed over.
    new wxStaticText(panel, wxID_ANY, "label");
    auto* disabled = new wxTextCtrl(panel, wxID_ANY);
    disabled->Disable();
    auto* group = new wxPanel(panel);
    auto* inner1 = new wxTextCtrl(group, wxID_ANY);
    auto* inner2 = new wxTextCtrl(group, wxID_ANY);
    auto* hidden = new wxTextCtrl(panel, wxID_ANY);
    hidden->Hide();
    auto* last = new wxTextCtrl(panel, wxID_ANY);
    // The expected round is first, inner1, inner2, last and back to first. The group panel is no
    // stop itself: from it the search leaves its children out, so forward gives last, not inner1.
    const struct {
        wxWindow* from;
        bool forward;
        wxWindow* next;
    } cases[] = {
        {first, true, inner1}, {inner1, true, inner2}, {inner2, true, last}, {last, true, first},
        {first, false, last},  {inner1, false, first}, {group, true, last},  {group, false, first},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindNextFocus(c.from, c.forward), c.next);

    auto* lonely = new wxFrame(nullptr, wxID_ANY, "one");
    auto* only = new wxTextCtrl(lonely, wxID_ANY);
    // With a single candidate the answer is null, not the window the search started from.
    EXPECT_EQ(FindNextFocus(only, true), nullptr);
    EXPECT_EQ(FindNextFocus(nullptr, true), nullptr);
    delete lonely;
    delete frame;
}

// GTK moves the focus natively and leaves the event unhandled: the focus
// must still move. A frame gets no keyboard focus without a window manager;
// a modal dialog does.
TEST(HandleNavigationKey, UnhandledEventsMoveTheFocusFromTheWindow)
{
    wxDialog dialog(nullptr, wxID_ANY, "navigation", wxPoint(20, 20), wxSize(300, 200));
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    wxTextCtrl* fields[3];
    for (wxTextCtrl*& field : fields) {
        field = new wxTextCtrl(&dialog, wxID_ANY);
        sizer->Add(field, 0, wxALL, 5);
    }
    dialog.SetSizer(sizer);
    dialog.Layout();
    const auto key = [](int code, bool shift) {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = code;
        event.m_shiftDown = shift;
        return event;
    };
    bool focused = false, down = false, tab = false, back = false;
    // The steps run inside the dialog's modal loop. They only store flags, because a failing
    // ASSERT in here would return before EndModal and leave the dialog open.
    zktest::ShowModalAndRun(dialog, [&] {
        fields[0]->SetFocus();
        focused = zktest::PumpUntil([&] { return wxWindow::FindFocus() == fields[0]; });
        HandleNavigationKey(fields[0], key(WXK_DOWN, false));
        down = zktest::PumpUntil([&] { return wxWindow::FindFocus() == fields[1]; }, 2s);
        HandleNavigationKey(fields[1], key(WXK_TAB, false));
        tab = zktest::PumpUntil([&] { return wxWindow::FindFocus() == fields[2]; }, 2s);
        HandleNavigationKey(fields[2], key(WXK_TAB, true));
        back = zktest::PumpUntil([&] { return wxWindow::FindFocus() == fields[1]; }, 2s);
        dialog.EndModal(wxID_OK);
    });
    // If the first field never got the focus, the three moves below prove nothing.
    ASSERT_TRUE(focused);
    EXPECT_TRUE(down);
    EXPECT_TRUE(tab);
    EXPECT_TRUE(back);
}

} // namespace
} // namespace zkx
