/*
 * Drives SchematicMainPanel from layout text to painted pixels: loading, scaling, nesting of
 * items, values, and what happens with faulty or absent files. A test writes a small layout beside
 * a picture in a temporary folder, builds a pane on it inside a host frame and reads back sizes,
 * items and scale. Recording services stand in for the application's own, so message boxes and
 * logged errors become lists to assert on. Scaling and painting follow from window events, so
 * tests that depend on them dock the pane first and pump the event loop until the expected state
 * arrives.
 */
#include "app/panes/pane_test_support.h"
#include "app/panes/schematic_main_panel.h"
#include "feature_base/items/control_item.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zkx/controls/controls_test_support.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>

#include <fstream>
#include <string>

namespace {

using namespace std::chrono_literals;
using panes_test::HostFrame;

// The numbers expected in the tests follow from the picture of 1000 x 600 made here; another size
// would change the scales, item rectangles and pane sizes they assert.
class SchematicMainPanelTest : public testing::Test {
protected:
    SchematicMainPanelTest()
    {
        // Image handlers are registered for the whole process, while the fixture is built anew for
        // each test, so the handler is added once. wxImage owns it from then on.
        if (wxImage::FindHandler(wxBITMAP_TYPE_PNG) == nullptr)
            wxImage::AddHandler(new wxPNGHandler);
        wxImage picture(1000, 600);
        picture.SetRGB(wxRect(0, 0, 1000, 600), 200, 210, 220);
        picture.SaveFile((folder_.Path() / "picture.png").string(), wxBITMAP_TYPE_PNG);
    }

    // Each call overwrites the same layout.xml, so a test that needs two layouts at once can't get
    // them here. The temporary stream closes at the end of its statement, which puts the text on
    // disk before the path is returned. Binary mode keeps line ends as written.
    std::wstring WriteLayout(const std::string& text)
    {
        const auto path = folder_.Path() / "layout.xml";
        std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        return path.wstring();
    }

    // The attributes are glued straight to the tag name, so they must be empty or begin with a
    // space, as in " scaling=\"auto\"". The picture is named without its extension: "picture"
    // leads to picture.png in the layout's folder.
    static std::string Layout(const std::string& rootAttributes, const std::string& picture)
    {
        return "<schematic" + rootAttributes + ">\n <description name=\"Welcome\"/>\n <background src=\"" + picture +
               "\"/>\n <control type=\"Text\" x=\"10\" y=\"10\" label=\"Pump\"/>\n</schematic>\n";
    }

    // The order matters: installation_ takes services_ and so is declared after it, and members
    // are destroyed in reverse, which ends the installation before the services and the folder go.
    zktest::TempFolder folder_;
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
};

TEST_F(SchematicMainPanelTest, ShowsThePictureNamedByTheLayout)
{
    HostFrame host(wxSize(1200, 800));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout("", "picture")), nullptr, host.Get());
    EXPECT_STREQ(pane->GetClassInfo()->GetBaseClassName1(), L"MainPanel");
    // The pane is renamed from the layout's description, while the host window keeps the
    // constructor's default name, "panel".
    EXPECT_EQ(pane->GetName(), "Welcome");
    ASSERT_TRUE(pane->HasPicture());
    EXPECT_EQ(pane->GetSize(), wxSize(1000, 600));
    EXPECT_EQ(pane->GetHostWindow()->GetName(), "panel");
    EXPECT_TRUE(pane->GetHostWindow()->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
    host.Dock(pane);
    EXPECT_EQ(pane->GetScale(), 1.0) << "no auto scaling";
    EXPECT_TRUE(services_.messageBoxes.empty());

    // The weak reference turns null when the window is destroyed, so it can be tested after the
    // pane is gone, when a plain pointer could not. Destroying the pane must take the scrolled
    // host along; pumping gives a deferred deletion time to run.
    wxWeakRef<wxWindow> hostRef(pane->GetHostWindow());
    pane->Destroy();
    zktest::Pump(50ms);
    EXPECT_FALSE(hostRef);
}

