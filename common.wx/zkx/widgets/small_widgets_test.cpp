/*
 * Checks the small widgets mostly by what they put on the screen: tip windows, tool tips, text
 * sizers, transparent texts and bitmaps, and the class names known at run time. Every test works
 * in a shown frame of its own. Painting happens later than the calls that cause it, so the pixel
 * tests wait for a window to be shown or pump events before they read colours. Those colours are
 * compared with a tolerance, because themes and smoothed glyph edges shift them a little.
 */
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/spin_button.h"
#include "zkx/widgets/text_sizer.h"
#include "zkx/widgets/tip_window.h"
#include "zkx/widgets/tool_tip_text.h"
#include "zkx/widgets/transparent_statics.h"
#include "zkx/widgets/uint32_with_unit_ctrl.h"
#include "zkx/widgets/widget_test_support.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <memory>

namespace zkx {
namespace {

using namespace std::chrono_literals;
using test::Near;
using test::ReadPixel;
using test::TwoColourPanel;

// Gives each test a fresh frame. Destroying the frame takes the child windows with it, so a test
// may leave its widgets behind.
class SmallWidgetsTest : public testing::Test {
protected:
    SmallWidgetsTest() : frame_(test::ShowFrame(wxSize(400, 300))) {}
    ~SmallWidgetsTest() override { frame_->Destroy(); }

    wxFrame* frame_;
};

TEST_F(SmallWidgetsTest, TipLinesBreakAtLineFeedsAndSizeTheTip)
{
    auto* owner = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    const struct {
        const char* text;
        // A line feed at the end opens a second, empty line, and long text without one is not
        // wrapped.
        size_t lines;
    } cases[] = {{"two\nwords", 2}, {"ends\n", 2}, {"one long line of several words without a line feed", 1}};
    for (const auto& c : cases) {
        auto* tip = new TipWindow(owner, c.text, wxRect(50, 50, 40, 20));
        EXPECT_EQ(tip->GetLines().size(), c.lines) << c.text;
        EXPECT_EQ(tip->GetParent(), frame_);
        EXPECT_FALSE(tip->IsEnabled());
        EXPECT_EQ(tip->GetSize().y, static_cast<int>(c.lines) * tip->GetLineHeight() + 8);
        // The tip starts 20 pixels left of the area (50 - 20 = 30) and 20 below its last row (69 +
        // 20 = 89). The owner sits at the frame's origin, so both use the same coordinates.
        EXPECT_EQ(tip->GetPosition(), wxPoint(30, 89));
        tip->Destroy();
    }
}

TEST_F(SmallWidgetsTest, AToolTipIsGivenOrTakenOnlyWhenItsTextChanges)
{
    auto* window = new test::ToolTipCounting<wxWindow>(frame_, wxID_ANY);
    const struct {
        const char* tip;
        // The counts are running totals. Repeating "Lamp" leaves the total at 1, and an empty text
        // counts once when it takes the tip away but not when there was none.
        int settings;
    } steps[] = {{"", 0}, {"Lamp", 1}, {"Lamp", 1}, {"Pump", 2}, {"", 3}, {"", 3}, {"Pump", 4}};
    for (const auto& step : steps) {
        SetToolTipIfChanged(*window, step.tip);
        EXPECT_EQ(window->toolTipSettings, step.settings) << step.tip;
        EXPECT_EQ(window->GetToolTipText(), step.tip);
    }
    window->Destroy();
}

TEST_F(SmallWidgetsTest, TipGoesAboveNearTheBottomAndStaysInsideOnTheRight)
{
    auto* owner = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    auto* below = new TipWindow(owner, "tip", wxRect(50, 260, 40, 20));
    // Below the area the tip would start at 279 + 20 = 299, at the very bottom of the frame. It
    // goes above instead and ends 20 pixels over the area's top: 260 - 20 = 240.
    EXPECT_EQ(below->GetPosition().y, 240 - below->GetSize().y);
    auto* right = new TipWindow(owner, "a rather wide tip text", wxRect(380, 50, 10, 10));
    // Starting at 380 - 20 = 360 the wide text would run over the right edge, so the tip is pushed
    // back until it ends on the last column.
    EXPECT_EQ(right->GetRect().GetRight(), frame_->GetClientSize().x - 1);
    below->Destroy();
    right->Destroy();
}

TEST_F(SmallWidgetsTest, TipPaintsATextColouredFrameOnTheTipBackground)
{
    auto* owner = new wxPanel(frame_, wxID_ANY, wxPoint(0, 0), wxSize(400, 300));
    auto* tip = new TipWindow(owner, "Refresh values periodically", wxRect(50, 50, 40, 20));
    test::WaitShown(tip);
    // The theme's tip background may be translucent: compare colours only.
    const wxColour text = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOTEXT);
    const wxColour back = wxSystemSettings::GetColour(wxSYS_COLOUR_INFOBK);
    const wxRect r = tip->GetRect();
    // The first two points lie on the left and right border. The third is one pixel in from the
    // bottom left corner, so it also proves that the frame is only one pixel wide.
    EXPECT_TRUE(Near(ReadPixel(frame_, r.x, r.y + r.height / 2), text, 60));
    EXPECT_TRUE(Near(ReadPixel(frame_, r.GetRight(), r.y + 1), text, 60));
    EXPECT_TRUE(Near(ReadPixel(frame_, r.x + 1, r.GetBottom() - 1), back, 60));
    tip->Destroy();
}

TEST_F(SmallWidgetsTest, TextSizerKeepsAmpersandsAndMakesEmptyLinesSpacers)
{
    auto* panel = new wxPanel(frame_);
    // The sizer is never given to the panel, so the test has to delete it. The static texts in it
    // belong to the panel.
    std::unique_ptr<wxSizer> sizer(CreateTextSizer(panel, "Tom & Jerry\n\nend"));
    ASSERT_EQ(sizer->GetItemCount(), 3u);
    // The cast to size_t is needed because GetItem also takes window and sizer pointers, and a
    // plain 0 would fit those as well.
    auto* first = wxDynamicCast(sizer->GetItem(size_t(0))->GetWindow(), wxStaticText);
    ASSERT_NE(first, nullptr);
    // GetLabelText drops mnemonic markers, so the ampersand survives only if the sizer escaped it.
    EXPECT_EQ(first->GetLabelText(), "Tom & Jerry");
    EXPECT_EQ(first->GetName(), "staticText");
    ASSERT_TRUE(sizer->GetItem(size_t(1))->IsSpacer());
    EXPECT_EQ(sizer->GetItem(size_t(1))->GetSpacer(), wxSize(5, panel->GetCharHeight()));
    auto* last = wxDynamicCast(sizer->GetItem(size_t(2))->GetWindow(), wxStaticText);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->GetLabel(), "end");
}

