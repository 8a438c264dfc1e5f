/*
 * Tests the drawing helpers by painting into a real window and reading pixels back from the
 * screen. Show builds a frame with a PaintProbe, whose paint handler runs the test's drawing code
 * and then records the pen and brush it left. Tests compare single pixels with expected colours,
 * and several also check that the caller's tools were restored. Colour packing, sizer items and
 * file times are tested without painting.
 */
#include "zkx/draw/drawing_tools.h"
#include "zkx/draw/local_date_time.h"
#include "zkx/draw/shapes.h"
#include "zkx/draw/sizer_items.h"

#include "../controls/controls_test_support.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <functional>

namespace zkx {
namespace {

using test::Near;
using test::ReadPixel;

// Blue differs from the inks, bars and markers used below, so an unpainted pixel can be told from
// a painted one.
const wxColour kBackground(0, 0, 255);

// A window that paints the background and then what the test draws, and
// notes the pen and brush the drawing left behind.
class PaintProbe : public wxWindow {
public:
    PaintProbe(wxWindow* parent, std::function<void(wxDC&)> draw) : wxWindow(parent, wxID_ANY), draw_(std::move(draw))
    {
        // With this style the toolkit does not erase the window first; the paint handler has to
        // cover the whole area.
        SetBackgroundStyle(wxBG_STYLE_PAINT);
        Bind(wxEVT_PAINT, [this](wxPaintEvent&) {
            wxPaintDC dc(this);
            // Without a transparent pen the rectangle would get an outline in the pen's colour.
            dc.SetPen(*wxTRANSPARENT_PEN);
            dc.SetBrush(wxBrush(kBackground));
            dc.DrawRectangle(GetClientRect());
            // Known tools are set before the drawing, so that any change left behind shows up in
            // the comparison.
            dc.SetPen(callerPen_);
            dc.SetBrush(callerBrush_);
            draw_(dc);
            penAfter_ = dc.GetPen();
            brushAfter_ = dc.GetBrush();
            // Counted last, so a positive count means that the pen and brush have been recorded.
            ++paints_;
        });
    }

    const wxPen callerPen_{wxColour(0, 0, 0), 1};
    const wxBrush callerBrush_{wxColour(255, 255, 0)};
    wxPen penAfter_;
    wxBrush brushAfter_;
    int paints_ = 0;

private:
    std::function<void(wxDC&)> draw_;
};

class DrawTest : public testing::Test {
protected:
    // A frame whose client area the probe fills, shown and painted once.
    PaintProbe* Show(const wxSize& size, std::function<void(wxDC&)> draw)
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "draw", wxPoint(0, 0));
        // The frame owns the probe as its child window and deletes it.
        auto* probe = new PaintProbe(frame_, std::move(draw));
        // Sets the inner size, without title bar and borders, so the tests can use plain client
        // coordinates.
        frame_->SetClientSize(size);
        probe->SetSize(frame_->GetClientSize());
        frame_->Show();
        EXPECT_TRUE(test::WaitShown(probe));
        EXPECT_TRUE(zktest::PumpUntil([probe] { return probe->paints_ > 0; }));
        // The left top corner shows the background once the paint reached the screen.
        EXPECT_TRUE(test::WaitForPixel(probe, 1, size.y - 2, kBackground, 12));
        return probe;
    }

    void ExpectToolsGivenBack(const PaintProbe* probe)
    {
        EXPECT_TRUE(probe->penAfter_ == probe->callerPen_);
        EXPECT_TRUE(probe->brushAfter_ == probe->callerBrush_);
    }

    ~DrawTest() override
    {
        // Still null when a test ended before calling Show.
        if (frame_)
            frame_->Destroy();
    }

    wxFrame* frame_ = nullptr;
};

TEST_F(DrawTest, RaisedFrameHasHighlightAndShadowEdges)
{
    const wxColour highlight = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNHIGHLIGHT);
    const wxColour shadow = wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW);
    // The edge colours come from the system theme. If they were close to the background, the pixel
    // checks would prove nothing, so the test stops here.
    ASSERT_FALSE(Near(highlight, kBackground, 40));
    ASSERT_FALSE(Near(shadow, kBackground, 40));
    PaintProbe* probe = Show({200, 120}, [](wxDC& dc) { Draw3DFrame(dc, wxRect(10, 10, 100, 60), 1); });
    EXPECT_TRUE(Near(ReadPixel(probe, 10, 40), highlight)) << ReadPixel(probe, 10, 40).GetAsString();   // left
    EXPECT_TRUE(Near(ReadPixel(probe, 50, 10), highlight)) << ReadPixel(probe, 50, 10).GetAsString();   // top
    // The last row is 10 + 60 - 1 = 69, and the last column below is 10 + 100 - 1 = 109.
    EXPECT_TRUE(Near(ReadPixel(probe, 50, 69), shadow)) << ReadPixel(probe, 50, 69).GetAsString();      // bottom
    EXPECT_TRUE(Near(ReadPixel(probe, 109, 40), shadow)) << ReadPixel(probe, 109, 40).GetAsString();    // right
    EXPECT_TRUE(Near(ReadPixel(probe, 50, 40), kBackground));                                           // inside
    ExpectToolsGivenBack(probe);
}

