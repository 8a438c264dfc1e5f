/*
 * Tests the control sheet in its frame and its pane against a fake drive document of the Dravik
 * family. MakeSheetDocument decides through the parameters it puts which sheet comes out, and the
 * fixture makes the windows through WindowMakers, so the registration by AddPanelWindows is tested
 * along with them. The tests then read the order and position of the items, the menus, the
 * scrolling and the commands posted to the host. Each window is detached from its document before
 * that document goes.
 */
#include "shell/window_makers.h"
#include "drives/dravik/document/dravik_family.h"
#include "model/parameter_attribute_names.h"
#include "panels/control/control_frame.h"
#include "feature_base/items/control_item.h"
#include "panels/control/control_main_panel.h"
#include "panels/panel_windows.h"
#include "feature_base/items/value_items_test_support.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/display_fit.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/textctrl.h>

#include <cstdlib>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zkx::NativeID;
namespace names = zkx::ParameterAttributeNames;

constexpr NativeID kPCSetpointId = 0xD005D;
constexpr NativeID kPCOnOffId = 0xD005E;

// The family is replaced because the sheet under test is that of a Dravik drive; values and
// attributes still come from the base core.
class DravikSheetCore : public panels_test::ValueItemCore {
public:
    using ValueItemCore::ValueItemCore;
    const zkx::DriveFamily& Family() const override { return dravik::DravikFamily::Instance(); }
};

// With remote the document also holds the PC setpoint and the PC on/off parameter. The two sources
// 0x20005 and 0x20007 are put in either case, so their absence from the shorter sheet is due to
// the builder and not to missing data.
std::unique_ptr<InverterDocument> MakeSheetDocument(bool remote)
{
    auto document = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<DravikSheetCore>(shell); });
    document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    auto& core = panels_test::CoreOf(*document);
    for (NativeID id : {NativeID{0xD005B}, kPCSetpointId}) {
        if (id == kPCSetpointId && !remote)
            continue;
        core.Put(id, zkx::kLabelKey, L"Setpoint");
        core.Put(id, zkx::kValueKey, 0.0);
        core.Put(id, names::kManualOverride, false);
    }
    for (NativeID id : {NativeID{0x20005}, NativeID{0x20007}, NativeID{0xD000B}}) {
        core.Put(id, zkx::kLabelKey, L"Source");
        core.Put(id, zkx::kValueKey, 1.0);
    }
    if (remote) {
        core.Put(kPCOnOffId, zkx::kLabelKey, L"PC on/off");
        core.Put(kPCOnOffId, zkx::kValueKey, false);
        core.Put(kPCOnOffId, names::kManualOverride, false);
    }
    return document;
}

// Reads the ids from the items' properties in sheet order. An item without the property gives 0,
// which makes the comparison fail instead of passing unnoticed.
std::vector<NativeID> ValueIds(const std::vector<ControlItem*>& items)
{
    std::vector<NativeID> ids;
    for (const ControlItem* item : items)
        ids.push_back(item->GetProperties().GetULong(L"valueid", 0));
    return ids;
}

// Holds the host frame that parents the windows and receives their commands. The access level is
// set before any item is made.
struct ControlSheetHost : ::testing::Test {
    void SetUp() override
    {
        services.SetAccessLevel(3);
        AddPanelWindows(makers);
        host = zkx::test::ShowFrame(wxSize(300, 200));
        ASSERT_TRUE(zkx::test::WaitShown(host));
    }
    void TearDown() override
    {
        host->Destroy();
        zktest::Pump(20ms);
    }
    ControlFrame* MakeFrame(InverterDocument* document)
    {
        WindowRequest request;
        request.document = document;
        request.parent = host;
        request.title = "Control";
        request.name = "frame";
        auto* frame = dynamic_cast<ControlFrame*>(makers.MakeFrame(WindowKey::ControlFrame, request));
        // EXPECT and a null check stand here because an ASSERT returns without a value and cannot
        // be used in a function that returns a pointer; callers assert the result themselves.
        EXPECT_NE(frame, nullptr);
        if (frame != nullptr) {
            frame->Show();
            zkx::test::WaitShown(frame);
        }
        return frame;
    }
    // The items leave the document before it goes.
    static void Close(ControlFrame* frame)
    {
        frame->SetDocument(nullptr);
        frame->Destroy();
        // The frame is deleted only when the event loop runs, so the pump keeps it from outliving
        // the test's document.
        zktest::Pump(20ms);
    }

