/*
 * Checks the Text, Status and Tool items as a user would meet them: made by type name through the
 * registry, on a shown frame, against a document whose parameters each test fills by hand. Value
 * changes are announced through the document's listeners and mouse events are handed straight to
 * the windows. What follows from either may arrive queued, so the tests pump the event loop until
 * the result shows, or for a fixed time when nothing is expected. Every test has its own document,
 * frame and panel, set up and torn down by one shared fixture.
 */
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "drives/dravik/link/dravik_ids.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/items/control_item_status.h"
#include "feature_base/items/control_item_text.h"
#include "feature_base/items/control_item_tool.h"
#include "panels/panel_windows.h"
#include "support/gui_driver.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/widgets/tip_window.h"

#include <gtest/gtest.h>

#include <wx/dcclient.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// Starts with an empty parameter vector, so a test sees just the parameters it or the fixture has
// put in.
class CaptionCore : public zkx::InverterDocumentCore {
public:
    explicit CaptionCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
    }
    // Creates the property or overwrites it, so the same call serves for the first value and for
    // later ones. A test that wants the items to hear of a change calls NotifyValueListeners
    // afterwards.
    void Put(zkx::NativeID id, std::wstring_view key, const zk::VariantValue& value)
    {
        GetParameters()->CreateAndSet(id, key, value, zk::PropertySetMode::kCreateOrStore, nullptr);
    }
};

// A document that writes a fixed state into the status field, as a family
// with a drive-state display does.
class StateDocument : public InverterDocument {
public:
    // The base gets its core from this factory, which is what makes the downcast in Parameters
    // valid.
    StateDocument()
        : InverterDocument([](zkx::DocumentShell& shell) { return std::make_unique<CaptionCore>(shell); })
    {
    }
    void ShowDeviceState(wxTextCtrl* control) const override
    {
        // Counted so that a test can tell a fresh call from an earlier one, since the text written
        // is the same each time; mutable because the override is const.
        ++shown;
        control->SetValue("Ready");
        control->SetBackgroundColour(*wxGREEN);
    }
    CaptionCore& Parameters() const { return static_cast<CaptionCore&>(Core()); }
    mutable int shown = 0;
};

zk::PropertyMap CaptionAttributes(const std::map<std::wstring, zk::VariantValue>& values)
{
    zk::PropertyMap map;
    for (const auto& [key, value] : values)
        map.Set(key, value, zk::PropertySetMode::kCreateOrStore);
    return map;
}

// A shown frame with a status bar and a panel of a known font size.
struct CaptionHost : ::testing::Test {
    void SetUp() override
    {
        WindowMakers makers;
        AddPanelWindows(makers);
        frame = zkx::test::ShowFrame(wxSize(500, 300));
        frame->CreateStatusBar();
        // A known text to compare with: a tool has to replace it while hovered and bring it back
        // afterwards.
        frame->SetStatusText("idle");
        panel = new zkx::test::TwoColourPanel(frame);
        panel->SetSize(frame->GetClientSize());
        wxFont font = panel->GetFont();
        // Fixed at 10 points because items without a "fontsize" take the panel's size, and a test
        // expects exactly that.
        font.SetPointSize(10);
        panel->SetFont(font);
        // Records each menu command that reaches the frame, in order, so that tests can check both
        // which tool ran and how often.
        frame->Bind(wxEVT_MENU, [this](wxCommandEvent& event) { menuIds.push_back(event.GetId()); });
        // The layouts below take their origin from ClientToScreen, which needs the panel to be
        // really on the screen.
        ASSERT_TRUE(zktest::PumpUntil([this] { return panel->IsShownOnScreen(); }));
        // The number 0x2002A is 131114 in decimal; the label test uses both spellings. With two
        // decimals and the unit, the value 50 reads "50.00 Hz".
        document.Parameters().Put(0x2002A, L"value", 50.0);
        document.Parameters().Put(0x2002A, L"prec", 2);
        document.Parameters().Put(0x2002A, L"unit", std::wstring(L"Hz"));
        document.Parameters().Put(0x2002A, L"label", std::wstring(L"Frequency"));
    }
    // The items leave the document before it goes; the frame goes later.
    void TearDown() override
    {
        // Child windows are deleted at once, while a frame's Destroy may wait for idle time. Left
        // to the frame, the items could outlive the document they have to leave.
        panel->DestroyChildren();
        frame->Destroy();
    }

