// What the self-drawn controls put on the screen, read back from the X
// server: the disabled colours, the focus cue and the popup's button marks.
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/choice_ctrl.h"
#include "zkx/widgets/choice_popup_window.h"
#include "zkx/widgets/text_edit_with_unit_popup_window.h"
#include "zkx/widgets/text_validator.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/bmpbuttn.h>
#include <wx/combobox.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <functional>

namespace zkx {
namespace {

using namespace std::chrono_literals;
using test::Near;
using test::ReadPixel;

// Gives each test a new frame of 400 by 200 with one panel over its client area, plus helpers that
// read the drawn pixels back. Controls placed on the panel are destroyed together with the frame.
class WidgetPixelsTest : public testing::Test {
protected:
    WidgetPixelsTest() : frame_(test::ShowFrame(wxSize(400, 200))), panel_(new wxPanel(frame_))
    {
        // Sized here at once, so that the tests need not wait for a size event before they place
        // controls.
        panel_->SetSize(frame_->GetClientSize());
    }
    ~WidgetPixelsTest() override
    {
        // Destroying a top-level window only queues its deletion; the pump that follows gives the
        // event loop time to carry it out before the next test opens its own frame.
        frame_->Destroy();
        zktest::Pump(50ms);
    }

    // The darkest pixel of the window's middle row: the text colour of a
    // dark text on a light field.
    static wxColour Darkest(wxWindow* window)
    {
        wxColour darkest(255, 255, 255);
        const int y = window->GetClientSize().y / 2;
        for (int x = 0; x < window->GetClientSize().x; ++x) {
            // Three rows on either side of the middle are read as well: for a client height of 24,
            // rows 9 to 15. A thin stroke that misses the middle row is still found.
            for (int dy = -3; dy <= 3; ++dy) {
                const wxColour c = ReadPixel(window, x, y + dy);
                // Darkness is the sum of the three channels. The search starts from white, so a
                // window without any darker pixel answers white.
                if (c.Red() + c.Green() + c.Blue() < darkest.Red() + darkest.Green() + darkest.Blue())
                    darkest = c;
            }
        }
        return darkest;
    }

    // Pixels of the window's outer ring of the given width that are not the colour.
    static int RingPixelsOff(wxWindow* window, const wxColour& colour, int width)
    {
        // A pixel in a corner meets two of the edge conditions but counts once. For a client area
        // of 140 by 24 and a width of 2 the ring has 3360 - 136 * 20 = 640 pixels.
        const wxSize size = window->GetClientSize();
        int off = 0;
        for (int x = 0; x < size.x; ++x)
            for (int y = 0; y < size.y; ++y)
                if ((x < width || y < width || x >= size.x - width || y >= size.y - width) &&
                    !Near(ReadPixel(window, x, y), colour, 20))
                    ++off;
        return off;
    }

    // Counts the matching pixels over the window's full size, not just a ring or a row, so a
    // result of 0 rules the colour out everywhere on it.
    static int PixelsLike(wxWindow* window, const wxColour& colour, int tolerance)
    {
        int count = 0;
        for (int x = 0; x < window->GetSize().x; ++x)
            for (int y = 0; y < window->GetSize().y; ++y)
                count += Near(ReadPixel(window, x, y), colour, tolerance) ? 1 : 0;
        return count;
    }

    // The bounding box of the green pixels of an OK button's tick.
    static wxRect TickBox(wxBitmapButton* ok)
    {
        // Stays empty until the first green pixel, and an empty result tells the tests that no
        // tick was found. Pixels at (4, 6) and (9, 12) give a box at (4, 6) of 6 by 7.
        wxRect box;
        for (int x = 0; x < ok->GetSize().x; ++x)
            for (int y = 0; y < ok->GetSize().y; ++y) {
                const wxColour c = ReadPixel(ok, x, y);
                // Only strong green counts. Smoothed edge pixels that blend into a light button
                // face have too much red and blue, so the box can be slightly smaller than the
                // image; the tests leave room for that.
                if (c.Green() > 150 && c.Red() < 80 && c.Blue() < 80)
                    box = box.IsEmpty() ? wxRect(x, y, 1, 1) : box.Union(wxRect(x, y, 1, 1));
            }
        return box;
    }

    wxFrame* frame_;
    wxPanel* panel_;
};

// Makes each kind of field twice, enabled and disabled, and compares background and text colour of
// the two.
TEST_F(WidgetPixelsTest, DisabledFieldsAreGreyWithGreyText)
{
    const struct {
        const char* kind;
        std::function<wxWindow*(wxWindow* parent, const wxString& text)> make;
    } kinds[] = {
        {"choice",
         [](wxWindow* parent, const wxString& text) { return new ChoiceCtrl({text}, parent, wxSize(140, 24)); }},
        {"value",
         [](wxWindow* parent, const wxString& text) {
             return new TextWithUnitCtrl(parent, wxID_ANY, text, "V", zk::PropertyMap(), wxDefaultPosition,
                                         wxSize(140, 24));
         }},
    };
    const wxColour grey = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // The text checks below accept 60 around black and 60 around this grey. With a grey close to
    // black, a disabled field drawn in black would pass too.
    ASSERT_FALSE(Near(grey, *wxBLACK, 60)) << "the theme's grey text must differ from black";
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.kind);
        wxWindow* enabled = k.make(panel_, "Enabled WWW");
        enabled->Move(20, 20);
        wxWindow* disabled = k.make(panel_, "Disabled WWW");
        disabled->Move(20, 60);
        disabled->Enable(false);
        test::WaitShown(disabled);
        // Column 138 is the last but one of a field 140 wide, and row 2 is near the top, so the
        // pixel shows background and not text. The wait covers the time until the disabled look is
        // painted.
        EXPECT_TRUE(test::WaitForPixel(disabled, 138, 2, wxColour(212, 208, 200), 4));
        EXPECT_TRUE(Near(ReadPixel(enabled, 138, 2), *wxWHITE, 4));
        EXPECT_TRUE(Near(Darkest(enabled), *wxBLACK, 60)) << Darkest(enabled).GetAsString();
        EXPECT_TRUE(Near(Darkest(disabled), grey, 60))
            << Darkest(disabled).GetAsString() << " for " << grey.GetAsString();
        // The next kind goes to the same two positions, so this pair has to be gone first.
        enabled->Destroy();
        disabled->Destroy();
    }
}

