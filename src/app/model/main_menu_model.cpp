/*
 * Builds the main window's menu bar and works out how it changes with the open document and the
 * window's state. Free helpers assemble the fixed menus, which the constructor takes over once.
 * For each document, ShowDocument rebuilds the Selection and Administration menus, then plays a
 * list of actions that insert, remove or enable single items. The order of that list matters: an
 * item has to be in place before an action can enable it or use it as an anchor. Menus are found
 * by the address of their title text, not by its wording.
 */
#include "app/model/main_menu_model.h"

#include "app/model/brand_file_texts.h"
#include "app/model/main_frame_texts.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"

#include <algorithm>
#include <filesystem>

namespace app {
namespace {

namespace t = zkx::texts::application;
namespace mf = texts::main_frame;
using Kind = MenuItemKind;

constexpr int kDeveloperLevel = 5;
constexpr int kDisconnectLevel = 3;
constexpr int kAdministrationLevel = 3;
constexpr int kDeleteErrorHistoryLevel = 4;
// Bit 7 of byte 1: EtherNet/IP; bit 7 of byte 5: firmware update over TFTP.
constexpr std::size_t kEthernetIpByte = 1;
constexpr std::size_t kTftpByte = 5;
constexpr std::uint8_t kBit7 = 0x80;

// Keeps the addresses of the texts, so they have to outlive the item; the wording is fetched in
// GetText and GetHelp. A null help is allowed and gives an empty help line, as Submenu relies on.
MenuItem Item(int id, const zkx::ResText& text, const zkx::ResText* help, Kind kind = Kind::kNormal)
{
    MenuItem item;
    item.id_ = id;
    item.kind_ = kind;
    item.text_ = &text;
    item.help_ = help;
    return item;
}

MenuItem Item(int id, const zkx::ResText& text, const zkx::ResText& help, Kind kind = Kind::kNormal)
{
    return Item(id, text, &help, kind);
}

// Leaves text_ null, which makes GetText and GetHelp both return the literal.
MenuItem LiteralItem(int id, std::wstring text)
{
    MenuItem item;
    item.id_ = id;
    item.literal_ = std::move(text);
    return item;
}

MenuItem Separator()
{
    MenuItem item;
    item.kind_ = Kind::kSeparator;
    return item;
}

MenuItem Submenu(int id, const zkx::ResText& text, std::vector<MenuItem> items)
{
    MenuItem item = Item(id, text, nullptr, Kind::kSubmenu);
    item.submenu_ = std::move(items);
    return item;
}

Menu FileMenu()
{
    return {&t::File,
            {Item(menu_id::kOpen, t::FileOpen, t::HelpFileOpen), Separator(),
             Item(menu_id::kClose, t::FileClose, t::HelpFileClose),
             Item(menu_id::kSave, t::FileSave, t::HelpFileSave),
             Item(menu_id::kSaveAs, t::FileSaveAs, t::HelpFileSaveAs), Separator(),
             Submenu(menu_id::kRecentFiles, t::FileFile, {}), Separator(),
             Item(menu_id::kExit, t::FileExit, t::HelpFileExit)}};
}

Menu DeviceMenu(const WindowFacts& window)
{
    Menu menu{&t::Device, {Item(menu_id::kConnect, t::DeviceConnect, t::HelpDeviceConnect)}};
    // Pushed here to stand between Connect and Close: 6001 8063 8057 from level 3 on, 6001 8057
    // below.
    if (window.accessLevel_ >= kDisconnectLevel)
        menu.items_.push_back(Item(menu_id::kDisconnect, t::DeviceDisconnect, t::HelpDeviceDisconnect, Kind::kCheck));
    menu.items_.insert(menu.items_.end(),
                       {Item(menu_id::kCloseDevice, t::FileClose, mf::HelpDeviceClose), Separator(),
                        Item(menu_id::kFileDownload, t::DeviceDownloadFile, t::HelpDeviceDownloadFile),
                        Item(menu_id::kFirmwareUpdate, mf::DeviceFirmwareUpd, mf::HelpDeviceFirmwareUpd),
                        Item(menu_id::kTftpFirmwareUpdate, mf::DeviceTftpFirmwareUpdate,
                             mf::HelpDeviceTftpFirmwareUpdate),
                        Item(menu_id::kFactorySettings, mf::DeviceFactorySettings, mf::HelpDeviceFactorySettings),
                        Item(menu_id::kReset, mf::DeviceReset, mf::HelpDeviceReset)});
    return menu;
}

Menu ExtraMenu(const WindowFacts& window)
{
    Menu menu{&t::Extra,
              {Item(menu_id::kLanguage, t::ExtraLanguage, t::HelpExtraLanguage),
               Item(menu_id::kAccessLevel, mf::ExtraAccessLevel, mf::HelpExtraAccessLevel)}};
    if (window.accessLevel_ >= kDeveloperLevel && !window.toolNames_.empty()) {
        std::vector<MenuItem> tools;
        // The id is 8184 plus the position, so the second tool gets 8185. The first shares its id
        // with the submenu entry, which causes no mix-up because FindIn does not go into submenus.
        for (std::size_t i = 0; i < window.toolNames_.size(); ++i)
            tools.push_back(LiteralItem(menu_id::kFirstTool + static_cast<int>(i), window.toolNames_[i]));
        menu.items_.push_back(Separator());
        menu.items_.push_back(Submenu(menu_id::kTools, mf::ExtraTools, std::move(tools)));
    }
    return menu;
}

Menu WindowMenu()
{
    return {&mf::Window,
            {Item(menu_id::kMyControls, mf::WindowMyControls, mf::HelpWindowMyControls, Kind::kCheck),
             Item(menu_id::kTaskbar, mf::WindowTaskbar, mf::HelpWindowTaskbar, Kind::kCheck),
             Item(menu_id::kCloseAll, mf::WindowCloseAll, mf::HelpWindowCloseAll)}};
}

Menu HelpMenu(const WindowFacts& window)
{
    Menu menu{&t::Help, {}};
    if (!window.manuals_.empty()) {
        std::vector<MenuItem> manuals;
        // The id is 8079 plus the position in manuals_. The entry shows the file name with its
        // extension: /opt/inv/manuals/b.PDF becomes b.PDF.
        for (std::size_t i = 0; i < window.manuals_.size(); ++i)
            manuals.push_back(LiteralItem(menu_id::kFirstManual + static_cast<int>(i),
                                          std::filesystem::path(window.manuals_[i]).filename().wstring()));
        menu.items_.push_back(Submenu(menu_id::kManuals, t::HelpManuals, std::move(manuals)));
    }
    MenuItem about = Item(menu_id::kAbout, t::HelpAbout, t::HelpHelpAbout);
    about.textArgument_ = window.displayName_;
    menu.items_.push_back(std::move(about));
    return menu;
}

MenuAction Enable(int id, bool enable)
{
    MenuAction action;
    action.kind_ = MenuAction::Kind::kEnable;
    action.id_ = id;
    action.on_ = enable;
    return action;
}

MenuAction Show(bool show, int afterId, bool separatorBefore, MenuItem item)
{
    MenuAction action;
    action.kind_ = MenuAction::Kind::kShowItem;
    action.id_ = item.id_;
    action.on_ = show;
    action.afterId_ = afterId;
    action.separatorBefore_ = separatorBefore;
    // Moved last, because id_ above is read from the same item.
    action.item_ = std::move(item);
    return action;
}

MenuAction RemoveSeparators(const zkx::ResText& title)
{
    MenuAction action;
    action.kind_ = MenuAction::Kind::kRemoveSurplusSeparators;
    action.menuTitle_ = &title;
    return action;
}

// The facts that count only for a ready document.
struct ReadyFacts {
    explicit ReadyFacts(const DocumentFacts& d)
        : ready(d.IsReady()),
          actualValues(ready && d.hasActualValues_),
          parameters(ready && d.hasParameters_),
          port(ready && d.hasDevicePort_),
          errorHistory(ready && d.hasErrorHistory_),
          deviceScope(ready && d.hasDeviceScope_),
          oscilloscopeFile(ready && d.IsOscilloscopeFile()),
          dravikDevice(ready && d.class_ == DocumentClass::kDravikDevice),
          solvaneDevice(ready && d.class_ == DocumentClass::kSolvaneDevice),
          downloadableFile(ready && d.IsDownloadableFile())
    {
    }