    // The installation refers to the services and is declared after them, so it is destroyed
    // first.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    WindowMakers makers;
    wxFrame* host = nullptr;
};

using ControlSheetWindows = ControlSheetHost;

TEST_F(ControlSheetWindows, FrameAndPaneListColumnOneWithTheSpacerAfterTheSetpoint)
{
    for (bool remote : {true, false}) {
        SCOPED_TRACE(remote);
        auto document = MakeSheetDocument(remote);
        ControlFrame* frame = MakeFrame(document.get());
        ASSERT_NE(frame, nullptr);
        WindowRequest request;
        request.document = document.get();
        request.parent = host;
        MainPanel* pane = makers.MakePane(WindowKey::ControlMainPanel, request);
        auto* control = dynamic_cast<ControlMainPanel*>(pane);
        ASSERT_NE(control, nullptr);
        // Without remote just the setpoint 0xD005B and 0xD000B remain of the six.
        const std::vector<NativeID> expected =
            remote ? std::vector<NativeID>{0xD005B, 0x20005, 0xD005D, 0x20007, 0xD005E, 0xD000B}
                   : std::vector<NativeID>{0xD005B, 0xD000B};
        EXPECT_EQ(ValueIds(frame->GetControlItems()), expected);
        EXPECT_EQ(ValueIds(control->GetControlItems()), expected);
        if (remote) {
            const auto& items = frame->GetControlItems();
            // GetBottom is the last row of pixels inside the item, hence the - 1. An item at 100
            // with height 30 ends at 129; if the next begins at 150, then 150 - 129 - 1 = 20
            // pixels lie between them.
            EXPECT_EQ(items[3]->GetRect().y - items[2]->GetRect().GetBottom() - 1, 20) << "the spacer";
            EXPECT_EQ(items[1]->GetRect().y, items[0]->GetRect().GetBottom() + 1) << "no gap without a spacer";
            // A picture is taken only when the variable names a file, so an ordinary run writes
            // none.
            if (const char* shot = std::getenv("ZK_CONTROL_FRAME_SCREENSHOT")) {
                EXPECT_TRUE(zktest::TakeScreenshot(shot));
            }
        }
        // The pane lets go of the document, which is destroyed at the end of this pass of the
        // loop.
        control->SetDocument(nullptr);
        control->Destroy();
        Close(frame);
    }
}

TEST_F(ControlSheetWindows, TheFrameFitsItsContentCannotBeResizedAndListsTheManuals)
{
    auto document = MakeSheetDocument(true);
    ControlFrame* frame = MakeFrame(document.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_STREQ(frame->GetClassInfo()->GetClassName(), L"ControlFrame");
    EXPECT_STREQ(frame->GetClassInfo()->GetBaseClassName1(), L"InverterDocViewFrame");
    EXPECT_FALSE(frame->HasFlag(wxRESIZE_BORDER));
    EXPECT_FALSE(frame->HasFlag(wxMAXIMIZE_BOX));
    // The least size equals the size, as the scrolling panel alone would let the frame shrink
    // below its sheet.
    EXPECT_EQ(frame->GetMinSize(), frame->GetSize());

    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetMenuLabel(0), "&Control");
    EXPECT_NE(bar->FindItem(wxID_EXIT), nullptr);
    // The constructor has already set the manuals found on this machine, so the list is emptied
    // first to start from a known state. One menu, Control, is left.
    frame->SetManuals(wxArrayString());
    EXPECT_EQ(bar->GetMenuCount(), 1u) << "no Help menu without manuals";
    wxArrayString manuals;
    manuals.Add("/opt/manuals/Drive.pdf");
    manuals.Add("/opt/manuals/Safety.pdf");
    frame->SetManuals(manuals);
    ASSERT_EQ(bar->GetMenuCount(), 2u);
    // The ids count up from kFirstManualId: two manuals take 6004 and 6005, and 6006 stays free.
    // The label is the file's name without its folder.
    ASSERT_NE(bar->FindItem(6004), nullptr);
    EXPECT_EQ(bar->FindItem(6004)->GetItemLabelText(), "Drive.pdf");
    ASSERT_NE(bar->FindItem(6005), nullptr);
    EXPECT_EQ(bar->FindItem(6005)->GetItemLabelText(), "Safety.pdf");
    EXPECT_EQ(bar->FindItem(6006), nullptr);

    // "Manual" shows while a control parameter is under manual override.
    auto* statusBar = dynamic_cast<zkx::StatusBar*>(frame->GetStatusBar());
    ASSERT_NE(statusBar, nullptr);
    panels_test::CoreOf(*document).Put(kPCSetpointId, names::kManualOverride, true);
    // Putting the attribute alone does not write the field here; the test calls the update that
    // passes the frame to the document's UpdateStatusBar.
    frame->UpdateFromDocument();
    wxTextCtrl* manual = statusBar->GetFieldTextCtrl(kManualFieldId);
    ASSERT_NE(manual, nullptr);
    EXPECT_EQ(manual->GetValue(), "Manual");
    Close(frame);
}

