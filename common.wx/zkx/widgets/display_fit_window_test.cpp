// A tool window whose content grows after it was made, on a small work
// area: it grows up to the area and its scrolled window reaches the rest.

#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/display_fit.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>

namespace zkx {
namespace {

using namespace std::chrono_literals;

bool Covers(const wxSize& outer, const wxSize& inner)
{
    return outer.x >= inner.x && outer.y >= inner.y;
}

// A frame of its own, a scrolled window filling it, and in that a panel of
// fixed-size blocks as its content.
struct GrowingContent {
    wxFrame* main = test::ShowFrame(wxSize(400, 300));
    wxFrame* tool = new wxFrame(main, wxID_ANY, "tool", wxPoint(100, 100), wxSize(200, 150));
    wxScrolledWindow* scrolled = new wxScrolledWindow(tool, wxID_ANY);
    wxPanel* content = new wxPanel(scrolled);

    GrowingContent()
    {
        content->SetSizer(new wxBoxSizer(wxVERTICAL));
        AddBlock(wxSize(150, 100));
        auto* fill = new wxBoxSizer(wxVERTICAL);
        fill->Add(content, 0, 0);
        scrolled->SetSizer(fill);
        scrolled->SetScrollRate(10, 10);
        auto* frameSizer = new wxBoxSizer(wxVERTICAL);
        frameSizer->Add(scrolled, 1, wxEXPAND);
        tool->SetSizer(frameSizer);
        content->GetSizer()->SetSizeHints(content);
        tool->Show();
        test::WaitShown(tool);
    }
    ~GrowingContent() { main->Destroy(); }
    void AddBlock(const wxSize& size)
    {
        auto* block = new wxPanel(content);
        block->SetMinSize(size);
        content->GetSizer()->Add(block, 0, 0);
    }
};

TEST(DisplayFitWindow, AToolWindowGrowsUpToTheAreaAndItsScrolledWindowTakesTheRest)
{
    GrowingContent window;
    const wxRect area(50, 40, 700, 500);
    window.AddBlock(wxSize(300, 250));
    RefitUpToScrolled(window.content, area);
    zktest::Pump(50ms);
    EXPECT_TRUE(Covers(window.content->GetSize(), wxSize(300, 350))) << "the content takes its new size";
    EXPECT_GT(window.tool->GetSize().y, 150) << "the window grows";
    EXPECT_TRUE(area.Contains(window.tool->GetRect()));
    EXPECT_GE(window.scrolled->GetClientSize().y, 350) << "room enough: nothing to scroll";

    window.AddBlock(wxSize(900, 600));
    RefitUpToScrolled(window.content, area);
    zktest::Pump(50ms);
    EXPECT_EQ(window.tool->GetRect(), area) << "as large as the area, and inside it";
    EXPECT_TRUE(Covers(window.scrolled->GetVirtualSize(), wxSize(900, 950)));
    EXPECT_LT(window.scrolled->GetClientSize().y, window.scrolled->GetVirtualSize().y);
}

TEST(DisplayFitWindow, TheMainWindowKeepsItsSizeAndOnlyScrolls)
{
    GrowingContent window;
    // The content straight in the program's window, which has no parent.
    window.tool->GetSizer()->Detach(window.scrolled);
    window.scrolled->Reparent(window.main);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(window.scrolled, 1, wxEXPAND);
    window.main->SetSizer(sizer);
    window.main->Layout();
    const wxSize before = window.main->GetSize();
    window.AddBlock(wxSize(900, 600));
    RefitUpToScrolled(window.content, wxRect(0, 0, 1200, 900));
    zktest::Pump(50ms);
    EXPECT_EQ(window.main->GetSize(), before);
    EXPECT_TRUE(Covers(window.scrolled->GetVirtualSize(), wxSize(900, 700)));
}

// A window not shown yet and as large as the area in one direction is placed
// at the area's start in that direction and centred in the other: left to a
// window manager, it would lie partly beyond the area.
TEST(DisplayFitWindow, AWindowFillingTheAreaIsPlacedInsideItBeforeItShows)
{
    const wxRect area(100, 50, 1366, 768);
    struct Case {
        wxSize wanted;
        wxRect placed;
    };
    for (const Case& c : {Case{{500, 900}, {533, 50, 500, 768}}, Case{{1500, 300}, {100, 284, 1366, 300}},
                          Case{{1366, 768}, {100, 50, 1366, 768}}}) {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "filling");
        FitSizeIntoArea(frame, c.wanted, area);
        EXPECT_EQ(frame->GetRect(), c.placed) << c.wanted.x << "x" << c.wanted.y;
        frame->Destroy();
    }
}

// A size within the area, as a person's resize gives it, stays. The window
// manager's borders may make a window that filled the area, or fell a few
// pixels short of it, taller than the area: it is fitted into the area again.
TEST(DisplayFitWindow, AWindowGrownBeyondTheAreaByItsBordersIsFittedAgain)
{
    const wxRect area = wxDisplay(0u).GetClientArea();
    for (const int wantedHeight : {area.height + 200, area.height - 4}) {
        SCOPED_TRACE(testing::Message() << "asked for a height of " << wantedHeight);
        auto* frame = new wxFrame(nullptr, wxID_ANY, "filling");
        FitSizeIntoArea(frame, wxSize(area.width / 2, wantedHeight), area);
        frame->Show();
        test::WaitShown(frame);
        const wxSize resized(area.width / 3, area.height / 2);
        frame->SetSize(resized);
        EXPECT_TRUE(zktest::PumpUntil([&] { return frame->GetSize() == resized; }, 10s)) << frame->GetSize().y;
        frame->SetSize(wxSize(area.width / 2, area.height + 25));
        EXPECT_TRUE(zktest::PumpUntil([&] { return frame->GetSize().y <= area.height; }, 10s)) << frame->GetSize().y;
        EXPECT_TRUE(area.Contains(frame->GetScreenRect()));
        frame->Destroy();
        zktest::Pump(50ms);
    }
}

} // namespace
} // namespace zkx