// Pixels along a row of the parent that are neither of its two colours.
int ForeignPixels(wxWindow* parent, const wxRect& row)
{
    int foreign = 0;
    // Only the row's top line is read, without its last column. A rectangle of no width gives 0.
    for (int x = row.x; x < row.GetRight(); ++x) {
        const wxColour c = ReadPixel(parent, x, row.y);
        foreign += !Near(c, TwoColourPanel::kLeft, 40) && !Near(c, TwoColourPanel::kRight, 40);
    }
    return foreign;
}

TEST_F(SmallWidgetsTest, TransparentTextShowsTheParentAndLeavesNoRemainsOfALongerLabel)
{
    auto* parent = new TwoColourPanel(frame_);
    parent->SetSize(frame_->GetClientSize());
    auto* text = new TransparentStaticText(parent, "MMMMMMMMMMMMMMMMMMMMMMMMM");
    text->Move(20, 100);
    test::WaitShown(text);
    ASSERT_GT(text->GetRect().GetRight(), 200); // over both colours
    // The top row and the middle row are both candidates for the check below, since a glyph may
    // cover the left edge in one of them.
    const int middle = text->GetRect().y + text->GetSize().y / 2;
    int glyphRow = -1;
    // Stops at the first row with a foreign pixel, which shows that glyphs were drawn at all.
    for (int y = text->GetRect().y; y <= text->GetRect().GetBottom() && glyphRow < 0; ++y)
        if (ForeignPixels(parent, wxRect(text->GetRect().x, y, text->GetSize().x, 1)) > 0)
            glyphRow = y;
    ASSERT_GE(glyphRow, 0) << "the label drew nothing";
    // Between the lines of the glyphs and around them the parent shows.
    EXPECT_TRUE(Near(ReadPixel(parent, 20, text->GetRect().y), TwoColourPanel::kLeft, 40) ||
                Near(ReadPixel(parent, 20, middle), TwoColourPanel::kLeft, 40));
    EXPECT_TRUE(Near(ReadPixel(parent, text->GetRect().GetRight() - 1, text->GetRect().y), TwoColourPanel::kRight, 40));

    // The old rectangle is kept because the control shrinks with the new label. If its right edge
    // moves from 320 to 40, columns 42 to 318 are searched for leftovers of the long text.
    const wxRect before = text->GetRect();
    text->SetLabel("M");
    zktest::Pump(300ms);
    const int newRight = text->GetRect().GetRight();
    for (int y = before.y; y <= before.GetBottom(); ++y)
        EXPECT_EQ(ForeignPixels(parent, wxRect(newRight + 2, y, before.GetRight() - newRight - 2, 1)), 0) << y;
}

