/*
 * Checks the panes with windows on a live display: class information, the painted gradient, the
 * scrolled window around a pane, and the control items' texts, updates and context menu. A test
 * puts a pane into a HostFrame, docks it where size or pixels matter, and pumps the event loop
 * before it reads pixels, texts or commands back. The ControlItemsTest cases share a fixture with
 * one document, one frame and one pane, and the pane has to leave the document before the
 * fixture's members go.
 */
#include "app/panes/main_panel_console.h"
#include "app/panes/pane_test_support.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_placeholders.h"
#include "feature_base/panes/main_panel_with_control_items.h"
#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/scrolwin.h>
#include <wx/uiaction.h>

#include <vector>

namespace {

using namespace std::chrono_literals;
using panes_test::Family;
using panes_test::HostFrame;
using panes_test::MakeDocument;
using panes_test::SetParameter;

// Looks the classes up by name in the toolkit's class table. An unknown name gives null, and the
// assertion then leaves the test before the pointer is read, so the later cases do not run.
TEST(MainPanelClasses, EachPaneHasItsClassInformation)
{
    struct Case {
        const wchar_t* name;
        const wchar_t* base;
        // True where the toolkit can make an object from the class name alone, which needs a
        // registered constructor function.
        bool dynamic;
    };
    const std::vector<Case> cases = {
        {L"MainPanel", L"wxPanel", false},
        {L"MainPanelConnect", L"MainPanel", true},
        {L"MainPanelWithGradient", L"MainPanel", false},
        {L"MainPanelConsole", L"MainPanelWithGradient", true},
        {L"MainPanelWithControlItems", L"MainPanelWithGradient", true},
        // Items are made by their factories, never by class name.
        {L"ControlItem", L"wxPanel", false},
        {L"ControlItemDummy", L"ControlItem", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.name));
        const wxClassInfo* info = wxClassInfo::FindClass(c.name);
        ASSERT_NE(info, nullptr);
        EXPECT_STREQ(info->GetBaseClassName1(), c.base);
        EXPECT_EQ(info->IsDynamic(), c.dynamic);
    }
}

