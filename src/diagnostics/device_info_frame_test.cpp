/*
 * Runs the device info frame against a fake drive document and checks which values become items,
 * what the frame requests, how wide the fields are and what a right click does. Each test first
 * puts values into the document and then opens a frame, because what the document holds decides
 * which items appear. The fixture keeps every frame it has to close, and TearDown detaches these
 * from the document before destroying them. Items are told apart by their value ids, since all
 * rows carry the same label.
 */
#include "diagnostics/device_info_frame.h"
#include "diagnostics/diagnostics_windows.h"
#include "diagnostics/model/device_info_ids.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "model/fake_family_document_test_support.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_value_row.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/controls/controls_test_support.h"
#include "zkx/controls/draw_helpers.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/text_with_unit_ctrl.h"

#include <gtest/gtest.h>

#include <wx/docview.h>
#include <wx/frame.h>
#include <wx/statline.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zktest::FakeFamilyDocument;

// wxView leaves OnDraw pure virtual, so even a view that draws nothing has to override it before
// it can be created.
class DeviceInfoTestView : public wxView {
public:
    void OnDraw(wxDC*) override {}
};

struct DeviceInfoWindow : ::testing::Test {
    void SetUp() override
    {
        main = zkx::test::ShowFrame(wxSize(500, 400));
        ASSERT_TRUE(zkx::test::WaitShown(main));
        // The maker passed here builds a FakeFamilyDocument as the core, which is what makes the
        // unchecked cast in Core() valid.
        document = std::make_unique<InverterDocument>(
            [](zkx::DocumentShell& shell) { return std::make_unique<FakeFamilyDocument>(shell); });
        services.quiet = true;
    }
    void TearDown() override
    {
        // The frames let go of the document while it still exists: it is a member of the fixture
        // and is destroyed only after TearDown.
        for (DeviceInfoFrame* frame : frames) {
            frame->SetDocument(nullptr);
            frame->Destroy();
        }
        main->Destroy();
        // Destroy on a top-level window only queues the deletion, so the event loop has to run for
        // the windows to go before the document does.
        zktest::Pump(50ms);
    }
    FakeFamilyDocument& Core() { return static_cast<FakeFamilyDocument&>(document->Core()); }
    // Gives an id the four properties these tests supply for a row. Precision 0 suits the whole
    // numbers most tests use.
    void Put(zkx::NativeID id, const zk::VariantValue& value)
    {
        Core().Put(id, L"label", zk::VariantValue(std::wstring(L"Row")));
        Core().Put(id, L"value", value);
        Core().Put(id, L"prec", zk::VariantValue(int32_t{0}));
        Core().Put(id, L"unit", zk::VariantValue(std::wstring()));
    }
    DeviceInfoFrame* MakeFrame()
    {
        auto* frame = new DeviceInfoFrame(document.get(), &view, main, "Device Info", "frame");
        frames.push_back(frame);
        frame->Show();
        // A fatal ASSERT needs a function returning void, so this helper can only use EXPECT and
        // still returns the frame.
        EXPECT_TRUE(zkx::test::WaitShown(frame));
        return frame;
    }
    // Lists the ids in creation order, so comparing the result also checks the order of the items.
    // An item without a value id would appear as 0.
    static std::vector<zkx::NativeID> Shown(const DeviceInfoFrame& frame)
    {
        std::vector<zkx::NativeID> ids;
        for (const ControlItem* item : frame.GetItems())
            ids.push_back(item->GetProperties().GetULong(L"valueid", 0));
        return ids;
    }
    static size_t Lines(const DeviceInfoFrame& frame)
    {
        size_t lines = 0;
        // Passing the frame limits the search to its own windows, which matters once two frames
        // are open. Only direct children of the panel are counted.
        for (const wxWindow* child : frame.FindWindowByName("panel", &frame)->GetChildren())
            lines += dynamic_cast<const wxStaticLine*>(child) != nullptr ? 1 : 0;
        return lines;
    }

