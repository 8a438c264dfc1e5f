/*
 * Checks the main window's menu bar and tool bar against the models that decide them, and pins a
 * few states down to fixed ids and sizes. Window and model are each turned into text in the same
 * notation, so a mismatch shows as two readable lists. The tests own their documents and the
 * fixture watches the frame through a weak reference. A frame is therefore parted from its
 * document before the document goes, and a test that needs another frame first pumps events until
 * the old one is gone.
 */
#include "app/frame_test_documents.h"
#include "app/main_frame.h"
#include "app/model/main_frame_texts.h"
#include "app/model/tool_bar_model.h"
#include "panels/model/tools/tool_table.h"
#include "app/panes/document_facts_of.h"
#include "app/program_window_makers.h"
#include "shell/inverter_document.h"
#include "support/file_bytes.h"
#include "support/gui_driver.h"
#include "support/recording_app_services.h"
#include "support/temp_folder.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/docview/doc_manager.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/double_with_unit_ctrl.h"
#include "zkx/widgets/menu_helpers.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <gtest/gtest.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/toolbar.h>
#include <wx/weakref.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace id = app::menu_id;
using namespace std::chrono_literals;

using frame_test::Fake;
using zktest::WriteBytes;
using frame_test::MakeFake;

// Makes the document through wxWidgets' run-time class table. An unknown name gives null, and the
// cast checks nothing, so the name has to be that of a class derived from InverterDocument.
std::unique_ptr<InverterDocument> MakeByClass(const char* className)
{
    return std::unique_ptr<InverterDocument>(static_cast<InverterDocument*>(wxCreateDynamicObject(className)));
}

// Parameters, actual values, device information, control values and the
// error history, as the groups say; the document is ready.
void FillReady(InverterDocument& document, const std::vector<uint16_t>& groups, bool errorHistory)
{
    zkx::InverterParameterObjectVector& vector = *document.Core().GetParameters();
    // Puts one value into each group, with the group in the upper 16 bits and index 1 below: group
    // 2 gives 0x20001 and group 13 gives 0xD0001.
    for (uint16_t group : groups)
        vector.CreateAndSet((zkx::NativeID{group} << 16) | 1, L"value", zk::VariantValue(1.0),
                            zk::PropertySetMode::kCreateOrStore, nullptr);
    if (errorHistory)
        vector.CreateAndSet(0xB0000, L"value", zk::VariantValue(0.0), zk::PropertySetMode::kCreateOrStore, nullptr);
    // Comes last, so the document already has its values when it becomes ready.
    document.Core().SetReady();
}

// Removes mnemonic marks and shortcut text. Both sides of the comparison pass through here, so a
// difference in those alone does not count.
std::wstring Label(const wxString& text)
{
    return wxStripMenuCodes(text).ToStdWstring();
}

// Writes an exclamation mark for a disabled item and a "c" for a checkable one: a disabled check
// item 7 labelled Run becomes " !7'Run'c". A submenu follows in brackets through a call to itself.
void DescribeItems(const wxMenu& menu, std::wstring& line)
{
    for (const wxMenuItem* item : menu.GetMenuItems()) {
        if (item->IsSeparator()) {
            line += L" -";
            continue;
        }
        line += L' ';
        line += (item->IsEnabled() ? L"" : L"!") + std::to_wstring(item->GetId()) + L"'" +
                Label(item->GetItemLabelText()) + L"'" + (item->IsCheckable() ? L"c" : L"");
        if (const wxMenu* submenu = item->GetSubMenu()) {
            line += L"[";
            DescribeItems(*submenu, line);
            line += L" ]";
        }
    }
}

// The model's counterpart to the walk over the real menu. The two must match character for
// character, so a change of notation has to be made in both.
void DescribeItems(const std::vector<app::MenuItem>& items, std::wstring& line)
{
    for (const app::MenuItem& item : items) {
        if (item.IsSeparator()) {
            line += L" -";
            continue;
        }
        line += L' ';
        line += (item.enabled_ ? L"" : L"!") + std::to_wstring(item.id_) + L"'" + Label(item.GetText()) + L"'" +
                (item.kind_ == app::MenuItemKind::kCheck ? L"c" : L"");
        if (item.kind_ == app::MenuItemKind::kSubmenu) {
            line += L"[";
            DescribeItems(item.submenu_, line);
            line += L" ]";
        }
    }
}

