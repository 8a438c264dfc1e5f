/*
 * Drives ParameterDialog over an in-memory document whose parameters are put in by hand. The
 * fixture prepares two named groups and an access level that hides one parameter, and binds a
 * recorder for commands to the parent frame, the outermost window. The tests then check what the
 * dialog shows, which item lies under a point, what its menu posts, and how it behaves when its
 * content is taller than the screen.
 */
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "feature_base/items/control_item.h"
#include "panels/panel_windows.h"
#include "panels/parameter_dialog/parameter_dialog.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/display_fit.h"

#include <gtest/gtest.h>

#include <wx/confbase.h>
#include <wx/frame.h>
#include <wx/scrolwin.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace std::chrono_literals;

namespace {

// A document core with an empty parameter set, which PutInGroup fills. It needs no file or device.
class GroupCore : public zkx::InverterDocumentCore {
public:
    explicit GroupCore(zkx::DocumentShell& shell)
        : InverterDocumentCore(shell, std::make_unique<zkx::InverterParameterObjectVector>(), nullptr)
    {
        // The place in the list is the group number, so five empty names come first to give
        // "Motor" number 5 and "Ramps" number 6.
        GetParameters()->Naming().SetFilterGroupNames({L"", L"", L"", L"", L"", L"Motor", L"Ramps"});
    }
    // A readable double in the filter group.
    void PutInGroup(zkx::NativeID id, uint32_t filterGroup, int32_t readLevel = 0)
    {
        // The four properties go to the same id one after another, so the mode has to work both
        // for a new parameter and for one that is already there.
        constexpr auto kStore = zk::PropertySetMode::kCreateOrStore;
        GetParameters()->CreateAndSet(id, L"value", zk::VariantValue(1.5), kStore, nullptr);
        GetParameters()->CreateAndSet(id, L"label", zk::VariantValue(std::wstring(L"P")), kStore, nullptr);
        GetParameters()->CreateAndSet(id, L"filter_group", zk::VariantValue(filterGroup), kStore, nullptr);
        GetParameters()->CreateAndSet(id, L"pwl_rd", zk::VariantValue(readLevel), kStore, nullptr);
    }
};

class ParameterDialogTest : public testing::Test {
protected:
    ParameterDialogTest()
    {
        WindowMakers makers;
        // Called for its side effect: it registers the control item types the dialog needs. The
        // table of makers itself is dropped at the end of the constructor.
        AddPanelWindows(makers);
        // With level 2 the parameters that need read level 0 are shown, and the one that needs
        // level 4 is left out.
        services_.SetAccessLevel(2);
        core().PutInGroup(0x20001, 5);
        core().PutInGroup(0x20002, 5);
        core().PutInGroup(0x20003, 6);
        // Readable from level 4 only.
        core().PutInGroup(0x20004, 5, 4);
        document_->SetTitle("Drive 1");
        parent_->Bind(zkxEVT_COMMAND, [this](zkxCommandEvent& event) { commands_.push_back(event.GetString()); });
    }
    // The dialogs are locals of the tests, so they are gone before their parent frame is
    // destroyed.
    ~ParameterDialogTest() override { parent_->Destroy(); }

    // The cast holds because the factory given to document_ builds a GroupCore.
    GroupCore& core() { return static_cast<GroupCore&>(document_->Core()); }