// The host allows 720 / 1000 = 0.72 in width and 620 / 600 = 1.03 in height; the smaller one
// counts and is cut down to a tenth, 0.7, which gives 700 x 420.
TEST_F(SchematicMainPanelTest, AutoScalingFitsThePictureInTenthSteps)
{
    HostFrame host(wxSize(720, 620));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout(" scaling=\"auto\"", "picture")), nullptr, host.Get());
    EXPECT_TRUE(pane->IsAutoScaling());
    host.Dock(pane);
    // The comparison is exact, so the scale has to be the double nearest to 0.7. A sum or product
    // of 0.1 steps can miss it: 7 * 0.1 gives slightly more, and the wait would time out.
    ASSERT_TRUE(zktest::PumpUntil([&] { return pane->GetScale() == 0.7; }));
    EXPECT_EQ(pane->GetSize(), wxSize(700, 420));
    pane->Destroy();
}

// Six elements give three items and two faults. Element 2 fails because type names are
// case-sensitive, element 5 because its tool is unknown, and element 4 makes no item but stays
// silent through quietfail. Positions count every control element from 1, failed ones too, hence
// "5 Tool" in the details.
TEST_F(SchematicMainPanelTest, ControlsBecomeItemsAndALoadReportsItsFaultsInOneBox)
{
    HostFrame host(wxSize(1200, 800));
    const std::wstring path = WriteLayout(
        "<schematic scaling=\"auto\">\n <description name=\"Page\"/>\n <background src=\"picture\"/>\n"
        " <control type=\"Rect\" x=\"100\" y=\"50\" width=\"200\" height=\"100\" command=\"schematic(b.xml)\"/>\n"
        " <control type=\"text\" x=\"5\" y=\"5\"/>\n"
        " <control type=\"Text\" x=\"150\" y=\"60\" label=\"Inside\"/>\n"
        " <control type=\"Image\" src=\"none\" quietfail=\"1\"/>\n"
        " <control type=\"Tool\" tool=\"nope\"/>\n"
        " <control type=\"Text\" x=\"300\" y=\"50\" label=\"Edge\"/>\n"
        "</schematic>\n");
    auto* pane = new SchematicMainPanel(path, nullptr, host.Get());
    // A reference to the pane's own list, not a copy: a reload replaces the pointers in it, so an
    // item taken from it earlier must not be used afterwards.
    const std::vector<ControlItem*>& items = pane->GetControlItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->GetParent(), pane);
    EXPECT_EQ(items[0]->GetRect(), wxRect(100, 50, 200, 100));
    // Over the Rect: its child, placed in the pane's coordinates all the same.
    EXPECT_EQ(items[1]->GetParent(), items[0]);
    EXPECT_EQ(items[1]->GetScreenPosition(), pane->ClientToScreen(wxPoint(150, 60)));
    // The right edge lies outside the Rect.
    EXPECT_EQ(items[2]->GetParent(), pane);
    // Neither property is written in the layout's element, yet both are present once the item
    // exists; the base path is the layout file itself, not its folder.
    EXPECT_EQ(items[0]->GetProperties().GetString(L"background", L""), L"transparent");
    EXPECT_EQ(items[0]->GetProperties().GetString(L"basepath", L""), path);
    EXPECT_FALSE(pane->UsesRefreshTimer());

    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    // Refers into the list that the reload below makes longer, so it must not be read after that.
    const auto& box = services_.messageBoxes[0];
    // A search backwards from position 0 can match only at the start, so this tests the beginning
    // of the message. The first fault heads the box; the details list both.
    EXPECT_EQ(box.message.rfind(L"E1002 Invalid control '2 text'", 0), 0u) << box.message;
    EXPECT_NE(box.message.find(path), std::wstring::npos);
    EXPECT_EQ(box.details, (std::vector<std::wstring>{L"2 text: unknown type", L"5 Tool: E1005 Invalid tool 'nope'!"}));

    // A reload builds the items anew and says so again.
    wxCommandEvent reload(wxEVT_MENU, SchematicMainPanel::kReloadId);
    // ProcessEvent runs the handler before it returns, so the new items and the second box can be
    // checked without pumping.
    pane->GetEventHandler()->ProcessEvent(reload);
    EXPECT_EQ(pane->GetControlItems().size(), 3u);
    EXPECT_EQ(services_.messageBoxes.size(), 2u);
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, ItemsFollowTheScaleOfTheirPicture)
{
    HostFrame host(wxSize(720, 620));
    auto* pane = new SchematicMainPanel(
        WriteLayout("<schematic scaling=\"auto\"><description name=\"n\"/><background src=\"picture\"/>"
                    "<control type=\"Rect\" x=\"100\" y=\"50\" width=\"200\" height=\"100\"/>"
                    "<control type=\"Rect\" x=\"1000\" y=\"600\" width=\"10\" height=\"10\" "
                    "anchor=\"bottom right\"/></schematic>"),
        nullptr, host.Get());
    host.Dock(pane);
    ASSERT_TRUE(zktest::PumpUntil([&] { return pane->GetScale() == 0.7; }));
    const std::vector<ControlItem*>& items = pane->GetControlItems();
    ASSERT_EQ(items.size(), 2u);
    // At 0.7 the position and size both shrink: 100, 50, 200, 100 become 70, 35, 140, 70.
    EXPECT_EQ(items[0]->GetRect(), wxRect(70, 35, 140, 70));
    // With the bottom right anchor, x and y name the far corner: (1000, 600) scales to (700, 420),
    // and taking off the scaled size of 7 leaves (693, 413).
    EXPECT_EQ(items[1]->GetRect(), wxRect(693, 413, 7, 7));
    wxCommandEvent fixed(wxEVT_MENU, SchematicMainPanel::kToggleFixedScaleId);
    pane->GetEventHandler()->ProcessEvent(fixed);
    // The host is still 720 wide, so 1.0 here comes from the fixed scale, not from more room.
    EXPECT_EQ(pane->GetScale(), 1.0);
    EXPECT_EQ(items[0]->GetRect(), wxRect(100, 50, 200, 100));
    pane->Destroy();
}