// A line per menu: the title, then each item with its id, label, enable
// and check kind; submenus in brackets.
std::vector<std::wstring> WalkMenuBar(const wxMenuBar& menuBar)
{
    std::vector<std::wstring> lines;
    for (size_t i = 0; i < menuBar.GetMenuCount(); ++i) {
        // The title is taken with its mnemonic mark and compared that way, unlike the item labels,
        // from which the marks are removed.
        std::wstring line = menuBar.GetMenuLabel(i).ToStdWstring() + L":";
        DescribeItems(*menuBar.GetMenu(i), line);
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::wstring> DescribeModel(const app::MainMenuModel& model)
{
    std::vector<std::wstring> lines;
    for (const app::Menu& menu : model.GetMenus()) {
        std::wstring line = menu.title_->GetText() + L":";
        DescribeItems(menu.items_, line);
        lines.push_back(line);
    }
    return lines;
}

// The number has six decimals, as std::to_wstring writes it: a minimum of 0.2 gives
// "refresh:0.200000", with an exclamation mark in front when disabled.
std::wstring RefreshText(double minimum, bool enabled)
{
    return std::wstring(enabled ? L"" : L"!") + L"refresh:" + std::to_wstring(minimum);
}

// Gives an empty list for a null tool bar, so a window without one can be compared with a model
// that has no items.
std::vector<std::wstring> WalkToolBar(const wxToolBar* toolBar)
{
    std::vector<std::wstring> items;
    for (size_t i = 0; toolBar && i < toolBar->GetToolsCount(); ++i) {
        const wxToolBarToolBase* tool = toolBar->GetToolByPos(static_cast<int>(i));
        if (tool->IsSeparator()) {
            items.push_back(L"-");
        } else if (tool->IsControl()) {
            // The type of the control tells the two apart: what is not the refresh control is
            // listed as the AutoWrite box. A field without a minimum reads as -1 and so can't pass
            // for a real one.
            if (const auto* refresh = dynamic_cast<zkx::RefreshTimerCtrl*>(tool->GetControl()))
                items.push_back(RefreshText(refresh->GetSecondsField()->GetProperties().GetDouble(L"minvalue", -1),
                                            refresh->GetCheckBox()->IsEnabled()));
            else
                items.push_back(L"autowrite " + std::to_wstring(tool->GetId()));
        } else {
            items.push_back((tool->IsEnabled() ? L"" : L"!") + std::to_wstring(tool->GetId()) + L"'" +
                            tool->GetLabel().ToStdWstring() + L"'" + (tool->CanBeToggled() ? L"c" : L""));
        }
    }
    return items;
}

// The model's counterpart to the tool-bar walk. A tool's label comes from the tool table by its
// name, so the comparison also covers the text the window took from there.
std::vector<std::wstring> DescribeModel(const app::ToolBarModel& model)
{
    using Kind = app::ToolBarItem::Kind;
    std::vector<std::wstring> items;
    for (const app::ToolBarItem& item : model.GetItems()) {
        switch (item.kind_) {
        case Kind::kSeparator: items.push_back(L"-"); break;
        case Kind::kRefreshTimer: items.push_back(RefreshText(item.minimumSeconds_, item.enabled_)); break;
        case Kind::kAutoWrite: items.push_back(L"autowrite " + std::to_wstring(item.id_)); break;
        case Kind::kTool:
        case Kind::kCheckTool:
            items.push_back((item.enabled_ ? L"" : L"!") + std::to_wstring(item.id_) + L"'" +
                            panels::ToolTableEntry(item.toolName_).GetLabel() + L"'" +
                            (item.kind_ == Kind::kCheckTool ? L"c" : L""));
            break;
        }
    }
    return items;
}

// The ids of the menu with the title, "-" for a separator.
std::wstring MenuIds(const wxMenuBar& menuBar, const wxString& title)
{
    // A title that is not in the bar gives "none", which can't be confused with a menu without
    // items, whose text is empty.
    const int index = menuBar.FindMenu(title);
    if (index == wxNOT_FOUND)
        return L"none";
    std::wstring ids;
    for (const wxMenuItem* item : menuBar.GetMenu(static_cast<size_t>(index))->GetMenuItems())
        ids += (ids.empty() ? L"" : L" ") + (item->IsSeparator() ? std::wstring(L"-") : std::to_wstring(item->GetId()));
    return ids;
}

// Shares its name with the class under test. Inside the unnamed namespace the fixture's name hides
// the global one, so the tests reach the real object through GetMenus().
class MainFrameMenus : public testing::Test {
protected:
    MainFrameMenus()
    {
        // The developer's tool list is looked for in the temporary folder, so the machine's own
        // files play no part and a test can write its own list.
        services_.developerFolder = folder_.Path().wstring();
        // Image handlers are kept for the whole process while the fixture is built anew for each
        // test, hence the check before adding one.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
    }
    ~MainFrameMenus() override
    {
        // The weak reference is null if the test has already ended its frame. A test that leaves
        // one open detaches its document itself, because its local documents are gone before this
        // runs.
        if (frame_) {
            frame_->GetMainToolBar().Destroy();
            frame_->SetDocument(nullptr);
            frame_->Destroy();
            // Destroy ends the window later, from the event loop. Waiting here ends it while the
            // manager and the installed services, which are members, still exist.
            zktest::PumpUntil([&] { return !frame_; });
        }
    }

    // The access level is set first because the menu bar is built with it. One frame at a time:
    // the weak reference is overwritten, and an older frame still open would no longer be waited
    // for or cleaned up.
    MainFrame& MakeFrame(int level)
    {
        services_.SetAccessLevel(level);
        frame_ = new MainFrame(&manager_, nullptr, wxID_ANY, "ignored");
        frame_->GetMainToolBar().SetToolImageProgramFile(fs::path(ZK_SOURCE_DIR) / "dravikpc");
        frame_->Show();
        return *frame_;
    }

    // What the window does when a document becomes ready in it.
    void ShowDocument(InverterDocument* document)
    {
        // The order counts. The administration menu takes its place after the selection menu, and
        // the tool bar has to exist before UpdateMenus so that the enable actions reach its tools
        // as well.
        frame_->SetDocument(document);
        frame_->GetMenus().ShowSelectionMenu();
        frame_->GetMenus().ShowAdministrationMenu();
        frame_->GetMainToolBar().Create();
        frame_->GetMenus().UpdateMenus();
    }

    zktest::RecordingAppServices services_;
    zk::AppServicesInstallation installation_{services_};
    WindowMakers windowMakers_ = MakeProgramWindowMakers();
    WindowMakersInstallation windowMakersInstallation_{windowMakers_};
    zkx::DocManager manager_;
    zktest::TempFolder folder_{"zktest-menus"};
    wxWeakRef<MainFrame> frame_;
};

// Goes through documents and levels, shows each in a fresh window and compares the whole menu bar
// and tool bar with models built from the same facts.
TEST_F(MainFrameMenus, MenuBarAndToolBarShowWhatTheModelsSayInEveryState)
{
    struct Case {
        const char* name;
        int level;
        // A function instead of a document, so it is made inside the loop for its own case and
        // gone at the end of it. A null result stands for a window without a document.
        std::function<std::unique_ptr<InverterDocument>()> make;
    };
    auto device = [](const std::wstring& port, bool connected, std::vector<uint16_t> groups) {
        // Captures by value, because the returned function runs long after the port text and group
        // list of this call are gone.
        return [=] {
            auto document = MakeFake(port);
            FillReady(*document, groups, true);
            Fake(*document).connected = connected;
            return document;
        };
    };
    auto ofClass = [](const char* className, std::vector<uint16_t> groups) {
        return [=] {
            auto document = MakeByClass(className);
            FillReady(*document, groups, false);
            return document;
        };
    };
    const std::vector<Case> cases = {
        {"no document", 2, [] { return nullptr; }},
        {"no document, developer", 5, [] { return nullptr; }},
        {"device offline", 2, device(L"serial.ziv:COM3", false, {2, 6})},
        {"device connected", 3, device(L"serial.ziv:COM3", true, {2, 5, 6, 13})},
        {"device connected, application", 4, device(L"serial.ziv:COM3", true, {2, 6, 13})},
        {"device over TCP", 5,
         [device] {
             // The second pair of parentheses runs the maker at once, so the finished document can
             // be given further features before it is handed over.
             auto document = device(L"tcp.ziv:drive?192.168.0.10", true, {2})();
             Fake(*document).features[5] = 0x80;
             Fake(*document).features[1] = 0x80;
             return document;
         }},
        {"device with EtherCAT file and Bluetooth name", 5,
         [device] {
             auto document = device(L"serial.ziv:COM3", true, {2, 6})();
             document->Core().Values().SetOption(L"FeatureEthercatFile", zk::VariantValue(true));
             document->Core().GetParameters()->CreateAndSet(0x200BD, L"value", zk::VariantValue(L"drive"),
                                                            zk::PropertySetMode::kCreateOrStore, nullptr);
             return document;
         }},
        {"not yet ready", 3, [] { return MakeFake(L"serial.ziv:COM3"); }},
        {"Dravik parameter file", 2, ofClass("DravikDeviceDocument", {2, 6})},
        {"Dravik parameter file, OEM", 3, ofClass("DravikDeviceDocument", {2})},
        {"motor file", 3, ofClass("DravikMotorDocument", {2})},
        {"download file", 3, ofClass("dravikDownloadDocument", {2})},
        {"oscilloscope file", 3, ofClass("DravikOscilloscopeDocument", {})},
        {"Solvane device", 2,
         [] {
             auto document = MakeByClass("SolvaneDeviceDocument");
             document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.drivesupport:COM4"));
             FillReady(*document, {2, 6}, false);
             return document;
         }},
    };
    // Written before the first frame because the list is read while a menu bar is built. The cases
    // at level 5 show both tools; those below show none.
    WriteBytes(folder_.Path() / "tools.csv", "name,type,command\nflash,nowait,bin/flash\nprobe,wait,/opt/probe\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainFrame& frame = MakeFrame(c.level);
        std::unique_ptr<InverterDocument> document = c.make();
        ShowDocument(document.get());

        // Facts are taken once the document is shown, so the models below start from the state the
        // window ended up in.
        const app::DocumentFacts facts = MakeDocumentFacts(document.get());
        const app::WindowFacts window = frame.GetMenus().GetWindowFacts();
        app::MainMenuModel menus(window);
        menus.ShowDocument(facts, window);
        EXPECT_EQ(WalkMenuBar(*frame.GetMenuBar()), DescribeModel(menus));

        // The tool-bar model starts from the facts and then gets the same update actions that
        // ShowDocument applied to the window; without them the enable states could differ.
        app::ToolBarModel toolBar(facts, window);
        toolBar.Apply(app::MainMenuModel::UpdateMenus(facts, window));
        EXPECT_EQ(WalkToolBar(frame.GetToolBar()), DescribeModel(toolBar));
        // An absent bar and an empty one both give an empty list above, so whether there is a bar
        // is checked on its own.
        EXPECT_EQ(frame.GetToolBar() != nullptr, toolBar.IsShown());
        if (wxToolBar* bar = frame.GetToolBar()) {
            EXPECT_EQ(bar->GetName(), "toolbar");
            EXPECT_TRUE(bar->HasFlag(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT));
        }

        // The document dies at the end of this pass, so the bar goes and the frame lets go of the
        // document before that.
        frame.GetMainToolBar().Destroy();
        frame.SetDocument(nullptr);
        frame.Destroy();
        ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));
    }
}