    // Position and size stay at their defaults, so what a test sees comes from the attributes or
    // from the item itself. The panel owns the result.
    ControlItem* Make(const wxString& type, const std::map<std::wstring, zk::VariantValue>& attributes,
                      InverterDocument* on)
    {
        return CreateControlItem(type, CaptionAttributes(attributes), on, panel, wxID_ANY, wxDefaultPosition,
                                 wxDefaultSize, 0, "ControlItem");
    }
    // The handlers run before this returns, but a command they post is still queued, which is why
    // callers pump afterwards. The event carries no position and no button state.
    void Mouse(wxWindow* window, wxEventType type)
    {
        wxMouseEvent event(type);
        event.SetEventObject(window);
        window->GetEventHandler()->ProcessEvent(event);
    }

    StateDocument document;
    wxFrame* frame = nullptr;
    zkx::test::TwoColourPanel* panel = nullptr;
    std::vector<int> menuIds;
};

using ControlItemTextTest = CaptionHost;

TEST_F(ControlItemTextTest, LabelsShowCaptionsOrTheBoundPropertyElseE1006)
{
    // An expected error of "" means that the item must report none, even where it was not built.
    struct Case {
        std::wstring label;
        bool withDocument;
        bool ok;
        wxString caption;
        wxString error;
    };
    // Only the exact lower-case prefix "parameter:" binds a label; "Parameter:" is an ordinary
    // caption. The number may be hexadecimal or decimal but must be a number to its end, so "12x"
    // fails. A third part names the property to show, and without it the value appears with its
    // precision and unit.
    const std::vector<Case> cases = {
        {L"Pump", false, true, "Pump", ""},
        {L"parameter:0x2002A", true, true, "50.00 Hz", ""},
        {L"parameter:131114:label", true, true, "Frequency", ""},
        {L"parameter:0x2002A:nothing", true, false, "",
         "E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:0x2002A:nothing'!"},
        {L"parameter:pump", true, false, "",
         "E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:pump'!"},
        {L"parameter:12x", true, false, "", "E1006 Control 'Text' has invalid value for attribute 'label': 'parameter:12x'!"},
        {L"", true, false, "", "E1006 Control 'Text' has invalid value for attribute 'label': ''!"},
        // Bound without a document: silently not built.
        {L"parameter:0x2002A", false, false, "", ""},
        {L"Parameter:0x2002A", true, true, "Parameter:0x2002A", ""},
    };
    for (const Case& c : cases) {
        // Copying character by character is enough here because the labels are plain ASCII.
        SCOPED_TRACE(std::string(c.label.begin(), c.label.end()));
        auto* item = static_cast<ControlItemText*>(
            Make("Text", {{L"label", c.label}}, c.withDocument ? &document : nullptr));
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->IsOk(), c.ok);
        EXPECT_EQ(item->GetCaption(), c.caption);
        EXPECT_EQ(item->GetErrorText(), c.error);
        EXPECT_FALSE(item->ShowsDeviceValue());
        EXPECT_FALSE(item->AcceptsFocus());
        // A built Text item is exactly as large as its label window; no width or height was given.
        if (c.ok) {
            EXPECT_EQ(item->GetSize(), item->FindWindow("staticText")->GetSize());
        }
        // Destroyed before the next case, so that no earlier item stays on the panel or listens to
        // the document.
        item->Destroy();
    }
}