// A tool keeps its size while the picture shrinks: one near the picture's
// bottom right corner would reach past the panel, which cuts it.
TEST_F(SchematicMainPanelTest, AnItemOfFixedSizeStaysWithinThePictureAtTheSmallestScale)
{
    HostFrame host(wxSize(400, 300));
    auto* pane = new SchematicMainPanel(
        WriteLayout("<schematic scaling=\"auto\"><description name=\"n\"/><background src=\"picture\"/>"
                    "<control type=\"Tool\" x=\"960\" y=\"570\" tool=\"para\"/></schematic>"),
        nullptr, host.Get());
    host.Dock(pane);
    // The host would allow only 400 / 1000 = 0.4, but the scale stops at the lower limit of 0.5.
    // The tool's corner (960, 570) then falls at (480, 285) in a picture of 500 x 300, leaving 20
    // x 15 pixels before the edge.
    ASSERT_TRUE(zktest::PumpUntil([&] { return pane->GetScale() == 0.5; }));
    ASSERT_EQ(pane->GetControlItems().size(), 1u);
    const wxRect tool = pane->GetControlItems()[0]->GetRect();
    EXPECT_TRUE(wxRect(pane->GetSize()).Contains(tool)) << tool.x << "," << tool.y << " " << tool.width << "x"
                                                         << tool.height << " in " << pane->GetSize().x << "x"
                                                         << pane->GetSize().y;
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, ValueItemsAskForTheirValuesAndFollowTheDocument)
{
    HostFrame host(wxSize(1200, 800));
    // Declared after the host and therefore destroyed before it, so the pane has to let go of the
    // document while the test still runs.
    auto document = panes_test::MakeDocument();
    panes_test::SetParameter(*document, 0x60001, L"Speed", 12.5, 1, L"rpm");
    auto* pane = new SchematicMainPanel(
        WriteLayout("<schematic><description name=\"n\"/><background src=\"picture\"/>"
                    "<control type=\"EditwithLabel\" x=\"10\" y=\"10\" valueid=\"0x60001\" "
                    "paramobjid=\"0x60001\"/></schematic>"),
        document.get(), host.Get());
    ASSERT_EQ(pane->GetControlItems().size(), 1u);
    // The value id is what asks for the timer; a layout of plain shapes leaves it off.
    EXPECT_TRUE(pane->UsesRefreshTimer());
    EXPECT_EQ(pane->GetControlItems()[0]->GetDocument(), document.get());
    pane->SetDocument(nullptr);
    EXPECT_EQ(pane->GetControlItems()[0]->GetDocument(), nullptr);
    pane->Destroy();
}