// The walks above compare the window with the models; these few states
// pin down what the models say, item by item.
TEST_F(MainFrameMenus, DeviceMenuAndBarsOfTypicalStates)
{
    // These references belong to the first frame and end with it; the later parts ask frame_
    // again.
    MainFrame& frame = MakeFrame(2);
    const wxMenuBar& bar = *frame.GetMenuBar();
    const wxString device = zkx::texts::application::Device.GetText();
    frame.GetMenus().UpdateMenus();
    // The device menu at level 2 without a document, the base for comparison with the longer lists
    // below.
    EXPECT_EQ(MenuIds(bar, device), L"6001 8057 - 6007 8059 8060 6008 8062");
    EXPECT_FALSE(bar.FindItem(id::kCloseDevice)->IsEnabled());
    EXPECT_EQ(MenuIds(bar, zkx::texts::application::Help.GetText()), L"5014") << "no manuals";
    EXPECT_EQ(bar.FindItem(wxID_ABOUT)->GetItemLabelText(), "About Inverter");
    EXPECT_EQ(MenuIds(bar, zkx::texts::application::Extra.GetText()), L"8066 8064");
    frame.Destroy();
    // The next MakeFrame overwrites the weak reference, so the old frame has to be gone first.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));

    MakeFrame(3);
    auto connected = MakeFake(L"serial.ziv:COM3");
    FillReady(*connected, {2, 6, 13}, true);
    Fake(*connected).connected = true;
    ShowDocument(connected.get());
    // Compared with the list without a document, 8063 follows 6001, and two more groups stand
    // before 6007: 6003 to 6005, and 8058 alone.
    EXPECT_EQ(MenuIds(*frame_->GetMenuBar(), device), L"6001 8063 8057 - 6003 6004 6005 - 8058 - 6007 8059 8060 6008 8062");
    EXPECT_EQ(MenuIds(*frame_->GetMenuBar(), app::texts::main_frame::Tasks.GetText()), L"6012 6013 6014 - 6015 6016 6017");
    EXPECT_EQ(MenuIds(*frame_->GetMenuBar(), app::texts::main_frame::Admin.GetText()), L"8054");
    frame_->GetMainToolBar().Destroy();
    frame_->SetDocument(nullptr);
    frame_->Destroy();
    ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));

    MakeFrame(3);
    auto motor = MakeByClass("DravikMotorDocument");
    FillReady(*motor, {2}, false);
    ShowDocument(motor.get());
    // A motor file has the single command 6006 where the connected drive has 6003 to 6005 and
    // 8058.
    EXPECT_EQ(MenuIds(*frame_->GetMenuBar(), device), L"6001 8063 8057 - 6006 - 6007 8059 8060 6008 8062");
    // Separators count too: open, save, separator, connect, download, separator and para make
    // seven.
    EXPECT_EQ(WalkToolBar(frame_->GetToolBar()).size(), 7u) << "open save - connect download - para";
    frame_->SetDocument(nullptr);
}