TEST_F(SmallWidgetsTest, TransparentTextMadeWithItsFontShowsInItAndKeepsTheGivenSize)
{
    auto* parent = new TwoColourPanel(frame_);
    parent->SetSize(frame_->GetClientSize());
    wxFont large = parent->GetFont();
    large.SetPointSize(28);
    int width = 0;
    int plainHeight = 0;
    // Only the height is used from this measurement; the width is overwritten by the one in the
    // large font.
    parent->GetTextExtent("MMMM", &width, &plainHeight);
    int height = 0;
    parent->GetTextExtent("MMMM", &width, &height, nullptr, nullptr, &large);
    auto* text = new TransparentStaticText(parent, "MMMM", large, wxSize(width, height));
    text->Move(20, 100);
    EXPECT_EQ(text->GetSize(), wxSize(width, height));
    EXPECT_EQ(text->GetFont().GetPointSize(), 28);
    EXPECT_EQ(text->GetForegroundColour(), parent->GetForegroundColour());
    test::WaitShown(text);
    // The glyphs are drawn in the large font: taller than a whole line of
    // the parent's font.
    int top = -1;
    int bottom = -1;
    // Finds the first and the last row with glyph pixels. Rows 105 to 130, for example, make a
    // height of 26, which must exceed a whole line in the parent's font.
    for (int y = text->GetRect().y; y <= text->GetRect().GetBottom(); ++y) {
        if (ForeignPixels(parent, wxRect(text->GetRect().x, y, text->GetSize().x, 1)) > 0) {
            top = top < 0 ? y : top;
            bottom = y;
        }
    }
    ASSERT_GE(top, 0) << "the label drew nothing";
    EXPECT_GT(bottom - top + 1, plainHeight);
    // Its owner measures it: a new label leaves the size alone.
    text->SetLabel("MMMMMMMM");
    EXPECT_EQ(text->GetSize(), wxSize(width, height));
}

TEST_F(SmallWidgetsTest, TransparentBitmapShowsTheParentThroughItsMask)
{
    auto* parent = new TwoColourPanel(frame_);
    parent->SetSize(frame_->GetClientSize());
    wxImage image(16, 16);
    image.SetRGB(wxRect(0, 0, 16, 16), 255, 255, 255);
    // The left 8 columns are green and the right 8 stay in the mask colour. Column 3 must
    // therefore show green and column 12 the parent.
    image.SetRGB(wxRect(0, 0, 8, 16), 0, 255, 0);
    image.SetMaskColour(255, 255, 255);
    auto* picture = new TransparentStaticBitmap(parent, wxBitmap(image));
    picture->Move(40, 40);
    test::WaitShown(picture);
    const wxPoint at = picture->GetPosition();
    // Waiting for the green pixel first makes sure the bitmap is painted before the masked half is
    // read.
    EXPECT_TRUE(test::WaitForPixel(parent, at.x + 3, at.y + 8, wxColour(0, 255, 0)));
    EXPECT_TRUE(Near(ReadPixel(parent, at.x + 12, at.y + 8), TwoColourPanel::kLeft));
    EXPECT_TRUE(picture->HasTransparentBackground());
}

TEST_F(SmallWidgetsTest, ClassesAreKnownByTheirOwnNames)
{
    const struct {
        const char* name;
        const char* base;
    } cases[] = {{"TipWindow", "wxWindow"},
                 {"TransparentStaticBitmap", "wxStaticBitmap"},
                 {"TransparentStaticText", "wxStaticText"},
                 {"SpinButton", "wxSpinButton"},
                 {"UInt32WithUnitCtrl", "TextWithUnitCtrl"},
                 {"DoubleWithUnitCtrl", "TextWithUnitCtrl"},
                 {"Int32WithUnitCtrl", "TextWithUnitCtrl"},
                 {"TextEditWithUnitPopupWindow", "PopupWindow"},
                 {"TextWithUnitCtrl", "wxControl"},
                 {"TextValidatorUnsignedInt", "TextValidator"}};
    for (const auto& c : cases) {
        // Looks the class up by name in wxWidgets' run-time type information, where a class
        // without its own entry would not be found.
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr) << c.name;
        EXPECT_STREQ(wxString(info->GetBaseClassName1()).utf8_str().data(), c.base);
    }
    // A class that is not dynamic cannot be created from its name alone.
    EXPECT_FALSE(wxClassInfo::FindClass("TipWindow")->IsDynamic());

    auto* spin = new SpinButton(frame_, 77);
    EXPECT_EQ(spin->GetMin(), 0);
    EXPECT_EQ(spin->GetMax(), 100);
    EXPECT_EQ(spin->GetId(), 77);
}

} // namespace
} // namespace zkx