// Two value rows side by side, each showing its caption and value: in a
// host too small for them at the layout's smallest scale, the picture keeps
// the scale at which neither row reaches into the other, and scrolls.
TEST_F(SchematicMainPanelTest, ValueRowsSideBySideNeverCoverEachOther)
{
    HostFrame host(wxSize(400, 300));
    auto document = panes_test::MakeDocument();
    panes_test::SetParameter(*document, 0x20002, L"Ramp up", 5.0, 1, L"s");
    panes_test::SetParameter(*document, 0x20003, L"Ramp down", 5.0, 1, L"s");
    auto* pane = new SchematicMainPanel(
        WriteLayout("<schematic scaling=\"auto\"><description name=\"n\"/><background src=\"picture\"/>"
                    "<control type=\"EditwithLabel\" x=\"80\" y=\"446\" width=\"300\" height=\"44\" "
                    "valueid=\"0x20002\" paramobjid=\"0x20002\"/>"
                    "<control type=\"EditwithLabel\" x=\"410\" y=\"446\" width=\"300\" height=\"44\" "
                    "valueid=\"0x20003\" paramobjid=\"0x20003\"/></schematic>"),
        document.get(), host.Get());
    host.Dock(pane);
    // The final scale depends on how wide the rows' texts are, so the test waits for a scale below
    // 1.0 and not for a particular one.
    ASSERT_TRUE(zktest::PumpUntil([&] { return pane->GetScale() < 1.0; })) << "scaled to the host";
    const std::vector<ControlItem*>& rows = pane->GetControlItems();
    ASSERT_EQ(rows.size(), 2u);
    // GetRight is the last column inside the rectangle, so rows that touch without sharing a
    // column still pass.
    EXPECT_LE(rows[0]->GetRect().GetRight(), rows[1]->GetRect().GetLeft() - 1)
        << rows[0]->GetRect().GetRight() << " reaches " << rows[1]->GetRect().GetLeft();
    // Even at 0.5 the picture would be 500 wide in a host of 400.
    EXPECT_GT(pane->GetHostWindow()->GetVirtualSize().x, pane->GetHostWindow()->GetClientSize().x) << "it scrolls";
    pane->SetDocument(nullptr);
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, MissingLayoutOrPictureLeavesAnEmptyPaneWithoutMessage)
{
    HostFrame host;
    const wxColour workspace = wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE);
    // Both paths are made before the loop starts: the first file is never written, the second is a
    // valid layout whose picture doesn't exist.
    for (const std::wstring& path : {(folder_.Path() / "none.xml").wstring(), WriteLayout(Layout("", "gone"))}) {
        SCOPED_TRACE(wxString(path));
        auto* pane = new SchematicMainPanel(path, nullptr, host.Get());
        EXPECT_FALSE(pane->HasPicture());
        EXPECT_EQ(pane->GetBackgroundColour(), workspace);
        // Even a valid element makes no item without its picture.
        EXPECT_TRUE(pane->GetControlItems().empty());
        pane->Destroy();
    }
    EXPECT_TRUE(services_.messageBoxes.empty());
    // The log tells which picture is missing, once per file.
    const std::wstring gone = (folder_.Path() / "gone").wstring();
    // One entry for two panes: the absent layout file logs nothing, the absent picture logs once.
    ASSERT_EQ(services_.loggedErrors.size(), 1u);
    EXPECT_EQ(services_.loggedErrors[0], L"E1003 Can not open '" + gone + L"'!");
    // A new pane on the same picture adds no entry, so what was already logged is remembered
    // outside the pane. The pane is left to its parent window to destroy.
    new SchematicMainPanel(WriteLayout(Layout("", "gone")), nullptr, host.Get());
    EXPECT_EQ(services_.loggedErrors.size(), 1u);
}