// Checks the shortest refresh time the control offers and that an enable command reaches both its
// check box and its field.
TEST_F(MainFrameMenus, TheRefreshControlFollowsLevelFamilyAndEnableCommand)
{
    struct Case {
        int level;
        const char* className;
        double minimum;
    };
    // Levels 2 and 3 may go down to 0.2 seconds, levels 4 and 5 to 0.02. The Solvane document
    // stays at 1.0 even at level 5, so there the family outweighs the level.
    const std::vector<Case> cases = {
        {2, nullptr, 0.2}, {3, nullptr, 0.2}, {4, nullptr, 0.02}, {5, nullptr, 0.02}, {5, "SolvaneDeviceDocument", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        MainFrame& frame = MakeFrame(c.level);
        auto document = c.className ? MakeByClass(c.className) : MakeFake(std::wstring());
        // Set for both kinds of document, because the fake one is made with an empty port and the
        // one made by class name is given none.
        document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
        FillReady(*document, {2}, false);
        ShowDocument(document.get());
        auto* refresh = dynamic_cast<zkx::RefreshTimerCtrl*>(frame.GetToolBar()->FindControl(id::kRefreshTimer));
        ASSERT_NE(refresh, nullptr);
        EXPECT_DOUBLE_EQ(refresh->GetSecondsField()->GetProperties().GetDouble(L"minvalue", -1), c.minimum);
        // Neither a side bar nor a pane that refreshes: nothing to drive.
        EXPECT_FALSE(refresh->GetCheckBox()->IsEnabled());
        zkx::EnableCommand(&frame, id::kRefreshTimer, true);
        EXPECT_TRUE(refresh->GetCheckBox()->IsEnabled());
        EXPECT_TRUE(refresh->GetSecondsField()->IsEnabled());
        zkx::EnableCommand(&frame, id::kRefreshTimer, false);
        EXPECT_FALSE(refresh->GetCheckBox()->IsEnabled());

        frame.GetMainToolBar().Destroy();
        frame.SetDocument(nullptr);
        frame.Destroy();
        ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));
    }
}