TEST_F(ControlItemTextTest, FontChoicesApplyExactlyAndAFaceTheSystemLacksKeepsTheItemsFace)
{
    const wxString face = panel->GetFont().GetFaceName();
    // The missing face must not spoil the other three choices, which still have to apply.
    ControlItem* item = Make("Text", {{L"label", L"Pump"}, {L"fontface", L"No Such Face Anywhere"},
                                      {L"fontweight", L"bold"}, {L"fontstyle", L"italic"}, {L"fontsize", 14}},
                             nullptr);
    const wxFont font = item->FindWindow("staticText")->GetFont();
    EXPECT_EQ(font.GetFaceName(), face);
    EXPECT_EQ(font.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(font.GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(font.GetPointSize(), 14);
    // Weight and style words are matched exactly: "Bold" with a capital and "oblique" are not
    // recognised and leave the panel's font as it was.
    ControlItem* other = Make("Text", {{L"label", L"Pump"}, {L"fontweight", L"Bold"}, {L"fontstyle", L"oblique"}},
                              nullptr);
    const wxFont kept = other->FindWindow("staticText")->GetFont();
    EXPECT_EQ(kept.GetWeight(), panel->GetFont().GetWeight());
    EXPECT_EQ(kept.GetStyle(), panel->GetFont().GetStyle());
    EXPECT_EQ(kept.GetPointSize(), 10);
}

TEST_F(ControlItemTextTest, AGrowingValueKeepsItsAnchorPoint)
{
    // A text value without precision or unit is shown as it stands, so the caption is simply "5".
    document.Parameters().Put(0x20001, L"value", std::wstring(L"5"));
    auto* item = static_cast<ControlItemText*>(
        Make("Text", {{L"label", L"parameter:0x20001"}, {L"x", 200}, {L"y", 100}, {L"anchor", L"center"}}, &document));
    ASSERT_TRUE(item->IsOk());
    // With the panel's own corner as origin and a scale of 1, "x" and "y" are plain panel
    // coordinates.
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    item->ApplyLayout(1.0, origin.x, origin.y);
    const wxRect before = item->GetRect();
    // The anchor is the centre, so 200 is the item's middle and not its left edge. Halving an odd
    // width loses half a pixel, hence the tolerance of 1.
    EXPECT_NEAR(before.x + before.width / 2.0, 200, 1);
    document.Parameters().Put(0x20001, L"value", std::wstring(L"12345"));
    // The item learns of the change through a queued event, so the caption is waited for.
    document.Core().Listeners().NotifyValueListeners(0x20001);
    ASSERT_TRUE(zktest::PumpUntil([item] { return item->GetCaption() == "12345"; }));
    const wxRect after = item->GetRect();
    EXPECT_GT(after.width, before.width);
    // Growing from 10 to 50 pixels, for example, has to move the left edge from 195 to 175; a
    // fixed left edge would carry the centre off to 220.
    EXPECT_NEAR(after.x + after.width / 2.0, 200, 1);
    EXPECT_NEAR(after.y + after.height / 2.0, before.y + before.height / 2.0, 1);
}

TEST_F(ControlItemTextTest, FontsScaleButKeepTheirShareOfTheBaseSize)
{
    struct Case {
        const char* type;
        double scale;
        int pointSize;
    };
    // All cases start from 20 points. A scale of 0.1 would give 2 points, but Text stops at 7 and
    // Status at 8; the other two are the plain products, 20 and 10.
    const std::vector<Case> cases = {{"Text", 0.1, 7}, {"Status", 0.1, 8}, {"Text", 1.0, 20}, {"Status", 0.5, 10}};
    // A Status item is built only if the document holds the drive state.
    document.Parameters().Put(dravik::kDriveStateId, L"value", 3);
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.scale);
        ControlItem* item = Make(c.type, {{L"label", L"Pump"}, {L"fontsize", 20}, {L"width", 100}, {L"height", 20}},
                                 &document);
        ASSERT_TRUE(item->IsOk()) << item->GetErrorText();
        item->ApplyLayout(c.scale, origin.x, origin.y);
        // The two types give the child window that shows their text different names.
        wxWindow* shown = item->FindWindow(wxString(c.type) == "Text" ? "staticText" : "text");
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->GetFont().GetPointSize(), c.pointSize);
        // A Text item takes its size from its caption even though a width and height are given; a
        // Status item keeps to those attributes.
        if (wxString(c.type) == "Text") {
            // The caption's room follows its new font at once.
            wxClientDC dc(shown);
            dc.SetFont(shown->GetFont());
            EXPECT_EQ(item->GetSize(), dc.GetTextExtent("Pump"));
        }
        item->Destroy();
    }
}

TEST_F(ControlItemTextTest, AnItemOfNoSizeIsNotMovedByALayout)
{
    document.Parameters().Put(dravik::kDriveStateId, L"value", 3);
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    for (const char* type : {"Text", "Status", "Tool"}) {
        SCOPED_TRACE(type);
        // One set of attributes serves all three types, each of which takes what it needs: Text
        // the label, Tool the tool name.
        ControlItem* item = Make(type, {{L"label", L"Pump"}, {L"tool", L"open"}, {L"x", 300}, {L"y", 200},
                                        {L"width", 100}, {L"height", 20}},
                                 &document);
        // The size is taken away by hand after the build. An ordinary layout would then move the
        // item towards 300, 200, so staying at 7, 9 shows that it was passed over.
        item->SetSize(wxRect(7, 9, 0, 0));
        item->ApplyLayout(1.0, origin.x, origin.y);
        EXPECT_EQ(item->GetPosition(), wxPoint(7, 9));
        item->Destroy();
    }
}

using ControlItemStatusTest = CaptionHost;