    // The order of the members matters: the installation refers to services_, and the document is
    // created after the services are in place and destroyed before they are withdrawn.
    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    std::unique_ptr<InverterDocument> document_ = std::make_unique<InverterDocument>(
        [](zkx::DocumentShell& shell) { return std::make_unique<GroupCore>(shell); });
    wxFrame* parent_ = new wxFrame(nullptr, wxID_ANY, "main");
    std::vector<wxString> commands_;
};

TEST_F(ParameterDialogTest, ShowsTheReadableParametersOfTheGroupUnderItsName)
{
    // With an empty title and the default name, the dialog has to derive both from the group and
    // the document.
    auto dialog = std::make_unique<ParameterDialog>(document_.get(), 5, parent_, wxID_ANY, wxString());
    EXPECT_EQ(dialog->GetName(), "Motor");
    EXPECT_EQ(dialog->GetTitle(), "Drive 1 - Motor : Inverter");
    std::vector<zkx::NativeID> shown;
    for (ControlItem* item : dialog->GetControlItems()) {
        shown.push_back(item->GetValueId());
        EXPECT_EQ(item->GetProperties().GetString(L"layout", L""), L"sidebar");
        EXPECT_EQ(item->GetParent()->GetName(), "panel");
    }
    // 0x20003 is missing because it belongs to group 6, and 0x20004 because of its read level.
    EXPECT_EQ(shown, (std::vector<zkx::NativeID>{0x20001, 0x20002}));

    auto titled = std::make_unique<ParameterDialog>(document_.get(), 6, parent_, wxID_ANY, "Own", wxDefaultPosition,
                                                    wxDefaultSize, 0, "mine");
    EXPECT_EQ(titled->GetTitle(), "Own");
    EXPECT_EQ(titled->GetName(), "mine");
    // No parameter belongs to group 9, yet the dialog can be built, with an empty column.
    auto empty = std::make_unique<ParameterDialog>(document_.get(), 9, parent_, wxID_ANY, wxString());
    EXPECT_TRUE(empty->GetControlItems().empty());
}

// Covers the hit test and the events that must post nothing; a choice that does post a command is
// tested in the modal test below.
TEST_F(ParameterDialogTest, TheItemUnderTheMouseGoesToTheSideBarOfTheOutermostWindow)
{
    auto dialog = std::make_unique<ParameterDialog>(document_.get(), 5, parent_, wxID_ANY, wxString());
    dialog->Show();
    // The screen rectangles used below are meaningful once the dialog has been laid out and shown.
    ASSERT_TRUE(zktest::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    const std::vector<ControlItem*>& items = dialog->GetControlItems();
    ASSERT_EQ(items.size(), 2u);
    // Two pixels in from the corner, the point lies clearly within the second item and not on the
    // edge it shares with the first.
    const wxPoint second = dialog->ScreenToClient(items[1]->GetScreenRect().GetPosition()) + wxPoint(2, 2);
    EXPECT_EQ(dialog->FindItemAt(second), 1);
    EXPECT_EQ(dialog->FindItemAt(wxPoint(-5, -5)), -1);
    // The menu's choice, as the context menu would send it.
    wxContextMenuEvent outside(wxEVT_CONTEXT_MENU, dialog->GetId(), dialog->ClientToScreen(wxPoint(-5, -5)));
    dialog->GetEventHandler()->ProcessEvent(outside);
    EXPECT_EQ(dialog->GetContextIndex(), -1);
    for (const int swallowed : {6050, 6051}) {
        wxCommandEvent menu(wxEVT_MENU, swallowed);
        EXPECT_TRUE(dialog->GetEventHandler()->ProcessEvent(menu));
    }
    // Commands are posted, not sent, so the event loop has to run before an empty list proves
    // anything.
    zktest::Pump(20ms);
    EXPECT_TRUE(commands_.empty());
}

TEST_F(ParameterDialogTest, TheModalDialogsMenuAddsTheItemUnderTheMouseToTheSideBar)
{
    ParameterDialog dialog(document_.get(), 5, parent_, wxID_ANY, wxString());
    // Both flags start at the value that fails the checks below, so the test cannot pass if the
    // item count is wrong and the clicks are skipped.
    bool onItem = false;
    bool besideItems = true;
    const int result = zktest::ShowModalAndRun(dialog, [&] {
        const std::vector<ControlItem*>& items = dialog.GetControlItems();
        if (items.size() == 2) {
            // A right click on the item itself reaches the dialog through
            // the item panel; the popup's choice comes back the same way.
            besideItems = zktest::RightClickOpensMenu(*items[1], dialog, wxPoint(-5, -5),
                                                      ParameterDialog::kAddToSideBarId);
            onItem = zktest::RightClickOpensMenu(*items[1], *items[1], wxPoint(3, 3),
                                                 ParameterDialog::kAddToSideBarId);
        }
        dialog.EndModal(wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FALSE(besideItems) << "no menu outside the items";
    EXPECT_TRUE(onItem);
    zktest::Pump(50ms);
    // 131074 is 0x20002, the second item. The single entry also shows that the click beside the
    // items added nothing.
    EXPECT_EQ(commands_, (std::vector<wxString>{"add2sidebar(131074)"}));
}

TEST_F(ParameterDialogTest, AGroupTallerThanTheScreenScrollsInADialogThatStaysOnIt)
{
    // Together with 0x20003 from the fixture this makes 121 items in the group.
    for (zkx::NativeID id = 0x20300; id < 0x20300 + 120; ++id)
        core().PutInGroup(id, 6);
    // Left low on the screen last time.
    wxConfigBase::Get(true)->Write("/LastRun/Wnd/Ramps/XPosition", 200L);
    wxConfigBase::Get()->Write("/LastRun/Wnd/Ramps/YPosition", 500L);
    // The keys above contain "Ramps" because the dialog takes the group's name before it looks up
    // its saved position.
    auto dialog = std::make_unique<ParameterDialog>(document_.get(), 6, parent_, wxID_ANY, wxString());
    dialog->Show();
    ASSERT_TRUE(zktest::PumpUntil([&] { return dialog->IsShownOnScreen(); }));
    EXPECT_TRUE(zkx::WorkAreaOf(*dialog).Contains(dialog->GetRect()))
        << dialog->GetRect().y << " + " << dialog->GetRect().height;
    // "panel" is the name CreateContents gives the scrolled window.
    auto* items = dynamic_cast<wxScrolledWindow*>(dialog->FindWindow("panel"));
    ASSERT_NE(items, nullptr);
    EXPECT_GT(items->GetVirtualSize().y, items->GetClientSize().y);
    EXPECT_GE(items->GetClientSize().x, dialog->GetControlItems().front()->GetBestSize().x)
        << "the items keep their width beside the scroll bar";
    int stepX = 0;
    int stepY = 0;
    items->GetScrollPixelsPerUnit(&stepX, &stepY);
    EXPECT_GT(stepY, 0);

    // The last item is reached by scrolling, and the menu finds it there.
    items->Scroll(0, items->GetVirtualSize().y);
    // Scroll() counts in steps rather than pixels, so the height passed lies far past the end and
    // the view stops at the bottom.
    zktest::Pump(20ms);
    ControlItem* last = dialog->GetControlItems().back();
    const wxPoint onLast = dialog->ScreenToClient(last->GetScreenRect().GetPosition()) + wxPoint(2, 2);
    // Being inside the client area shows that the last item was really scrolled into view.
    EXPECT_TRUE(wxRect(dialog->GetClientSize()).Contains(onLast));
    EXPECT_EQ(dialog->FindItemAt(onLast), static_cast<int>(dialog->GetControlItems().size()) - 1);
}

} // namespace