// A drive at the default level and the default width: every tool and both
// controls show, none waits behind the overflow arrow. The window grows for
// its tool bar only while it has the program's width.
TEST_F(MainFrameMenus, TheWholeToolBarShowsFromTheDefaultWidth)
{
    // The simulator's tools: no error history.
    auto document = MakeFake(L"serial.ziv:COM3");
    FillReady(*document, {2, 6, 13}, false);
    Fake(*document).connected = true;
    MainFrame& frame = MakeFrame(2);
    // The test rests on this starting width: the window grows for its bar from the default width
    // alone, so another default would make the checks below meaningless.
    ASSERT_EQ(frame.GetSize().x, 1000);
    ShowDocument(document.get());
    wxToolBar* bar = frame.GetToolBar();
    ASSERT_NE(bar->FindById(id::kInternalOscilloscope), nullptr);
    wxWindow* refresh = bar->FindControl(id::kRefreshTimer);
    wxWindow* autoWrite = bar->FindControl(id::kAutoWriteCheckBox);
    ASSERT_TRUE(refresh && autoWrite);

    // The window grows as far as its display allows (a display 1280 pixels
    // wide has room for this bar).
    const int needed = frame.GetSize().x - frame.GetClientSize().x + bar->GetBestSize().x;
    const int display = wxDisplay::GetFromWindow(&frame);
    // A window that lies on no display counts as being on the first one.
    const int room = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea().width;
    // The smaller of the two wins: a bar that needs 1180 pixels makes the frame 1180 wide where
    // there is room for 1280, but 1100 where there is room for 1100.
    EXPECT_EQ(frame.GetSize().x, std::min(needed, room));
    // The bar gets its new width from events that follow the frame's resizing, so its size can't
    // be checked straight away.
    ASSERT_TRUE(zktest::PumpUntil([&] { return bar->GetSize().x == frame.GetClientSize().x; }));
    zktest::Pump(100ms);
    // On a narrower display the bar can't show in full at this size, so the checks are made where
    // it fits.
    if (needed <= room) {
        EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x) << "nothing behind the overflow arrow";
        EXPECT_TRUE(frame.GetScreenRect().Contains(refresh->GetScreenRect()));
        EXPECT_TRUE(frame.GetScreenRect().Contains(autoWrite->GetScreenRect()));
    }
    frame.GetMainToolBar().Destroy();
    frame.SetDocument(nullptr);
    frame.Destroy();
    ASSERT_TRUE(zktest::PumpUntil([&] { return !frame_; }));

    // Resized before the document is shown, so the frame no longer has its default width when the
    // bar is created and has to keep its 900 pixels.
    MakeFrame(2).SetSize(wxSize(900, 700));
    ShowDocument(document.get());
    EXPECT_EQ(frame_->GetSize().x, 900) << "the user's width stays";
    frame_->SetDocument(nullptr);
}