TEST_F(ControlItemStatusTest, NeedsADocumentWithTheDriveState)
{
    ControlItem* alone = Make("Status", {}, nullptr);
    EXPECT_FALSE(alone->IsOk());
    EXPECT_EQ(alone->GetErrorText(), "E1007 No document for control item!");
    // The fixture's document has parameters, but not the drive state. With no "paramobjid" to
    // name, the message shows "-".
    ControlItem* without = Make("Status", {}, &document);
    EXPECT_FALSE(without->IsOk());
    EXPECT_EQ(without->GetErrorText(), "E1008 Unknown parameter '-'!");
    ControlItem* named = Make("Status", {{L"paramobjid", L"0x70058"}}, &document);
    EXPECT_EQ(named->GetErrorText(), "E1008 Unknown parameter '0x70058'!");
    // An item that was not built must never have asked the document to write its state.
    EXPECT_EQ(document.shown, 0);
}

TEST_F(ControlItemStatusTest, TheDocumentWritesTheStateAndTheSizeScalesRounded)
{
    // Put in before the item is made, because the constructor looks for it.
    document.Parameters().Put(dravik::kDriveStateId, L"value", 3);
    auto* item = static_cast<ControlItemStatus*>(
        Make("Status", {{L"x", 20}, {L"y", 30}, {L"width", 101}, {L"height", 21}}, &document));
    ASSERT_TRUE(item->IsOk()) << item->GetErrorText();
    // Until the first layout the item stands at its attributes, unscaled.
    EXPECT_EQ(item->GetRect(), wxRect(20, 30, 101, 21));
    // Bound to the drive state although no "paramobjid" was given.
    EXPECT_EQ(item->GetParameterId(), dravik::kDriveStateId);
    EXPECT_EQ(item->GetStateControl()->GetValue(), "Ready");
    // Building the item has already had the state written, so only a count above this one proves
    // that the notification did it again.
    const int shown = document.shown;
    document.Core().Listeners().NotifyValueListeners(dravik::kDriveStateId);
    ASSERT_TRUE(zktest::PumpUntil([&] { return document.shown > shown; }));
    const wxPoint origin = panel->ClientToScreen(wxPoint(0, 0));
    // Halves are rounded up: 101 by 21 becomes 50.5 by 10.5 and so 51 by 11, while the position
    // 20, 30 halves evenly to 10, 15.
    item->ApplyLayout(0.5, origin.x, origin.y);
    EXPECT_EQ(item->GetRect(), wxRect(10, 15, 51, 11));
    EXPECT_EQ(item->GetStateControl()->GetSize(), wxSize(51, 11));
    // Scaled from the attributes and not from the present size: doubling 51 by 11 would give 102
    // by 22.
    item->ApplyLayout(2.0, origin.x, origin.y);
    EXPECT_EQ(item->GetSize(), wxSize(202, 42));
}

using ControlItemToolTest = CaptionHost;

TEST_F(ControlItemToolTest, ATableRowShowsItsPictureAndLabelElseE1005)
{
    // Tool names are case-sensitive, so "Open" is unknown where "open" below is found.
    ControlItem* unknown = Make("Tool", {{L"tool", L"Open"}}, nullptr);
    EXPECT_FALSE(unknown->IsOk());
    EXPECT_EQ(unknown->GetErrorText(), "E1005 Invalid tool 'Open'!");
    auto* open = static_cast<ControlItemTool*>(Make("Tool", {{L"tool", L"open"}, {L"width", 120}}, nullptr));
    ASSERT_TRUE(open->IsOk()) << open->GetErrorText();
    EXPECT_EQ(open->GetCommandId(), wxID_OPEN);
    EXPECT_NE(open->FindWindow("staticBitmap"), nullptr);
    EXPECT_NE(open->FindWindow("staticText"), nullptr);
    EXPECT_EQ(open->GetSize().x, 120);
    EXPECT_FALSE(open->ShowsDeviceValue());
}