// The string is built with its length, 24, because the literal contains zero bytes at which a
// plain C string would end. The size is known from the header alone, so HasPicture holds until the
// first paint tries to decode the data.
TEST_F(SchematicMainPanelTest, PictureTakesItsRoomFromTheHeaderAndBrokenDataLeavesThePaneEmptyOnceShown)
{
    // A PNG header of 1000 x 600 over data no decoder takes.
    std::ofstream(folder_.Path() / "broken.png", std::ios::binary)
        << std::string("\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\x03\xE8\0\0\x02\x58", 24) << "no picture data";
    HostFrame host(wxSize(1200, 800));
    auto* pane = new SchematicMainPanel(WriteLayout(Layout("", "broken")), nullptr, host.Get());
    EXPECT_TRUE(pane->HasPicture());
    EXPECT_EQ(pane->GetSize(), wxSize(1000, 600));
    host.Dock(pane);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !pane->HasPicture(); }));
    EXPECT_EQ(pane->GetBackgroundColour(), wxSystemSettings::GetColour(wxSYS_COLOUR_APPWORKSPACE));
    EXPECT_TRUE(services_.messageBoxes.empty());
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, BrokenLayoutReportsE1001WithLineAndColumn)
{
    HostFrame host;
    const std::wstring path = WriteLayout("<schematic>\n <description name=\"n\">\n</schematic>\n");
    auto* pane = new SchematicMainPanel(path, nullptr, host.Get());
    EXPECT_FALSE(pane->HasPicture());
    ASSERT_EQ(services_.messageBoxes.size(), 1u);
    const std::wstring& message = services_.messageBoxes[0].message;
    EXPECT_EQ(message.rfind(L"E1001 Error in line 3, column ", 0), 0u) << message;
    EXPECT_NE(message.find(path), std::wstring::npos) << message;
    EXPECT_EQ(services_.messageBoxes[0].style & zk::message_style::kIconMask, zk::message_style::kIconError);
    pane->Destroy();
}

TEST_F(SchematicMainPanelTest, SeeThroughItemsShowTheirPartOfThePicture)
{
    // Red left of x = 500, blue right of it: an item across the border shows
    // both, each on its own side, nested in another item or not.
    const wxColour red(200, 40, 40);
    const wxColour blue(40, 40, 200);
    wxImage halves(1000, 600);
    halves.SetRGB(wxRect(0, 0, 500, 600), red.Red(), red.Green(), red.Blue());
    halves.SetRGB(wxRect(500, 0, 500, 600), blue.Red(), blue.Green(), blue.Blue());
    halves.SaveFile((folder_.Path() / "halves.png").string(), wxBITMAP_TYPE_PNG);
    HostFrame host(wxSize(1200, 800));
    auto* pane = new SchematicMainPanel(
        WriteLayout("<schematic><description name=\"n\"/><background src=\"halves\"/>"
                    "<control type=\"Rect\" x=\"400\" y=\"100\" width=\"200\" height=\"100\"/>"
                    "<control type=\"Rect\" x=\"480\" y=\"120\" width=\"40\" height=\"40\"/>"
                    "</schematic>"),
        nullptr, host.Get());
    host.Dock(pane);
    const std::vector<ControlItem*>& items = pane->GetControlItems();
    ASSERT_EQ(items.size(), 2u);
    // The second Rect lies inside the first, so its window sits at (80, 20) in its parent and not
    // at its place in the pane.
    ASSERT_EQ(items[1]->GetParent(), items[0]);
    struct Probe {
        size_t item;
        wxPoint at;
        wxColour colour;
    };
    // Points are in each item's own window. The colour border at 500 falls at x = 100 in item 0
    // and x = 20 in item 1. Were item 1 painted from its offset in its parent, the point at 35
    // would show picture column 80 + 35 = 115, red instead of blue.
    const std::vector<Probe> probes = {
        {0, {10, 10}, red}, {0, {190, 90}, blue}, {1, {5, 20}, red}, {1, {35, 20}, blue}};
    for (const Probe& probe : probes) {
        SCOPED_TRACE(testing::Message() << "item " << probe.item << " at " << probe.at.x << "," << probe.at.y);
        wxWindow* window = items[probe.item]->GetWindow();
        EXPECT_TRUE(zkx::test::WaitForPixel(window, probe.at.x, probe.at.y, probe.colour))
            << zkx::test::ReadPixel(window, probe.at.x, probe.at.y).GetAsString(wxC2S_HTML_SYNTAX);
    }
    pane->Destroy();
}

} // namespace
