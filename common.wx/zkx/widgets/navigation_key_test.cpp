#include "zkx/widgets/navigation_key.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

namespace zkx {
namespace {

using namespace std::chrono_literals;

TEST(HandleNavigationKey, SixKeysPostADirectionToTheParent)
{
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

} // namespace
} // namespace zkx