TEST_F(DrawTest, GridTakesTheMainPenOnEverySecondLine)
{
    const wxColour mainColour(255, 0, 0);
    const wxColour subColour(0, 255, 0);
    // 1200 × 500: S = 2, N = 20; rows at i × 499 / 20, columns at i × 1199 / 20.
    PaintProbe* probe = Show({1200, 500}, [&](wxDC& dc) {
        DrawGrid(dc, wxRect(0, 0, 1200, 500), wxPen(mainColour), wxPen(subColour));
    });
    // Fractions are dropped: row 1 is 499 / 20 = 24.95, so y 24; column 1 is 1199 / 20 = 59.95, so
    // x 59. Even numbers are main lines, odd ones sub lines. The probes at x 30 and y 35 lie
    // between lines of the other direction, so only one line can colour them.
    const struct {
        int x, y;
        wxColour colour;
    } pixels[] = {
        {30, 0, mainColour},   {30, 24, subColour},  {30, 49, mainColour},   // rows 0, 1, 2
        {30, 74, subColour},   {30, 499, mainColour},                        // row 3, the last row
        {59, 35, subColour},   {119, 35, mainColour}, {1199, 35, mainColour}, // columns 1, 2, 20
        {30, 35, kBackground},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(Near(ReadPixel(probe, p.x, p.y), p.colour))
            << p.x << "," << p.y << ": " << ReadPixel(probe, p.x, p.y).GetAsString();
    ExpectToolsGivenBack(probe);
}

TEST_F(DrawTest, RangeBarFillsTheRangeAndMarksTheOverflow)
{
    const wxColour marker(255, 0, 0);
    // Both flags start opposite to the expected answers, so the test fails if the drawing code
    // never ran.
    bool inRange = true;
    bool wholeInRange = false;
    // Frame (10, 10, 104, 20): inner x 12..111; the range from -0.5 fills x 12..61.
    PaintProbe* probe = Show({200, 80}, [&](wxDC& dc) {
        // The range runs from -0.5 to 0.5. Only 0 to 0.5 lies inside, half of the 100 inner
        // pixels, hence x 12 to 61.
        inRange = DrawRangeBar(dc, wxRect(10, 10, 104, 20), marker, 1.0, -0.5);
        wholeInRange = DrawRangeBar(dc, wxRect(10, 40, 104, 20), marker, 1.0, 0.0);
    });
    EXPECT_FALSE(inRange);
    EXPECT_TRUE(wholeInRange);
    const wxColour black(0, 0, 0);
    const wxColour yellow(255, 255, 0);
    // The marker covers x 11 and 12 and so overlaps the first pixel of the bar. x 112 stays
    // background because the range does not pass the right end.
    const struct {
        int x, y;
        wxColour colour;
    } pixels[] = {
        {10, 20, black},   {60, 10, black},        // the frame in the caller's pen
        {11, 20, marker},  {12, 20, marker},       // the left marker
        {30, 20, yellow},  {61, 20, yellow},       // the bar in the caller's brush
        {62, 20, kBackground}, {111, 20, kBackground}, {112, 20, kBackground},
        {12, 50, yellow},  {111, 50, yellow},      // the whole range, no markers
        {11, 50, kBackground},
    };
    for (const auto& p : pixels)
        EXPECT_TRUE(Near(ReadPixel(probe, p.x, p.y), p.colour))
            << p.x << "," << p.y << ": " << ReadPixel(probe, p.x, p.y).GetAsString();
    ExpectToolsGivenBack(probe);
}

TEST_F(DrawTest, MarkersInTheCurrentPenAndUnsetColoursPaintNothing)
{
    const wxColour ink(255, 255, 255);
    wxPoint connection;
    PaintProbe* probe = Show({120, 80}, [&](wxDC& dc) {
        dc.SetPen(wxPen(ink));
        DrawCrossMarker(dc, wxPoint(20, 20));
        connection = DrawGroundMarker(dc, wxRect(50, 10, 20, 50));
        // The pen and brush of an unset colour are transparent, so this rectangle must leave no
        // trace; (90, 10) and (100, 20) are checked for that below.
        dc.SetPen(MakePen(wxColour(), 3));
        dc.SetBrush(MakeBrush(wxColour()));
        dc.DrawRectangle(90, 10, 20, 20);
        dc.SetPen(wxPen(*wxBLACK));
        dc.SetBrush(wxBrush(wxColour(255, 255, 0)));
    });
    // The top of the stem: y is the rectangle's top, and x 59 is the left one of the two middle
    // pixels of 50 to 69.
    EXPECT_EQ(connection, wxPoint(59, 10));
    for (const wxPoint& p : {wxPoint(17, 20), wxPoint(24, 20), wxPoint(20, 17), wxPoint(20, 24),   // the cross
                             wxPoint(59, 20), wxPoint(51, 37), wxPoint(55, 48), wxPoint(62, 59)})  // the ground
        EXPECT_TRUE(Near(ReadPixel(probe, p.x, p.y), ink)) << p.x << "," << p.y;
    // The first two points lie just beyond the arms of the cross and limit its size.
    for (const wxPoint& p : {wxPoint(28, 20), wxPoint(20, 28), wxPoint(90, 10), wxPoint(100, 20)})
        EXPECT_TRUE(Near(ReadPixel(probe, p.x, p.y), kBackground)) << p.x << "," << p.y;
}

TEST(DrawingTools, UnsetColoursGiveTransparentTools)
{
    EXPECT_TRUE(MakeBrush(wxColour()).IsTransparent());
    EXPECT_TRUE(MakePen(wxColour()).IsTransparent());
    const wxBrush brush = MakeBrush(wxColour(1, 2, 3));
    EXPECT_EQ(brush.GetStyle(), wxBRUSHSTYLE_SOLID);
    EXPECT_EQ(brush.GetColour(), wxColour(1, 2, 3));
    const wxPen pen = MakePen(wxColour(4, 5, 6), 3, wxPENSTYLE_DOT);
    EXPECT_EQ(pen.GetColour(), wxColour(4, 5, 6));
    EXPECT_EQ(pen.GetWidth(), 3);
    EXPECT_EQ(pen.GetStyle(), wxPENSTYLE_DOT);
}

TEST(DrawingTools, PackedColoursBothWays)
{
    // Bytes run alpha, red, green, blue: 0xFF102030 gives alpha 255, red 16, green 32 and blue 48.
    const struct {
        std::uint32_t packed;
        wxColour colour;
    } cases[] = {
        {0xFF102030u, wxColour(16, 32, 48, 255)},
        {0x00000000u, wxColour(0, 0, 0, 0)},
        {0x80FFFFFFu, wxColour(255, 255, 255, 128)},
    };
    for (const auto& c : cases) {
        const wxColour colour = ColourFromInt(c.packed);
        EXPECT_EQ(colour, c.colour) << std::hex << c.packed;
        // Alpha is compared on its own, so the test does not rely on == including it.
        EXPECT_EQ(colour.Alpha(), c.colour.Alpha()) << std::hex << c.packed;
        EXPECT_EQ(ColourToInt(c.colour), c.packed) << std::hex << c.packed;
    }
    // An unset colour packs to the same 0 as transparent black, so the integer cannot tell the two
    // apart.
    EXPECT_EQ(ColourToInt(wxColour()), 0u);
}

TEST(SizerItems, MinimumSizeOnTheItemAndTheControl)
{
    auto* frame = new wxFrame(nullptr, wxID_ANY, "sizer");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    frame->SetSizer(sizer);
    auto* control = new wxWindow(frame, wxID_ANY);
    // A missing control or sizer is accepted: nothing is added and the answer is null.
    EXPECT_EQ(AddToSizerWithMinSize(sizer, nullptr, wxALL, 10, 10), nullptr);
    EXPECT_EQ(AddToSizerWithMinSize(nullptr, control, wxALL, 10, 10), nullptr);
    EXPECT_EQ(sizer->GetItemCount(), 0u);

    // -1 is the toolkit's default coordinate and leaves the height without a minimum.
    wxSizerItem* item = AddToSizerWithMinSize(sizer, control, wxALL | wxEXPAND, 120, -1);
    ASSERT_NE(item, nullptr);
    // Border 5 and proportion 0 are not passed in the call; they are the helper's own choice.
    EXPECT_EQ(item->GetBorder(), 5);
    EXPECT_EQ(item->GetFlag(), wxALL | wxEXPAND);
    EXPECT_EQ(item->GetProportion(), 0);
    EXPECT_EQ(control->GetMinSize(), wxSize(120, -1));
    frame->Destroy();
}

TEST(LocalDateTime, FileTimesInLocalTime)
{
    const wxDateTime epoch = FileTimeToLocalDateTime(116444736000000000u);
    ASSERT_TRUE(epoch.IsValid());
    EXPECT_EQ(epoch, wxDateTime(static_cast<time_t>(0)));   // 1970-01-01 00:00 UTC, shown locally
    // 3661 seconds at 10,000,000 units each, plus 1,230,000 units, which are 123 milliseconds.
    const wxDateTime later = FileTimeToLocalDateTime(116444736000000000u + 10'000'000ull * 3661 + 1'230'000);
    EXPECT_EQ(later.GetValue(), wxDateTime(static_cast<time_t>(3661)).GetValue() + 123);
    EXPECT_EQ(later.GetMillisecond(), 123);

    // Values with the top bit set are no valid file time, while 0 is the earliest valid one.
    EXPECT_FALSE(FileTimeToLocalDateTime(0x8000000000000000u).IsValid());
    EXPECT_FALSE(FileTimeToLocalDateTime(~std::uint64_t{0}).IsValid());
    EXPECT_TRUE(FileTimeToLocalDateTime(0).IsValid());   // 1601
}

} // namespace
} // namespace zkx