    // Has to stay the first member: members are initialised in declaration order, and the other
    // initialisers read ready.
    bool ready;
    bool actualValues;
    bool parameters;
    bool port;
    bool errorHistory;
    bool deviceScope;
    bool oscilloscopeFile;
    bool dravikDevice;
    bool solvaneDevice;
    bool downloadableFile;
};

// Does not ask for IsReady, so a document can count as connected while every ReadyFacts field is
// still false.
bool IsConnected(const DocumentFacts& document)
{
    return document.hasDocument_ && document.connected_;
}

std::vector<MenuItem>::iterator FindIn(std::vector<MenuItem>& items, int id)
{
    return std::find_if(items.begin(), items.end(), [id](const MenuItem& item) { return !item.IsSeparator() && item.id_ == id; });
}

} // namespace

std::wstring MenuItem::GetText() const
{
    if (!text_)
        return literal_;
    return textArgument_.empty() ? text_->GetText() : text_->Format1(textArgument_);
}

std::wstring MenuItem::GetHelp() const
{
    if (!text_)
        return literal_;
    return help_ ? help_->GetText() : std::wstring();
}

// The Disconnect item and the tool and manual submenus are settled here from the window's facts.
// No later action adds or drops them, so a change in those facts needs a new model.
MainMenuModel::MainMenuModel(const WindowFacts& window)
    : menus_{FileMenu(), DeviceMenu(window), ExtraMenu(window), WindowMenu(), HelpMenu(window)}
{
}

// Returns the steps and changes nothing itself. Each Show inserts directly behind its anchor, so
// of several items with one anchor the last inserted ends up nearest to it. On Device, Write goes
// in behind Close, then Read behind Close with a separator, then Auto write behind Write and
// Commissioning behind that, which gives 8057 - 6003 6004 6005 - 8058.
std::vector<MenuAction> MainMenuModel::UpdateMenus(const DocumentFacts& document, const WindowFacts& window)
{
    const ReadyFacts r(document);
    const bool connected = IsConnected(document);
    const bool ethercat = r.port && document.ethercatFileOption_;
    const bool profinet = r.port && document.profinetNameOption_;
    const bool bluetooth = r.port && document.hasBluetoothName_;
    const bool ethernetIp = r.port && document.HasFeatureFlag(kEthernetIpByte, kBit7);

    // An Enable has to follow the Show of its item, since it has no effect on an absent item and a
    // newly inserted one starts enabled. RemoveSeparators comes after the shows of its menu,
    // because removing an item leaves its separator behind: taking 6006 out of 8057 - 6006 - 6007
    // leaves two in a row. On Extra, all options at level 4 give 8064 8069 8068 8070 - 8071 -
    // 8067.
    std::vector<MenuAction> actions{
        Enable(menu_id::kRefreshTimer, r.ready && (window.sideBarShown_ || window.paneUsesRefreshTimer_)),
        Enable(menu_id::kSaveAs, r.parameters),
        Enable(menu_id::kImportParameter, document.hasDocument_),
        Enable(menu_id::kCloseDevice, r.port),
        Show(r.port || r.dravikDevice || r.solvaneDevice, menu_id::kCloseDevice, false,
             Item(menu_id::kWrite, t::DeviceWriteValues, t::HelpDeviceWrite)),
        Show(r.port, menu_id::kCloseDevice, true, Item(menu_id::kRead, t::DeviceRead, t::HelpDeviceRead)),
        Enable(menu_id::kRead, connected),
        Show(r.port, menu_id::kWrite, false,
             Item(menu_id::kAutoWrite, t::DeviceAutowrite, t::HelpDeviceAutowrite, Kind::kCheck)),
        Show(r.downloadableFile, menu_id::kCloseDevice, true,
             Item(menu_id::kDownload, t::DeviceDownload, t::HelpDeviceDownload)),
        Show(r.port, menu_id::kAutoWrite, true, Item(menu_id::kCommissioning, t::DeviceComm, t::HelpDeviceComm)),
        Enable(menu_id::kCommissioning, connected),
        RemoveSeparators(t::Device),
        Show(ethercat, menu_id::kAccessLevel, true,
             Item(menu_id::kSaveEthercatFile, mf::ExtraSaveEthercatFile, mf::HelpExtraSaveEthercatFile)),
        Show(ethernetIp, menu_id::kAccessLevel, true,
             Item(menu_id::kResetEthernetIp, mf::ExtraResetEthernetipParameter, mf::HelpExtraResetEthernetipParameter)),
        Show(window.accessLevel_ >= kDeleteErrorHistoryLevel && r.port, menu_id::kAccessLevel, false,
             Item(menu_id::kDeleteErrorHistory, mf::ExtraDeleteErrorHistory, mf::HelpExtraDeleteErrorHistory)),
        Enable(menu_id::kDeleteErrorHistory, connected),
        Show(profinet, menu_id::kAccessLevel, false,
             Item(menu_id::kProfinetName, mf::ExtraProfinetName, mf::HelpExtraProfinetName)),
        Show(bluetooth, menu_id::kAccessLevel, false,
             Item(menu_id::kBluetoothName, mf::ExtraBluetoothName, mf::HelpExtraBluetoothName)),
        RemoveSeparators(t::Extra),
        Enable(menu_id::kMyControls, r.actualValues),
        Enable(menu_id::kTaskbar,
               !r.oscilloscopeFile && (r.parameters || r.actualValues || r.errorHistory || r.deviceScope)),
        Enable(menu_id::kCloseAll, document.hasDocument_ && !document.IsOscilloscopeFile()),
    };
    // Appended after the shows because these steps set the state of Write and Download, which the
    // list above inserts but does not enable or disable.
    const std::vector<MenuAction> device = UpdateDeviceCommands(document, window);
    actions.insert(actions.end(), device.begin(), device.end());
    return actions;
}

std::vector<MenuAction> MainMenuModel::UpdateDeviceCommands(const DocumentFacts& document, const WindowFacts& window)
{
    const bool libraryFree = document.libraryFree_;
    const bool connected = IsConnected(document);
    // Without a document this is simply libraryFree, as IsConnected needs a document. With one, it
    // must also be a Dravik document and not on a TCP port; on a TCP port the TFTP command below
    // can be enabled instead, given a connection and its feature flag.
    bool firmwareUpdate = libraryFree || connected;
    if (document.hasDocument_)
        firmwareUpdate = firmwareUpdate && document.IsDravikDocument() && !document.tcpPort_;
    const bool tftp = connected && document.tcpPort_ && document.HasFeatureFlag(kTftpByte, kBit7);

    std::vector<MenuAction> actions{Enable(menu_id::kConnect, libraryFree)};
    // With a device port Write depends on the connection; without one, as for a parameter file,
    // Write and Download need a free library. If an item is not shown, its step has no effect.
    if (document.hasDocument_ && document.hasDevicePort_) {
        actions.push_back(Enable(menu_id::kWrite, connected));
    } else {
        actions.push_back(Enable(menu_id::kWrite, libraryFree));
        actions.push_back(Enable(menu_id::kDownload, libraryFree));
    }
    actions.push_back(Enable(menu_id::kFirmwareUpdate, firmwareUpdate));
    actions.push_back(Enable(menu_id::kTftpFirmwareUpdate, tftp));
    actions.push_back(Enable(menu_id::kFileDownload, libraryFree || connected));
    actions.push_back(Enable(menu_id::kReset, libraryFree || connected));
    // While Disconnect is pressed, both of its commands follow the library. Otherwise the menu
    // item alone gets a step, and below level 3 neither does, matching DeviceMenu, which then
    // leaves the item out.
    if (window.disconnectPressed_ && window.accessLevel_ >= kDisconnectLevel) {
        actions.push_back(Enable(menu_id::kDisconnectTool, libraryFree));
        actions.push_back(Enable(menu_id::kDisconnect, libraryFree));
    } else if (window.accessLevel_ >= kDisconnectLevel) {
        // A file's document has no drive link to let go of.
        actions.push_back(Enable(menu_id::kDisconnect, !document.hasDocument_ || document.hasDevicePort_));
    }
    return actions;
}

std::optional<Menu> MainMenuModel::SelectionMenu(const DocumentFacts& document, const WindowFacts& window)
{
    // AdministrationMenu asks for the same two conditions and a level on top, so it never yields a
    // menu without this one, its anchor in ShowDocument.
    if (!document.IsReady() || document.IsOscilloscopeFile())
        return std::nullopt;
    const DocumentFacts& d = document;
    Menu menu{&mf::Tasks, {}};
    auto add = [&menu](bool condition, MenuItem item) {
        if (condition)
            menu.items_.push_back(std::move(item));
    };
    add(d.hasActualValues_, Item(menu_id::kActualValues, t::TasksActualValues, t::HelpTasksActualValues));
    add(d.hasParameters_, Item(menu_id::kParameter, t::TasksParameter, t::HelpTasksParameter));
    add(d.hasDeviceInfo_, Item(menu_id::kDeviceInfo, mf::TasksDeviceInfo, mf::HelpTasksDeviceInfo));
    add(d.hasErrorHistory_, Item(menu_id::kErrorState, t::TasksErrorState, t::HelpTasksErrorState));
    // Added unconditionally and tidied at the end: a parameter file with nothing for the second
    // group would read 6012 6013 - and loses the trailing separator.
    add(true, Separator());
    add(d.hasDevicePort_ && d.hasControlValues_ && BrandOffersControl(window.vendor_, window.accessLevel_),
        Item(menu_id::kControl, t::TasksControl, t::HelpTasksControl));
    add(d.hasDeviceScope_ && d.hasParameters_,
        Item(menu_id::kOscilloscope, t::TasksOscilloscope, t::HelpTasksOscilloscope));
    add(d.hasInternalScope_ && d.hasParameters_,
        Item(menu_id::kInternalOscilloscope, t::TasksInternalOscilloscope, t::HelpTasksInternalOscilloscope));
    RemoveSurplusSeparators(menu.items_);
    return menu;
}

std::optional<Menu> MainMenuModel::AdministrationMenu(const DocumentFacts& document, const WindowFacts& window)
{
    if (!document.IsReady() || window.accessLevel_ < kAdministrationLevel || document.IsOscilloscopeFile())
        return std::nullopt;
    const bool dravikDevice = document.class_ == DocumentClass::kDravikDevice;
    // A device gets 8054 8055 - 8049 8050, and a download file the same without 8050. Other
    // classes keep 8054 alone, as the separator behind it is then the last item and is dropped.
    const bool deviceOrDownload = dravikDevice || document.class_ == DocumentClass::kDravikDownload;
    Menu menu{&mf::Admin, {Item(menu_id::kParaAdmin, mf::AdminParaAdmin, mf::HelpAdminParaAdmin)}};
    if (deviceOrDownload)
        menu.items_.push_back(Item(menu_id::kMmiAdmin, mf::AdminMmiAdmin, mf::HelpAdminMmiAdmin));
    menu.items_.push_back(Separator());
    if (deviceOrDownload)
        menu.items_.push_back(Item(menu_id::kSaveMotorData, mf::AdminSaveMotorData, mf::HelpAdminSaveMotorData));
    if (dravikDevice)
        menu.items_.push_back(Item(menu_id::kSaveParaUpdate, mf::AdminSaveParaUpdate, mf::HelpAdminSaveParaUpdate));
    RemoveSurplusSeparators(menu.items_);
    return menu;
}

MenuItem* MainMenuModel::FindItem(int id)
{
    for (Menu& menu : menus_) {
        if (auto found = FindIn(menu.items_, id); found != menu.items_.end())
            return &*found;
    }
    return nullptr;
}

void MainMenuModel::ShowItem(const MenuAction& action)
{
    // Looks through all menus before inserting, so playing the same show again neither moves the
    // item nor adds a second one or another separator. Its enabled state is left alone too.
    for (Menu& menu : menus_) {
        if (auto found = FindIn(menu.items_, action.id_); found != menu.items_.end()) {
            if (!action.on_)
                menu.items_.erase(found);
            return;
        }
    }
    if (!action.on_)
        return;
    // If no menu has the anchor, nothing is inserted. That is why Auto write, anchored on Write,
    // has to be shown after it.
    for (Menu& menu : menus_) {
        auto anchor = FindIn(menu.items_, action.afterId_);
        if (anchor == menu.items_.end())
            continue;
        auto position = std::next(anchor);
        // The insert invalidates the old position, so the next one is taken from its return value,
        // the new separator; the item then lands behind it.
        if (action.separatorBefore_)
            position = std::next(menu.items_.insert(position, Separator()));
        menu.items_.insert(position, action.item_);
        return;
    }
}

void MainMenuModel::Apply(const std::vector<MenuAction>& actions)
{
    for (const MenuAction& action : actions) {
        switch (action.kind_) {
        case MenuAction::Kind::kEnable:
            // An id that no menu shows is skipped; kRefreshTimer and kDisconnectTool, for example,
            // are in none of the menus built here.
            if (MenuItem* item = FindItem(action.id_))
                item->enabled_ = action.on_;
            break;
        case MenuAction::Kind::kShowItem: ShowItem(action); break;
        case MenuAction::Kind::kRemoveSurplusSeparators:
            for (Menu& menu : menus_) {
                if (menu.title_ == action.menuTitle_)
                    RemoveSurplusSeparators(menu.items_);
            }
            break;
        }
    }
}

namespace {

std::vector<Menu>::iterator FindMenuIn(std::vector<Menu>& menus, const zkx::ResText& title)
{
    return std::find_if(menus.begin(), menus.end(), [&title](const Menu& menu) { return menu.title_ == &title; });
}

} // namespace

// Removes the old menu first, so passing no menu means plain removal. The title has to be the
// object the menu carries in title_, or the next call would not find it to replace. If the anchor
// is missing, the old menu is gone and the new one is not inserted.
void MainMenuModel::ShowMenuAfter(const zkx::ResText& anchorTitle, std::optional<Menu> menu, const zkx::ResText& title)
{
    if (auto old = FindMenuIn(menus_, title); old != menus_.end())
        menus_.erase(old);
    if (!menu)
        return;
    if (auto anchor = FindMenuIn(menus_, anchorTitle); anchor != menus_.end())
        menus_.insert(std::next(anchor), std::move(*menu));
}

// Works as ShowMenuAfter does, but inserts at the anchor's own position, which moves the anchor
// one place back.
void MainMenuModel::ShowMenuBefore(const zkx::ResText& anchorTitle, std::optional<Menu> menu, const zkx::ResText& title)
{
    if (auto old = FindMenuIn(menus_, title); old != menus_.end())
        menus_.erase(old);
    if (!menu)
        return;
    if (auto anchor = FindMenuIn(menus_, anchorTitle); anchor != menus_.end())
        menus_.insert(anchor, std::move(*menu));
}

void MainMenuModel::ShowDocument(const DocumentFacts& document, const WindowFacts& window)
{
    // Selection goes first because Administration is anchored to it. Both are built afresh each
    // time, whereas the fixed menus are only adjusted by the actions.
    ShowMenuAfter(t::Device, SelectionMenu(document, window), mf::Tasks);
    ShowMenuAfter(mf::Tasks, AdministrationMenu(document, window), mf::Admin);
    Apply(UpdateMenus(document, window));
}

const Menu* MainMenuModel::FindMenu(const zkx::ResText& title) const
{
    auto found = std::find_if(menus_.begin(), menus_.end(), [&title](const Menu& menu) { return menu.title_ == &title; });
    return found == menus_.end() ? nullptr : &*found;
}

void RemoveSurplusSeparators(std::vector<MenuItem>& items)
{
    std::vector<MenuItem> kept;
    for (MenuItem& item : items) {
        // A separator is kept only behind a kept item that is not one, which drops leading ones
        // and shortens runs. At most one can then be left at the end, so a single pop_back is
        // enough: - 1 - - 2 - becomes 1 - 2.
        if (item.IsSeparator() && (kept.empty() || kept.back().IsSeparator()))
            continue;
        kept.push_back(std::move(item));
    }
    if (!kept.empty() && kept.back().IsSeparator())
        kept.pop_back();
    items = std::move(kept);
}

// Lists a submenu by its own id, without its entries. Every menu needs its title_ set here.
std::vector<std::wstring> DescribeMenus(const MainMenuModel& model)
{
    std::vector<std::wstring> lines;
    for (const Menu& menu : model.GetMenus()) {
        std::wstring line = menu.title_->GetText() + L":";
        for (const MenuItem& item : menu.items_) {
            line += L' ';
            if (item.IsSeparator())
                line += L'-';
            else
                line += (item.enabled_ ? L"" : L"!") + std::to_wstring(item.id_);
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace app