    // Members are destroyed in reverse order, so the installation goes before the services it
    // refers to.
    zktest::RecordingAppServices services;
    zk::AppServicesInstallation installation{services};
    wxFrame* main = nullptr;
    DeviceInfoTestView view;
    std::unique_ptr<InverterDocument> document;
    std::vector<DeviceInfoFrame*> frames;
};

TEST_F(DeviceInfoWindow, ShowsWhatTheDriveHasAndAsksForEachOnce)
{
    // 0x50036 and 0x1F0001 have values too, yet the list expected at level 3 leaves them out:
    // having a value is not enough to be shown.
    for (zkx::NativeID id : {0x50020, 0x50001, 0x50036, 0x40001, 0x1E0015, 0x1F0001})
        Put(id, zk::VariantValue(int32_t{7}));
    Put(diagnostics::kModuleTypeId, zk::VariantValue(int32_t{3}));
    Put(diagnostics::kMacAddressId, zk::VariantValue(int32_t{5}));
    services.SetAccessLevel(3);
    DeviceInfoFrame* frame = MakeFrame();
    // The first check needs every bit of the mask set and ignores the others; the second needs
    // both the resize border and the maximise box to be absent.
    EXPECT_EQ(frame->GetWindowStyleFlag() & 0x20401C00, 0x20401C00);
    EXPECT_EQ(frame->GetWindowStyleFlag() & (wxRESIZE_BORDER | wxMAXIMIZE_BOX), 0);
    EXPECT_EQ(Shown(*frame), (std::vector<zkx::NativeID>{0x50020, 0x50001, diagnostics::kModuleTypeId,
                                                        diagnostics::kMacAddressId, 0x40001, 0x1E0015}));
    EXPECT_EQ(Lines(*frame), 1u) << "no version grid below level 4";
    // The hooks are taken before the second frame opens, so they hold the requests of the first
    // one alone. A value requested twice would add an entry and fail the comparison.
    std::vector<std::string> hooks = Core().TakeHooks();
    // Sorting leaves the order of the requests open; only the set and the number of them are
    // checked.
    std::sort(hooks.begin(), hooks.end());
    EXPECT_EQ(hooks, (std::vector<std::string>{"request 0x1D0001", "request 0x1E0015", "request 0x40000",
                                               "request 0x40001", "request 0x50001", "request 0x50020",
                                               "request 0x700C1"}));

    services.SetAccessLevel(4);
    // The level is raised before this frame is made, and the first frame stays open beside it.
    DeviceInfoFrame* expert = MakeFrame();
    EXPECT_EQ(Shown(*expert).back(), diagnostics::kProgramVersionId);
    EXPECT_EQ(Lines(*expert), 2u);
}

TEST_F(DeviceInfoWindow, WithoutAModuleNeitherItNorTheMacAddressShows)
{
    Put(0x50020, zk::VariantValue(int32_t{1}));
    // Module type 0 hides both items although the MAC address has a value; the test above uses
    // type 3 and sees both.
    Put(diagnostics::kModuleTypeId, zk::VariantValue(int32_t{0}));
    Put(diagnostics::kMacAddressId, zk::VariantValue(int32_t{5}));
    EXPECT_EQ(Shown(*MakeFrame()), std::vector<zkx::NativeID>{0x50020});
}