// Where the test before this one lets a narrow display pass, this one asks that the whole bar fits
// whatever the width, with more tools than a plain drive has.
TEST_F(MainFrameMenus, ABarWiderThanTheScreenNarrowsItsToolsSoAutoWriteStaysOnIt)
{
    // A developer's tools for a drive with an error history and a pump group.
    auto document = MakeFake(L"serial.ziv:COM3");
    FillReady(*document, {2, 6, 13}, true);
    // This feature bit brings the pump tool into the bar, which the assertion on kMultiPump
    // confirms before the widths are judged.
    Fake(*document).features[2] = 0x02;
    Fake(*document).connected = true;
    MainFrame& frame = MakeFrame(5);
    ShowDocument(document.get());
    wxToolBar* bar = frame.GetToolBar();
    ASSERT_NE(bar->FindById(id::kMultiPump), nullptr);
    wxWindow* autoWrite = bar->FindControl(id::kAutoWriteCheckBox);
    ASSERT_NE(autoWrite, nullptr);
    ASSERT_TRUE(zktest::PumpUntil([&] { return bar->GetSize().x == frame.GetClientSize().x; }));
    zktest::Pump(100ms);
    // The frame may not grow past the work area, so a bar that is too wide has to get narrower
    // itself.
    EXPECT_TRUE(zkx::WorkAreaOf(frame).Contains(frame.GetScreenRect()));
    EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x) << "nothing behind the overflow arrow";
    EXPECT_TRUE(autoWrite->IsShownOnScreen());
    EXPECT_TRUE(frame.GetScreenRect().Contains(autoWrite->GetScreenRect()));
    frame.SetDocument(nullptr);
}

// A frame allowed to be narrower than the bar's pictures (a larger font
// does the same to the bar): the overflow arrow would offer the tools but not
// the Refresh and AutoWrite controls, so the bar holds the frame wide enough,
// and gives the frame its own minimum back when it goes.
TEST_F(MainFrameMenus, TheFrameNarrowsNoFurtherThanItsBarsPictures)
{
    // Sets up the same tool-rich drive as the previous test, since a long bar is what makes a
    // narrow frame too small.
    auto document = MakeFake(L"serial.ziv:COM3");
    FillReady(*document, {2, 6, 13}, true);
    Fake(*document).features[2] = 0x02;
    Fake(*document).connected = true;
    MainFrame& frame = MakeFrame(5);
    const wxSize ownMinimum(300, frame.GetMinSize().y);
    // Set before the bar exists, so this is the minimum the bar finds and has to give back at the
    // end.
    frame.SetMinSize(ownMinimum);
    ShowDocument(document.get());
    wxToolBar* bar = frame.GetToolBar();
    wxWindow* autoWrite = bar->FindControl(id::kAutoWriteCheckBox);
    ASSERT_NE(autoWrite, nullptr);

    // Asks for 300 pixels, less than the pictures need, so the frame has to stop at a larger
    // width.
    frame.SetSize(wxSize(ownMinimum.x, frame.GetSize().y));
    // The bar first gives up its labels: the text flag goes and the pictures remain.
    ASSERT_TRUE(zktest::PumpUntil([&] { return !bar->HasFlag(wxTB_TEXT); }));
    ASSERT_TRUE(zktest::PumpUntil([&] { return bar->GetSize().x == frame.GetClientSize().x; }));
    EXPECT_GT(frame.GetMinSize().x, ownMinimum.x);
    EXPECT_GE(bar->GetSize().x, bar->GetBestSize().x) << "nothing behind the overflow arrow";
    EXPECT_TRUE(zktest::PumpUntil([&] { return frame.GetScreenRect().Contains(autoWrite->GetScreenRect()); }));

    frame.GetMainToolBar().Destroy();
    // With the bar gone the minimum is back at 300 by the old height, the height included.
    EXPECT_EQ(frame.GetMinSize(), ownMinimum);
    frame.SetDocument(nullptr);
}

TEST_F(MainFrameMenus, AutoWriteStartsCheckedAndKeepsWhatTheUserChose)
{
    MainFrame& frame = MakeFrame(2);
    auto document = MakeFake(L"serial.ziv:COM3");
    FillReady(*document, {2}, false);
    // Starts the document with the opposite of the box's first state, so the check below shows
    // which of the two gives way.
    document->Core().SetAutoWrite(false);
    ShowDocument(document.get());
    auto* box = dynamic_cast<wxCheckBox*>(frame.GetToolBar()->FindControl(id::kAutoWriteCheckBox));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetName(), "check");
    EXPECT_EQ(box->GetLabel(), "AutoWrite ");
    EXPECT_TRUE(box->GetValue());
    EXPECT_TRUE(document->Core().IsAutoWrite()) << "the box imposes its state on the document";

    // SetValue sends no event in wxWidgets, so the document learns of the change when the bar is
    // created again on the next line.
    box->SetValue(false);
    frame.GetMainToolBar().Create();
    // Creating the bar again replaces its controls, so the old pointer is no longer valid and the
    // box has to be looked up anew.
    box = dynamic_cast<wxCheckBox*>(frame.GetToolBar()->FindControl(id::kAutoWriteCheckBox));
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->GetValue());
    EXPECT_FALSE(document->Core().IsAutoWrite());
    frame.SetDocument(nullptr);
}

