/*
 * Checks the menu rules mostly by comparing menus as text: a test sets up document and window
 * facts, runs them through a model and compares the lines from DescribeMenus, where ! marks a
 * disabled id and - a separator. The large table covers kinds of document at different access
 * levels, with a fresh model for each row, so no row depends on the one before. The other tests
 * look at repeated updates, the brand rule, texts and help lines, submenus and the placing of a
 * pane's menu.
 */
#include "app/model/main_menu_model.h"

#include "app/model/document_facts_test_support.h"
#include "app/model/main_frame_texts.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace app {
namespace {

namespace t = zkx::texts::application;
namespace mf = texts::main_frame;

using fixtures::ConnectedDevice;
using fixtures::NoDocument;
using fixtures::Ready;

// The vendor is one for which Control is offered at level 2 already, as the brand test shows, so
// the brand rule does not disturb the other tests.
WindowFacts AtLevel(int level)
{
    WindowFacts window;
    window.accessLevel_ = level;
    window.vendor_ = L"example.com";
    window.displayName_ = L"Inverter";
    return window;
}

// The line DescribeMenus gives for the menu with the title, empty without it.
std::wstring MenuLine(const DocumentFacts& document, const WindowFacts& window, const zkx::ResText& title)
{
    MainMenuModel model(window);
    model.ShowDocument(document, window);
    const std::wstring prefix = title.GetText() + L":";
    for (const std::wstring& line : DescribeMenus(model)) {
        if (line.starts_with(prefix))
            return line;
    }
    return {};
}

TEST(MainMenuModel, MenusFollowDocumentLevelAndLibrary)
{
    DocumentFacts motor = Ready(DocumentClass::kDravikMotor);
    DocumentFacts download = Ready(DocumentClass::kDravikDownload);
    // Has the device class but no port, so it stands for a file: Write is shown, while Read and
    // Auto write, which need a port, are not.
    DocumentFacts parameterFile = Ready(DocumentClass::kDravikDevice);
    parameterFile.hasActualValues_ = true;
    DocumentFacts scope = Ready(DocumentClass::kDravikOscilloscope);
    // Would satisfy the Taskbar rule by itself; the expected !8076 shows that being an
    // oscilloscope file overrides it.
    scope.hasDeviceScope_ = true;
    DocumentFacts busy = NoDocument();
    busy.libraryFree_ = false;
    DocumentFacts busyConnected = ConnectedDevice();
    busyConnected.libraryFree_ = false;
    DocumentFacts connecting = ConnectedDevice();
    // In this state the document is not ready, though its port and connection remain; the expected
    // menus are those of no document.
    connecting.state_ = 7;
    DocumentFacts tcp = ConnectedDevice();
    tcp.tcpPort_ = true;
    // Bit 7 of byte 1 brings the EtherNet/IP item 8071, bit 7 of byte 5 enables the TFTP update
    // 8060.
    tcp.featureFlags_ = {0x00, 0x80, 0x00, 0x00, 0x00, 0x80};
    tcp.ethercatFileOption_ = true;
    tcp.profinetNameOption_ = true;
    tcp.hasBluetoothName_ = true;
    DocumentFacts tcpWithoutTftp = tcp;
    // Cuts the flags to bytes 0 to 4. The absent byte 5 counts as not set, so 8060 is disabled,
    // while byte 1 still brings 8071.
    tcpWithoutTftp.featureFlags_.resize(5);
    DocumentFacts solvane = ConnectedDevice();
    solvane.class_ = DocumentClass::kSolvaneDevice;

    struct Case {
        const char* name;
        DocumentFacts document;
        int level;
        const zkx::ResText& menu;
        const wchar_t* expected;
    };
    // For example, a connected device at level 2 has no 8063, since Disconnect starts at level 3,
    // and has !8060, since it is not on a TCP port. With the libraries busy its 6001 is disabled,
    // but 6007, 8059 and 8062 stay enabled through the connection.
    const Case cases[] = {
        {"no document", NoDocument(), 2, t::Device, L"&Device: 6001 !8057 - 6007 8059 !8060 6008 8062"},
        {"no document", NoDocument(), 2, t::File, L"&File: 5000 - 5001 5003 !5004 - 8052 - 5006"},
        {"no document", NoDocument(), 2, t::Extra, L"&Extra: 8066 8064"},
        {"no document", NoDocument(), 2, mf::Window, L"&Window: !8075 !8076 !8077"},
        {"no document", NoDocument(), 2, t::Help, L"&Help: 5014"},
        {"no document", NoDocument(), 2, mf::Tasks, L""},
        {"no document", NoDocument(), 3, t::Device, L"&Device: 6001 8063 !8057 - 6007 8059 !8060 6008 8062"},
        {"connected device", ConnectedDevice(), 2, t::Device,
         L"&Device: 6001 8057 - 6003 6004 6005 - 8058 - 6007 8059 !8060 6008 8062"},
        {"connected device", ConnectedDevice(), 3, t::Device,
         L"&Device: 6001 8063 8057 - 6003 6004 6005 - 8058 - 6007 8059 !8060 6008 8062"},
        {"connected device", ConnectedDevice(), 3, mf::Tasks, L"&Selection: 6012 6013 6014 - 6015 6016"},
        {"connected device", ConnectedDevice(), 2, mf::Admin, L""},
        {"connected device", ConnectedDevice(), 3, mf::Admin, L"&Administration: 8054 8055 - 8049 8050"},
        {"connected device", ConnectedDevice(), 3, mf::Window, L"&Window: 8075 8076 8077"},
        {"connected device", ConnectedDevice(), 4, t::Extra, L"&Extra: 8066 8064 8070"},
        {"still connecting", connecting, 3, t::Device, L"&Device: 6001 8063 !8057 - 6007 8059 !8060 6008 8062"},
        {"still connecting", connecting, 3, mf::Tasks, L""},
        {"motor file", motor, 2, t::Device, L"&Device: 6001 !8057 - 6006 - 6007 8059 !8060 6008 8062"},
        {"motor file", motor, 3, mf::Admin, L"&Administration: 8054"},
        {"download file", download, 3, t::Device, L"&Device: 6001 !8063 !8057 - 6006 - 6007 8059 !8060 6008 8062"},
        {"download file", download, 3, mf::Admin, L"&Administration: 8054 8055 - 8049"},
        {"parameter file", parameterFile, 2, t::Device, L"&Device: 6001 !8057 6004 - 6007 8059 !8060 6008 8062"},
        {"parameter file", parameterFile, 2, mf::Tasks, L"&Selection: 6012 6013"},
        {"parameter file", parameterFile, 3, t::Device, L"&Device: 6001 !8063 !8057 6004 - 6007 8059 !8060 6008 8062"},
        {"oscilloscope file", scope, 3, mf::Tasks, L""},
        {"oscilloscope file", scope, 3, mf::Admin, L""},
        {"oscilloscope file", scope, 3, mf::Window, L"&Window: !8075 !8076 !8077"},
        {"libraries busy", busy, 2, t::Device, L"&Device: !6001 !8057 - !6007 !8059 !8060 6008 !8062"},
        {"libraries busy, connected", busyConnected, 2, t::Device,
         L"&Device: !6001 8057 - 6003 6004 6005 - 8058 - 6007 8059 !8060 6008 8062"},
        {"TCP with TFTP", tcp, 2, t::Device,
         L"&Device: 6001 8057 - 6003 6004 6005 - 8058 - 6007 !8059 8060 6008 8062"},
        {"TCP without TFTP", tcpWithoutTftp, 2, t::Device,
         L"&Device: 6001 8057 - 6003 6004 6005 - 8058 - 6007 !8059 !8060 6008 8062"},
        {"TCP with every option", tcp, 4, t::Extra, L"&Extra: 8066 8064 8069 8068 8070 - 8071 - 8067"},
        {"TCP without EtherNet/IP", tcpWithoutTftp, 2, t::Extra, L"&Extra: 8066 8064 8069 8068 - 8071 - 8067"},
        {"Solvane device", solvane, 2, t::Device,
         L"&Device: 6001 8057 - 6003 6004 6005 - 8058 - 6007 !8059 !8060 6008 8062"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " at level " << c.level);
        EXPECT_EQ(MenuLine(c.document, AtLevel(c.level), c.menu), c.expected);
    }
}

TEST(MainMenuModel, BrandKelvashOffersControlFromLevelThree)
{
    struct Case {
        const wchar_t* vendor;
        int level;
        bool control;
    };
    // The brand is matched without regard to case but in full: the trailing space in the fourth
    // row makes it another vendor, which gets Control at level 2.
    const Case cases[] = {
        {L"kelvash", 2, false}, {L"KelVash", 2, false}, {L"KELVASH", 3, true},
        {L"kelvash ", 2, true}, {L"example.com", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level);
        WindowFacts window = AtLevel(c.level);
        window.vendor_ = c.vendor;
        const std::optional<Menu> selection = MainMenuModel::SelectionMenu(ConnectedDevice(), window);
        ASSERT_TRUE(selection);
        const bool hasControl = std::any_of(selection->items_.begin(), selection->items_.end(),
                                            [](const MenuItem& item) { return item.id_ == menu_id::kControl; });
        EXPECT_EQ(hasControl, c.control);
    }
}

TEST(MainMenuModel, ItemsLeaveAsTheyCameWhenTheDocumentGoes)
{
    const WindowFacts window = AtLevel(4);
    DocumentFacts tcp = ConnectedDevice();
    // Byte 1 is enough for the EtherNet/IP item. Level 4 adds the error history item, so items
    // with and without a separator of their own come and go.
    tcp.featureFlags_ = {0x00, 0x80};
    tcp.ethercatFileOption_ = true;
    MainMenuModel model(window);
    // The baseline needs one update: a new model has all its items enabled, and only ShowDocument
    // disables those that need a document, such as 8057.
    model.ShowDocument(NoDocument(), window);
    const std::vector<std::wstring> before = DescribeMenus(model);
    model.ShowDocument(tcp, window);
    EXPECT_NE(DescribeMenus(model), before);
    // The separators have to go along with their items, or the lines would differ from the
    // baseline by an extra -.
    model.ShowDocument(NoDocument(), window);
    EXPECT_EQ(DescribeMenus(model), before);

    // A second update of the same document changes nothing: present items stay put.
    model.ShowDocument(tcp, window);
    const std::vector<std::wstring> shown = DescribeMenus(model);
    model.Apply(MainMenuModel::UpdateMenus(tcp, window));
    EXPECT_EQ(DescribeMenus(model), shown);
}

TEST(MainMenuModel, ToolsAndManualsMakeSubmenus)
{
    WindowFacts window = AtLevel(5);
    window.toolNames_ = {L"Trace", L"Flash"};
    window.manuals_ = {L"/opt/inv/manuals/Quick Start.pdf", L"/opt/inv/manuals/b.PDF"};
    MainMenuModel model(window);
    const Menu* extra = model.FindMenu(t::Extra);
    ASSERT_TRUE(extra);
    // Language, access level, a separator and Tools, so the submenu is at index 3.
    ASSERT_EQ(extra->items_.size(), 4u);
    const MenuItem& tools = extra->items_[3];
    EXPECT_EQ(tools.id_, menu_id::kTools);
    EXPECT_EQ(tools.GetText(), L"&Tools");
    // Submenu gives its entry no help, unlike the tools inside, whose name serves as their help.
    EXPECT_EQ(tools.GetHelp(), L"");
    ASSERT_EQ(tools.submenu_.size(), 2u);
    EXPECT_EQ(tools.submenu_[1].id_, 8185);
    EXPECT_EQ(tools.submenu_[1].GetText(), L"Flash");
    EXPECT_EQ(tools.submenu_[1].GetHelp(), L"Flash");

    const Menu* help = model.FindMenu(t::Help);
    ASSERT_TRUE(help);
    ASSERT_EQ(help->items_.size(), 2u);
    const MenuItem& manuals = help->items_[0];
    EXPECT_EQ(manuals.id_, menu_id::kManuals);
    ASSERT_EQ(manuals.submenu_.size(), 2u);
    EXPECT_EQ(manuals.submenu_[0].id_, 8079);
    EXPECT_EQ(manuals.submenu_[0].GetText(), L"Quick Start.pdf");
    EXPECT_EQ(manuals.submenu_[1].GetText(), L"b.PDF");
    EXPECT_EQ(help->items_[1].GetText(), L"&About Inverter");

    // Below the developer level the tool list is not offered at all.
    window.accessLevel_ = 4;
    // The separator before Tools is absent too, which leaves language and access level. The
    // temporary model lives until the end of the statement, so the pointer from FindMenu is still
    // good here.
    EXPECT_EQ(MainMenuModel(window).FindMenu(t::Extra)->items_.size(), 2u);
}

TEST(MainMenuModel, DisconnectFollowsTheLibraryWhilePressed)
{
    WindowFacts window = AtLevel(3);
    window.disconnectPressed_ = true;
    // Has a port but no connection: Read, Write and Commissioning stay disabled in both checks,
    // while 6005 stays enabled because no step disables Auto write.
    DocumentFacts offline = Ready(DocumentClass::kDravikDevice);
    offline.hasDevicePort_ = true;
    offline.libraryFree_ = false;
    EXPECT_EQ(MenuLine(offline, window, t::Device),
              L"&Device: !6001 !8063 8057 - !6003 !6004 6005 - !8058 - !6007 !8059 !8060 6008 !8062");
    // The free library enables 6001, 8063, 6007, 8059 and 8062. The item 8063 follows it because
    // disconnectPressed_ is set; otherwise the port would have kept it enabled in the first check.
    offline.libraryFree_ = true;
    EXPECT_EQ(MenuLine(offline, window, t::Device),
              L"&Device: 6001 8063 8057 - !6003 !6004 6005 - !8058 - 6007 8059 !8060 6008 8062");
}

TEST(MainMenuModel, InsertedItemsCarryTheirTextsAndKinds)
{
    const WindowFacts window = AtLevel(3);
    MainMenuModel model(window);
    model.ShowDocument(ConnectedDevice(), window);
    const Menu* device = model.FindMenu(t::Device);
    ASSERT_TRUE(device);
    struct Case {
        int id;
        const wchar_t* text;
        const wchar_t* help;
        MenuItemKind kind;
    };
    // Write and Auto write come in through the update; the other three are there from the
    // constructor, Disconnect because the level is 3.
    const Case cases[] = {
        {menu_id::kDisconnect, L"&Disconnect", L"Disconnect from device", MenuItemKind::kCheck},
        {menu_id::kCloseDevice, L"&Close", L"Close device and file", MenuItemKind::kNormal},
        {menu_id::kWrite, L"&Write values", L"Write parameter values to device", MenuItemKind::kNormal},
        {menu_id::kAutoWrite, L"&Auto write values", L"Automatically write changed parameter values to device",
         MenuItemKind::kCheck},
        {menu_id::kTftpFirmwareUpdate, L"Firmware &Update via TFTP", L"Download firmware update to device via TFTP",
         MenuItemKind::kNormal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto item = std::find_if(device->items_.begin(), device->items_.end(),
                                       [&c](const MenuItem& i) { return i.id_ == c.id; });
        ASSERT_NE(item, device->items_.end());
        EXPECT_EQ(item->GetText(), c.text);
        EXPECT_EQ(item->GetHelp(), c.help);
        EXPECT_EQ(item->kind_, c.kind);
    }
}

TEST(MainMenuModel, PaneMenusGoBeforeExtra)
{
    MainMenuModel model(AtLevel(2));
    // A pane brings its own items; the model only places its menu.
    MenuItem item;
    item.id_ = 6023;
    item.literal_ = L"export";
    item.enabled_ = false;
    const Menu pane{&t::TasksOscilloscope, {item}};
    model.ShowMenuBefore(t::Extra, pane, t::TasksOscilloscope);
    // The second call replaces the first menu, so the bar has six menus and not seven.
    model.ShowMenuBefore(t::Extra, pane, t::TasksOscilloscope);
    const std::vector<std::wstring> lines = DescribeMenus(model);
    ASSERT_EQ(lines.size(), 6u);
    // File and Device come first, so the pane's menu takes index 2 and pushes Extra to 3.
    EXPECT_EQ(lines[2], L"&Oscilloscope: !6023");
    EXPECT_EQ(lines[3].substr(0, 7), L"&Extra:");
    // Without a menu the call just removes the old one, which leaves the five fixed menus.
    model.ShowMenuBefore(t::Extra, std::nullopt, t::TasksOscilloscope);
    EXPECT_EQ(DescribeMenus(model).size(), 5u);
}

} // namespace
} // namespace app