// The colour at a point of the window as the screen shows it.
wxColour PixelAt(wxWindow* window, const wxPoint& at)
{
    // Reads the screen and not the window's own drawing, so the window must be shown and painted
    // first, and anything lying over the point would be measured instead.
    wxScreenDC screen;
    wxBitmap bitmap(1, 1);
    wxMemoryDC memory(bitmap);
    memory.Blit(0, 0, 1, 1, &screen, window->ClientToScreen(at).x, window->ClientToScreen(at).y);
    // The bitmap has to leave the memory DC before it is converted, because a bitmap still
    // selected into a DC must not be read.
    memory.SelectObject(wxNullBitmap);
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

TEST(MainPanelWithGradientTest, GradientCoversTheTop400PixelsAndThePlainColourTheRest)
{
    // A client area 900 high leaves 500 rows of plain colour below the 400 of the gradient, so y 0
    // is its first row, 200 its middle, and 450 and 899 lie in the plain part.
    HostFrame host(wxSize(500, 900));
    auto* pane = new MainPanelWithControlItems(nullptr, host.Get());
    wxWindow* window = pane->GetHostWindow();
    ASSERT_NE(window, pane) << "it lives in its own scrolled window";
    EXPECT_EQ(window->GetName(), "panel");
    EXPECT_TRUE(window->IsKindOf(wxCLASSINFO(wxScrolledWindow)));
    EXPECT_EQ(pane->GetBackgroundColour(), wxColour(232, 232, 232));
    host.Dock(pane);
    // The points below are chosen for this height. If the desktop grants less, the test stops here
    // instead of reading pixels outside the window.
    ASSERT_EQ(window->GetClientSize().y, 900);

    EXPECT_EQ(PixelAt(window, wxPoint(250, 0)), wxColour(220, 222, 226));
    EXPECT_EQ(PixelAt(window, wxPoint(250, 450)), wxColour(238, 242, 245));
    EXPECT_EQ(PixelAt(window, wxPoint(10, 899)), wxColour(238, 242, 245));
    const wxColour middle = PixelAt(window, wxPoint(250, 200));
    // An even blend from 220 to 238 has a red of about 229 halfway down. Only strictly between the
    // ends is asked for, so rounding and the exact row do not matter.
    EXPECT_GT(middle.Red(), 220);
    EXPECT_LT(middle.Red(), 238);
}

TEST(MainPanelWithGradientTest, DestroyTakesTheScrolledWindowOnlyWhenThePaneHasOne)
{
    HostFrame host;
    auto* scrolled = new MainPanelWithControlItems(nullptr, host.Get());
    // A weak reference turns null when its window is deleted, so the check after Destroy does not
    // touch freed memory.
    wxWeakRef<wxWindow> scrolledHost(scrolled->GetHostWindow());
    scrolled->Destroy();
    zktest::Pump(50ms);
    EXPECT_FALSE(scrolledHost);

    auto* plain = new MainPanelConsole(nullptr, host.Get());
    // This pane has no scrolled window around it and is its own host, so Destroy has only the pane
    // itself to take away.
    EXPECT_EQ(plain->GetHostWindow(), plain);
    wxWeakRef<wxWindow> plainRef(plain);
    plain->Destroy();
    zktest::Pump(50ms);
    EXPECT_FALSE(plainRef);
}

class ControlItemsTest : public testing::Test {
protected:
    ControlItemsTest() : document_(MakeDocument(Family::kDravik))
    {
        // The parameters come before the items, because the pane makes no item for an id that the
        // document lacks.
        SetParameter(*document_, 0x60001, L"Speed", 1500.0, 0, L"rpm");
        SetParameter(*document_, 0x60002, L"Current", 2.345, 2, L"A");
        pane_ = new MainPanelWithControlItems(document_.get(), host_.Get());
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        // 0x60099 was given no parameter above, so three ids leave two items: index 0 for 0x60001
        // and index 1 for 0x60002.
        for (zkx::NativeID id : {0x60001u, 0x60002u, 0x60099u})
            pane_->AddControlItem(sizer, id);
        pane_->SetSizer(sizer);
        host_.Dock(pane_);
    }
    // The frame is declared after the document and goes first, but the toolkit may delete a frame
    // later than its Destroy call. Without this line the pane could still hold a document that is
    // gone.
    ~ControlItemsTest() override { pane_->SetDocument(nullptr); }

    std::vector<wxString> Values() const
    {
        std::vector<wxString> values;
        for (const ControlItem* item : pane_->GetControlItems())
            values.push_back(item->GetValueText());
        return values;
    }

    std::unique_ptr<InverterDocument> document_;
    HostFrame host_;
    MainPanelWithControlItems* pane_;
};

// The value is written with the parameter's own number of decimals and then its unit: 1500.0 with
// 0 gives "1500 rpm", 2.345 with 2 gives "2.35 A".
TEST_F(ControlItemsTest, ItemsShowHeldParametersWithPrecisionAndUnit)
{
    ASSERT_EQ(pane_->GetControlItems().size(), 2u) << "no item for an id the document lacks";
    EXPECT_EQ(Values(), (std::vector<wxString>{"1500 rpm", "2.35 A"}));
    EXPECT_EQ(pane_->GetControlItems()[0]->GetName(), "ControlItem");
    EXPECT_EQ(pane_->GetControlItems()[0]->GetProperties().GetULong(L"valueid", 0), 0x60001u);
}

TEST_F(ControlItemsTest, ItemsFollowTheirParameterAndRefreshRequestsValues)
{
    document_->Core().GetParameters()->SetProperty(0x60001, L"value", zk::VariantValue(1200.0),
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
    document_->Core().Listeners().NotifyValueListeners(0x60001);
    // Polled and not read at once, so the new text may also arrive through the event loop.
    ASSERT_TRUE(zktest::PumpUntil([&] { return Values()[0] == "1200 rpm"; }));

    // This value is stored without a call to NotifyValueListeners. The item still shows 2.35 A
    // after a refresh without a document, and 1.00 A once the document is back and refreshed.
    document_->Core().GetParameters()->SetProperty(0x60002, L"value", zk::VariantValue(1.0),
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
    pane_->SetDocument(nullptr);
    pane_->RefreshValues();
    EXPECT_EQ(Values()[1], "2.35 A") << "a pane without document ignores the refresh";

    pane_->SetDocument(document_.get());
    pane_->RefreshValues();
    EXPECT_EQ(Values()[1], "1.00 A");
}

TEST_F(ControlItemsTest, RightClickOutsideItemsOpensNothingAndOnOneCopiesItToTheSideBar)
{
    std::vector<wxString> commands;
    host_.Get()->Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { commands.push_back(event.GetString()); });

    // Runs the event; true when a menu was up (its loop ran the queued check).
    auto rightClick = [&](const wxPoint& client, bool chooseAdd) {
        // Tells the two moments apart at which the queued function can run. A menu runs its own
        // event loop inside ProcessEvent, so the function finds this still true; without a menu it
        // first runs in the Pump after it, finds false and returns.
        bool inside = true;
        bool menuShown = false;
        host_.Get()->CallAfter([&] {
            if (!inside)
                return;
            menuShown = true;
            zktest::Pump(300ms);
            if (chooseAdd) {
                wxCommandEvent command(wxEVT_MENU, MainPanelWithControlItems::kAddToSideBarId);
                host_.Get()->GetEventHandler()->ProcessEvent(command);
            }
            // Closes the menu. ProcessEvent does not return while the menu's loop is running, so
            // the test would hang without it.
            wxUIActionSimulator().Char(WXK_ESCAPE);
        });
        wxContextMenuEvent event(wxEVT_CONTEXT_MENU, pane_->GetId(), pane_->ClientToScreen(client));
        event.SetEventObject(pane_);
        pane_->GetEventHandler()->ProcessEvent(event);
        inside = false;
        // Runs a function that is still queued before the locals it refers to go out of scope.
        zktest::Pump(100ms);
        return menuShown;
    };

    // A point 20 pixels below the last item's bottom edge is on the pane but on no item, and the
    // context index is then -1.
    const wxRect below = pane_->GetControlItems().back()->GetRect();
    EXPECT_FALSE(rightClick(wxPoint(below.x + 5, below.GetBottom() + 20), false));
    EXPECT_EQ(pane_->GetContextIndex(), -1);

    const wxRect second = pane_->GetControlItems()[1]->GetRect();
    EXPECT_TRUE(rightClick(second.GetPosition() + wxPoint(3, 3), true));
    EXPECT_EQ(pane_->GetContextIndex(), 1);
    ASSERT_TRUE(zktest::PumpUntil([&] { return !commands.empty(); }));
    // The command carries the id in decimal, so 0x60002 arrives as "add2sidebar(393218)".
    EXPECT_EQ(commands, (std::vector<wxString>{wxString::Format("add2sidebar(%d)", 0x60002)}));
}

} // namespace