TEST_F(MainFrameMenus, AToolWhoseImageIsMissingOrBrokenIsLeftOutAndLoggedOnce)
{
    // Builds a program folder of its own with the real pictures, one of them left out and one
    // spoilt, so both failures occur side by side with tools that load.
    const fs::path resources = folder_.Path() / "program" / "resources";
    fs::create_directories(resources);
    for (const auto& entry : fs::directory_iterator(fs::path(ZK_SOURCE_DIR) / "resources"))
        if (entry.path().extension() == ".png" && entry.path().filename() != "parameter.png")
            fs::copy_file(entry.path(), resources / entry.path().filename());
    // Overwrites the copied picture with plain text, so the file opens but holds no image.
    WriteBytes(resources / "error.png", "no picture");

    MainFrame& frame = MakeFrame(4);
    // Replaces the path MakeFrame set, before ShowDocument creates the bar. The pictures are found
    // in "resources" beside the program file named here.
    frame.GetMainToolBar().SetToolImageProgramFile(folder_.Path() / "program" / "dravikpc");
    auto document = MakeByClass("DravikDeviceDocument");
    document->Core().Connection().SetDevicePort(zkx::DevicePort(L"serial.ziv:COM3"));
    FillReady(*document, {2, 6, 24, 25}, true);
    ShowDocument(document.get());
    // The second creation meets the same two bad pictures again; the list below must still hold
    // one line for each.
    frame.GetMainToolBar().Create();

    const wxToolBar* bar = frame.GetToolBar();
    EXPECT_EQ(bar->FindById(id::kParameter), nullptr);
    EXPECT_EQ(bar->FindById(6018), nullptr) << "the developer tool shares the picture";
    EXPECT_EQ(bar->FindById(id::kErrorState), nullptr);
    EXPECT_NE(bar->FindById(id::kActualValues), nullptr);
    const std::wstring missing = (resources / "parameter.png").wstring();
    const std::wstring broken = (resources / "error.png").wstring();
    // The Dravik document logs its own missing description tables too.
    std::vector<std::wstring> imageErrors;
    // Keeps the lines about tool pictures, which begin with E110, and drops the document's own
    // messages.
    for (const std::wstring& line : services_.loggedErrors)
        if (line.starts_with(L"E110"))
            imageErrors.push_back(line);
    EXPECT_EQ(imageErrors,
              (std::vector<std::wstring>{L"E1101 Tool 'para' ('Parameter') can not open bitmap file '" + missing + L"'!",
                                         L"E1102 Tool 'error' ('Error / Warning') invalid bitmap file '" + broken + L"'!"}));
    for (const auto& box : services_.messageBoxes)
        EXPECT_FALSE(box.message.starts_with(L"E110")) << "nobody has to close a box for a picture";
    frame.SetDocument(nullptr);
}

// Follows menus through showing, showing again and hiding twice, and checks both their place in
// the bar and that the bar ends with its five fixed menus.
TEST_F(MainFrameMenus, PaneMenusComeBeforeExtraAndAdministrationOnlyAfterSelection)
{
    MainFrame& frame = MakeFrame(3);
    const wxMenuBar& bar = *frame.GetMenuBar();
    const wxString extra = zkx::texts::application::Extra.GetText();
    frame.GetMenus().ShowParameterMenu();
    frame.GetMenus().ShowOscilloscopeMenu();
    // Showing the menu again moves it. The bar goes from parameter, Extra to parameter,
    // oscilloscope, Extra, and then to oscilloscope, parameter, Extra, because the old menu is
    // removed and the new one goes directly before Extra.
    frame.GetMenus().ShowParameterMenu();
    const int parameter = bar.FindMenu(zkx::texts::application::TasksParameter.GetText());
    const int scope = bar.FindMenu(zkx::texts::application::TasksOscilloscope.GetText());
    ASSERT_NE(parameter, wxNOT_FOUND);
    EXPECT_EQ(scope + 1, parameter);
    EXPECT_EQ(parameter + 1, bar.FindMenu(extra));
    // The oscilloscope's file commands; without a document nothing to save.
    const wxMenu* scopeMenu = bar.GetMenu(static_cast<size_t>(scope));
    ASSERT_EQ(scopeMenu->GetMenuItemCount(), 3u);
    EXPECT_EQ(scopeMenu->FindItemByPosition(0)->GetId(), 6022);
    EXPECT_EQ(scopeMenu->FindItemByPosition(2)->GetId(), 6024);
    // Without a document: export and compare, no data sets.
    const wxMenu* menu = bar.GetMenu(static_cast<size_t>(parameter));
    ASSERT_EQ(menu->GetMenuItemCount(), 2u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetId(), 6010);
    EXPECT_EQ(menu->FindItemByPosition(1)->GetId(), 6036);
    frame.GetMenus().HideParameterMenu();
    frame.GetMenus().HideOscilloscopeMenu();
    // The menu is already gone; hiding it once more must change nothing.
    frame.GetMenus().HideParameterMenu();
    EXPECT_EQ(bar.FindMenu(zkx::texts::application::TasksParameter.GetText()), wxNOT_FOUND);
    // File, Device, Extra, Window and Help remain.
    EXPECT_EQ(bar.GetMenuCount(), 5u);

    auto document = MakeFake(std::wstring());
    FillReady(*document, {}, false);
    frame.SetDocument(document.get());
    // The selection menu isn't shown yet, so the administration menu has nothing to follow and
    // must stay out. The same call after ShowSelectionMenu succeeds.
    frame.GetMenus().ShowAdministrationMenu();
    EXPECT_EQ(bar.FindMenu(app::texts::main_frame::Admin.GetText()), wxNOT_FOUND);
    frame.GetMenus().ShowSelectionMenu();
    frame.GetMenus().ShowAdministrationMenu();
    EXPECT_NE(bar.FindMenu(app::texts::main_frame::Admin.GetText()), wxNOT_FOUND);
    frame.GetMenus().HideSelectionMenu();
    frame.GetMenus().HideAdministrationMenu();
    EXPECT_EQ(bar.GetMenuCount(), 5u);

    // A drive's recording can be saved from either oscilloscope's menu.
    auto drive = MakeFake(L"serial.ziv:COM3");
    FillReady(*drive, {}, false);
    frame.SetDocument(drive.get());
    frame.GetMenus().ShowInternalOscilloscopeMenu();
    const int internal = bar.FindMenu(zkx::texts::application::TasksInternalOscilloscope.GetText());
    ASSERT_NE(internal, wxNOT_FOUND);
    const wxMenu* internalMenu = bar.GetMenu(static_cast<size_t>(internal));
    // One item more than the oscilloscope menu had without a document: 6021 stands in front, since
    // this document has a drive to save from.
    ASSERT_EQ(internalMenu->GetMenuItemCount(), 4u);
    EXPECT_EQ(internalMenu->FindItemByPosition(0)->GetId(), 6021);
    EXPECT_EQ(internalMenu->FindItemByPosition(0)->GetItemLabel(), "Save &oscilloscope data");
    frame.GetMenus().HideInternalOscilloscopeMenu();
    frame.SetDocument(nullptr);
}