TEST_F(DeviceInfoWindow, ARightClickOnAnItemCopiesItToTheSideBarAndBetweenItemsNothing)
{
    for (zkx::NativeID id : {0x50020, 0x50001, 0x50002})
        Put(id, zk::VariantValue(int32_t{7}));
    DeviceInfoFrame* frame = MakeFrame();
    std::vector<wxString> commands;
    main->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { commands.push_back(event.GetString()); });
    wxWindow* panel = frame->FindWindowByName("panel", frame);

    // 0x50020 and 0x50001 share the first row; 0x50002 starts the second.
    const wxRect first = frame->GetItems()[0]->GetRect();
    const wxRect third = frame->GetItems()[2]->GetRect();
    // Without a gap between the rows there would be no point below the first item that belongs to
    // no item.
    ASSERT_GT(third.y, first.GetBottom() + 1);
    EXPECT_FALSE(zktest::RightClickOpensMenu(*frame, *panel, wxPoint(first.x + 3, first.GetBottom() + 3)))
        << "between the rows";
    // The index is still -1, so a click that hits no item leaves it untouched.
    EXPECT_EQ(frame->GetMenuItemIndex(), -1);
    const wxPoint onSecond = frame->GetItems()[1]->GetRect().GetPosition() + wxPoint(3, 3);
    EXPECT_TRUE(zktest::RightClickOpensMenu(*frame, *panel, onSecond, 6001));
    EXPECT_EQ(frame->GetMenuItemIndex(), 1);
    // The command reaches the main window through the event loop, so the test pumps until it
    // arrives.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !commands.empty(); }));
    // The command names the id in decimal: 0x50001 is 5 * 65536 + 1 = 327681. Comparing the whole
    // list also shows that it was sent once.
    EXPECT_EQ(commands, std::vector<wxString>{"add2sidebar(327681)"});
}

// Text extent against the field: the widest serial number, run time and
// counter a drive can report show whole, each field as wide as its own
// widest value needs.
TEST_F(DeviceInfoWindow, TheWidestValuesADriveCanReportShowWhole)
{
    const zkx::NativeID version = 0x50001;
    Put(zkx::kSerialNumberId, zk::VariantValue(std::wstring(L"DV07526030417")));
    // This is the largest 32-bit count of seconds: 4294967295 = 1193046 * 3600 + 28 * 60 + 15.
    Put(0x40001, zk::VariantValue(std::wstring(L"1193046:28:15")));
    Put(0x40003, zk::VariantValue(uint32_t{4294967295}));
    Put(diagnostics::kModuleTypeId, zk::VariantValue(int32_t{3}));
    Put(diagnostics::kMacAddressId, zk::VariantValue(std::wstring(L"DC:DA:0C:0D:DB:DD")));
    Put(version, zk::VariantValue(std::wstring(L"03.90")));
    DeviceInfoFrame* frame = MakeFrame();
    ASSERT_EQ(frame->GetItems().size(), 6u);
    std::map<zkx::NativeID, int> widths;
    for (ControlItem* item : frame->GetItems()) {
        const auto* row = dynamic_cast<const ControlItemValueRow*>(item);
        ASSERT_NE(row, nullptr);
        const auto* field = dynamic_cast<const zkx::TextWithUnitCtrl*>(row->GetValueWindow());
        ASSERT_NE(field, nullptr);
        // The unit is drawn in the same field as the value, so both count towards the width that
        // has to fit.
        const wxString shown = field->GetLabel() + field->GetUnitDisplayText();
        EXPECT_LE(zkx::GetTextSize(field, shown).x, field->GetClientSize().x) << shown;
        EXPECT_EQ(field->GetToolTipText(), "") << shown << " fits, so it needs no tool tip";
        widths[item->GetProperties().GetULong(L"valueid", 0)] = field->GetClientSize().x;
    }
    EXPECT_LT(widths[version], widths[zkx::kSerialNumberId]) << "each field takes its own width";
}

TEST_F(DeviceInfoWindow, TheWindowTableMakesTheRealFrame)
{
    WindowMakers makers;
    AddDiagnosticsWindows(makers);
    WindowRequest request;
    request.document = document.get();
    request.view = &view;
    request.parent = main;
    request.title = "Device Info";
    request.name = "frame";
    InverterDocViewFrame* made = makers.MakeFrame(WindowKey::DeviceInfoFrame, request);
    auto* frame = dynamic_cast<DeviceInfoFrame*>(made);
    ASSERT_NE(frame, nullptr);
    // Recorded like the frames of MakeFrame, so that TearDown detaches and destroys this one as
    // well.
    frames.push_back(frame);
}

} // namespace