TEST_F(WidgetPixelsTest, FocusRectangleShowsWithTheFocusAndGoesWithIt)
{
    auto* choice = new ChoiceCtrl({"Focus"}, panel_, wxSize(140, 24));
    choice->Move(20, 20);
    test::WaitShown(choice);
    // Hands the focus event straight to the control's handler, so the test does not depend on the
    // display really giving it the keyboard. The pump leaves time for the repaint.
    const auto focus = [choice](wxEventType type) {
        wxFocusEvent event(type, choice->GetId());
        event.SetEventObject(choice);
        choice->GetEventHandler()->ProcessEvent(event);
        zktest::Pump(200ms);
    };
    EXPECT_EQ(RingPixelsOff(choice, *wxWHITE, 2), 0);
    focus(wxEVT_SET_FOCUS);
    // An outline one pixel wide around 140 by 24 has 324 pixels; with every second one dark, 162
    // differ from white. The limit of 100 is below that, yet far above what one short side could
    // give.
    EXPECT_GT(RingPixelsOff(choice, *wxWHITE, 2), 100) << "a dotted frame all round";
    focus(wxEVT_KILL_FOCUS);
    EXPECT_EQ(RingPixelsOff(choice, *wxWHITE, 2), 0);
}

TEST_F(WidgetPixelsTest, PopupButtonMarksHaveTheImageSizeOfTheListHeight)
{
    auto* opener = new wxPanel(panel_, wxID_ANY, wxPoint(40, 40), wxSize(160, 24));
    zk::PropertyMap properties;
    properties.SetString(L"choice_list", L"Auto,Manual,Off");
    // The weak reference turns null when the popup is destroyed, which makes the test before
    // Cancel at the end meaningful.
    wxWeakRef<ChoicePopupWindow> popup(ShowChoicePopupWindow(properties, opener, wxDefaultPosition, wxSize(150, -1)));
    ASSERT_TRUE(test::WaitShown(popup.get()));
    // The list's height comes from the theme, so the expected side is worked out from the height
    // found: 23 pixels or more mean 16, less means 10.
    const int side = popup->GetChoice()->GetSize().y > 22 ? 16 : 10;
    const wxRect box = TickBox(popup->GetOkButton());
    ASSERT_FALSE(box.IsEmpty()) << "no tick drawn";
    EXPECT_LE(box.width, side);
    EXPECT_LE(box.height, side);
    // The tick need not fill its image, but its longer side must come close: at least 12 of 16 or
    // 6 of 10. A mark of the small size therefore fails where the large one is due.
    EXPECT_GT(std::max(box.width, box.height), side - 5) << box.width << 'x' << box.height;
    if (popup)
        popup->Cancel();
}

TEST_F(WidgetPixelsTest, ValuePopupMarksGrowFromAFieldOf22Pixels)
{
    auto* opener = new wxPanel(panel_, wxID_ANY, wxPoint(40, 40), wxSize(160, 24));
    const struct {
        int fieldHeight;
        // The two heights on either side of the step: 21 still has the small mark, 22 the large
        // one.
        int side;
    } cases[] = {{21, 10}, {22, 16}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fieldHeight);
        wxWeakRef<TextEditWithUnitPopupWindow> popup(ShowTextEditWithUnitPopup(
            zk::PropertyMap(), opener, opener->GetScreenPosition(), wxSize(120, c.fieldHeight), TextValidator()));
        ASSERT_TRUE(test::WaitShown(popup.get()));
        // If the popup changed the height it was asked for, the case would test the wrong side of
        // the step, so it stops here.
        ASSERT_EQ(popup->GetTextField()->GetSize().y, c.fieldHeight);
        const wxRect box = TickBox(popup->GetOkButton());
        ASSERT_FALSE(box.IsEmpty()) << "no tick drawn";
        EXPECT_LE(box.width, c.side);
        EXPECT_LE(box.height, c.side);
        // The longer side must be 7 to 10 pixels in the first case and 13 to 16 in the second; the
        // ranges do not overlap, so neither size can pass for the other.
        EXPECT_GT(std::max(box.width, box.height), c.side - 4) << box.width << 'x' << box.height;
        // Smoothed edges blend with the button face, never with a mask colour.
        for (wxBitmapButton* button : {popup->GetOkButton(), popup->GetCancelButton()})
            EXPECT_EQ(PixelsLike(button, wxColour(255, 0, 255), 90), 0);
        if (popup)
            popup->Cancel();
        // Lets the cancelled popup's events run before the next one opens on the same opener.
        zktest::Pump(50ms);
    }
}

} // namespace
} // namespace zkx