TEST_F(ControlSheetWindows, OnAScreenSmallerThanTheSheetTheFrameStopsAtItsEdgeAndTheSheetScrolls)
{
    auto document = MakeSheetDocument(true);
    ControlFrame* frame = MakeFrame(document.get());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(zkx::WorkAreaOf(*frame).Contains(frame->GetRect()));
    wxScrolledWindow* sheet = frame->GetPanel();
    // This half needs a display with room for the whole sheet; the smaller screen is imitated
    // below.
    EXPECT_LE(sheet->GetVirtualSize().y, sheet->GetClientSize().y) << "the sheet shows whole on this screen";

    const wxSize whole = frame->GetSize();
    // Two thirds in both directions, so a frame of 600 by 300 is given 400 by 200 and the sheet
    // must scroll both ways.
    const wxRect small(0, 0, whole.x * 2 / 3, whole.y * 2 / 3);
    zkx::FitSizeIntoArea(frame, whole, small);
    // The panel gets its new size through events, so the sizes are compared only after the loop
    // has run.
    ASSERT_TRUE(zktest::PumpUntil([&] { return sheet->GetClientSize().y < sheet->GetVirtualSize().y; }));
    EXPECT_TRUE(small.Contains(frame->GetRect()));
    EXPECT_LT(sheet->GetClientSize().x, sheet->GetVirtualSize().x);
    int stepX = 0;
    int stepY = 0;
    sheet->GetScrollPixelsPerUnit(&stepX, &stepY);
    EXPECT_GT(stepX, 0);
    EXPECT_GT(stepY, 0);
    Close(frame);
}

TEST_F(ControlSheetWindows, ARightClickOnAnItemCopiesItToTheSideBarAndBetweenItemsNothing)
{
    auto document = MakeSheetDocument(true);
    ControlFrame* frame = MakeFrame(document.get());
    ASSERT_NE(frame, nullptr);
    std::vector<wxString> commands;
    host->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { commands.push_back(event.GetString()); });

    const auto& items = frame->GetControlItems();
    const wxRect setpoint = items[2]->GetRect();
    // The spacer after the setpoint is 20 pixels high, so 10 below the item's bottom edge lies in
    // its middle, between two items. The point is in the panel's coordinates, like the items'
    // rectangles.
    const wxPoint onSpacer(setpoint.x + 5, setpoint.GetBottom() + 10);
    EXPECT_FALSE(zktest::RightClickOpensMenu(*frame, *frame->GetPanel(), onSpacer)) << "on the spacer";
    EXPECT_EQ(frame->GetContextIndex(), -1);
    EXPECT_TRUE(zktest::RightClickOpensMenu(*frame, *frame->GetPanel(), setpoint.GetPosition() + wxPoint(3, 3), 6001));
    EXPECT_EQ(frame->GetContextIndex(), 2);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !commands.empty(); }));
    // Exactly one command is expected, so the click on the spacer must have posted nothing.
    // 0xD005D is 13 * 65536 + 93 = 852061.
    EXPECT_EQ(commands, std::vector<wxString>{"add2sidebar(852061)"});
    Close(frame);
}

} // namespace