// Looks at the data set commands that a Dravik document adds to the parameter menu, then at how
// one of them is enabled and what it does.
TEST_F(MainFrameMenus, TheParameterMenuOfADravikDocumentComparesAndCopiesDataSets)
{
    MainFrame& frame = MakeFrame(3);
    auto document = MakeFake(L"serial.ziv:COM3");
    // Set before the menu is shown, because the family decides which items go into it.
    frame_test::Fake(*document).dravik = true;
    FillReady(*document, {}, false);
    frame.SetDocument(document.get());
    frame.GetMenus().ShowParameterMenu();
    const wxMenuBar& bar = *frame.GetMenuBar();
    const int parameter = bar.FindMenu(zkx::texts::application::TasksParameter.GetText());
    ASSERT_NE(parameter, wxNOT_FOUND);
    const wxMenu* menu = bar.GetMenu(static_cast<size_t>(parameter));
    std::vector<wxString> labels;
    for (const wxMenuItem* item : menu->GetMenuItems())
        labels.push_back(item->GetItemLabel());
    EXPECT_EQ(labels, (std::vector<wxString>{"&Export", "&Data sets", "&Compare"}));
    const wxMenu* compare = menu->FindItemByPosition(2)->GetSubMenu();
    ASSERT_NE(compare, nullptr);
    std::vector<int> ids;
    for (const wxMenuItem* item : compare->GetMenuItems())
        ids.push_back(item->GetId());
    // A separator shows up in the list with wxWidgets' own separator id.
    EXPECT_EQ(ids, (std::vector<int>{6037, 6038, 6039, wxID_SEPARATOR, 6032, 6030}));
    // Asks as the menu itself would: it sends an update event through the frame and reads back the
    // answer. Each call asks anew, so a change in the document shows in the next answer.
    const auto enabled = [&](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(&frame);
        frame.ProcessWindowEvent(update);
        return update.GetEnabled();
    };
    EXPECT_FALSE(enabled(6038)) << "no factory settings file";
    EXPECT_FALSE(enabled(6039)) << "no compare values";
    // One compare value on a single parameter is enough to make 6039 available.
    document->Core().GetParameters()->CreateAndSet(0x20001, L"compare_value", zk::VariantValue(1.0),
                                                   zk::PropertySetMode::kCreateOrStore, nullptr);
    EXPECT_TRUE(enabled(6039));
    // Running 6039 takes the compare values away again, the state in which the command was
    // disabled before.
    wxCommandEvent off(wxEVT_MENU, 6039);
    frame.ProcessWindowEvent(off);
    EXPECT_FALSE(document->Core().Comparison().HasCompareValues());
    // Hidden while the document is still attached, so the menu's handler ends before the frame
    // lets go of the document.
    frame.GetMenus().HideParameterMenu();
    frame.SetDocument(nullptr);
}

} // namespace