TEST_F(ControlItemToolTest, AReleaseRunsTheToolOnlyWhileTheMouseIsOverIt)
{
    auto* tool = static_cast<ControlItemTool*>(Make("Tool", {{L"tool", L"open"}}, nullptr));
    ASSERT_TRUE(tool->IsOk());
    // Pressed on it, moved out, released: nothing.
    Mouse(tool, wxEVT_ENTER_WINDOW);
    Mouse(tool, wxEVT_LEAVE_WINDOW);
    Mouse(tool, wxEVT_LEFT_UP);
    // Gives a command posted by mistake the time to arrive; without the wait the list would be
    // empty in either case.
    zktest::Pump(50ms);
    EXPECT_TRUE(menuIds.empty());
    // Through the label: the children count as the item.
    wxWindow* label = tool->FindWindow("staticText");
    // Entering the label alone has to count as being over the tool, since the item itself gets no
    // enter event here.
    Mouse(label, wxEVT_ENTER_WINDOW);
    Mouse(label, wxEVT_LEFT_UP);
    ASSERT_TRUE(zktest::PumpUntil([this] { return !menuIds.empty(); }));
    EXPECT_EQ(menuIds, std::vector<int>{wxID_OPEN});
}

// A parameter file has no drive to disconnect, read or control.
TEST_F(ControlItemToolTest, ADrivesToolsAreGreyAndRunNothingOnAFile)
{
    // The flag "drive" chooses whether the document has a device port, and "offered" whether the
    // tool must then be enabled and run.
    struct Case {
        const wchar_t* tool;
        bool drive;
        bool offered;
    };
    // On a file, "para" and "write" stay available while the other four are grey. Two of those
    // four are repeated with a drive, to show that it is the port that decides.
    const Case cases[] = {
        {L"control", false, false}, {L"disconnect", false, false}, {L"read", false, false},
        {L"readPAR", false, false}, {L"para", false, true},        {L"write", false, true},
        {L"control", true, true},   {L"disconnect", true, true},
    };
    for (const Case& c : cases) {
        // Set before the tool is made, since its enabled state is checked right after, with no
        // event pumped between. An empty port stands for a file.
        document.Core().Connection().SetDevicePort(c.drive ? zkx::DevicePort(L"serial.ziv:COM3") : zkx::DevicePort());
        auto* tool = static_cast<ControlItemTool*>(Make("Tool", {{L"tool", std::wstring(c.tool)}}, &document));
        ASSERT_TRUE(tool->IsOk()) << tool->GetErrorText();
        EXPECT_EQ(tool->IsEnabled(), c.offered) << c.tool << (c.drive ? " on a drive" : " on a file");
        menuIds.clear();
        // Handing events straight to the handler bypasses the toolkit's own block on disabled
        // windows, so a grey tool has to refuse the release itself.
        Mouse(tool, wxEVT_ENTER_WINDOW);
        Mouse(tool, wxEVT_LEFT_UP);
        if (c.offered) {
            EXPECT_TRUE(zktest::PumpUntil([this] { return !menuIds.empty(); })) << c.tool;
        }
        // Waits on after the first command too, so that a second one, or one from a grey tool,
        // would be counted.
        zktest::Pump(50ms);
        EXPECT_EQ(menuIds.size(), c.offered ? 1u : 0u) << c.tool << (c.drive ? " on a drive" : " on a file");
        tool->Destroy();
    }
}

TEST_F(ControlItemToolTest, RestingShowsTheTipAndTheStatusTextUntilTheMouseLeaves)
{
    auto* tool = static_cast<ControlItemTool*>(Make("Tool", {{L"tool", L"open"}}, nullptr));
    ASSERT_TRUE(tool->IsOk());
    // Entering has two effects at once: the status text changes and a single 500 ms wait for the
    // tip begins. The tip window itself must not exist yet.
    Mouse(tool, wxEVT_ENTER_WINDOW);
    EXPECT_TRUE(tool->IsHovered());
    EXPECT_TRUE(tool->GetTipTimer().IsRunning());
    EXPECT_TRUE(tool->GetTipTimer().IsOneShot());
    EXPECT_EQ(tool->GetTipTimer().GetInterval(), 500);
    EXPECT_NE(frame->GetStatusBar()->GetStatusText(0), "idle");
    EXPECT_EQ(tool->GetTipWindow(), nullptr);
    // The timer's expiry, delivered at once.
    wxTimerEvent expired(const_cast<wxTimer&>(tool->GetTipTimer()));
    tool->GetEventHandler()->ProcessEvent(expired);
    ASSERT_NE(tool->GetTipWindow(), nullptr);
    EXPECT_FALSE(tool->GetTipWindow()->GetLines().empty());
    // Leaving has to undo all of it: the tip window goes, the timer stops and the frame's earlier
    // status text returns.
    Mouse(tool, wxEVT_LEAVE_WINDOW);
    EXPECT_EQ(tool->GetTipWindow(), nullptr);
    EXPECT_FALSE(tool->GetTipTimer().IsRunning());
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "idle");
}

} // namespace
