#pragma once

#include "app/model/document_facts.h"
#include "zk/restext/res_text.h"

#include <optional>
#include <string>
#include <vector>

namespace app {

// Command ids of the main window's menus and tool bar; the file commands
// are the toolkit's standard ids, which share the result codes' range.
namespace menu_id {
inline constexpr int kOpen = 5000;         // number-check: no drive number
inline constexpr int kClose = 5001;        // number-check: no drive number
inline constexpr int kSave = 5003;         // number-check: no drive number
inline constexpr int kSaveAs = 5004;       // number-check: no drive number
inline constexpr int kExit = 5006;         // number-check: no drive number
inline constexpr int kHelp = 5009;         // number-check: no drive number
inline constexpr int kAbout = 5014;        // number-check: no drive number
inline constexpr int kHelpContents = 5015; // number-check: no drive number
inline constexpr int kHelpIndex = 5016;    // number-check: no drive number
inline constexpr int kConnect = 6001;
inline constexpr int kDisconnectTool = 6002;
inline constexpr int kRead = 6003;
inline constexpr int kWrite = 6004;
inline constexpr int kAutoWrite = 6005;
inline constexpr int kDownload = 6006;
inline constexpr int kFileDownload = 6007;
inline constexpr int kFactorySettings = 6008;
inline constexpr int kActualValues = 6012;
inline constexpr int kParameter = 6013;
inline constexpr int kErrorState = 6014;
inline constexpr int kControl = 6015;
inline constexpr int kOscilloscope = 6016;
inline constexpr int kInternalOscilloscope = 6017;
inline constexpr int kDeveloper = 6018;
inline constexpr int kDeviceUtilization = 6019;
inline constexpr int kMultiPump = 6020;
inline constexpr int kSaveMotorData = 8049;
inline constexpr int kSaveParaUpdate = 8050;
inline constexpr int kImportParameter = 8051;
inline constexpr int kRecentFiles = 8052;
inline constexpr int kDeviceInfo = 8053;
inline constexpr int kParaAdmin = 8054;
inline constexpr int kMmiAdmin = 8055;
inline constexpr int kCheckDeviceTexts = 8056;
inline constexpr int kCloseDevice = 8057;
inline constexpr int kCommissioning = 8058;
inline constexpr int kFirmwareUpdate = 8059;
inline constexpr int kTftpFirmwareUpdate = 8060;
inline constexpr int kLanguageDownload = 8061;
inline constexpr int kReset = 8062;
inline constexpr int kDisconnect = 8063;
inline constexpr int kAccessLevel = 8064;
inline constexpr int kLanguage = 8066;
inline constexpr int kSaveEthercatFile = 8067;
inline constexpr int kProfinetName = 8068;
inline constexpr int kBluetoothName = 8069;
inline constexpr int kDeleteErrorHistory = 8070;
inline constexpr int kResetEthernetIp = 8071;
inline constexpr int kMyControls = 8075;
inline constexpr int kTaskbar = 8076;
inline constexpr int kCloseAll = 8077;
inline constexpr int kManuals = 8078;
inline constexpr int kFirstManual = 8079;
inline constexpr int kRefreshTimer = 8180;
inline constexpr int kAutoWriteCheckBox = 8181;
// The Tools submenu item and the first tool share this id.
inline constexpr int kTools = 8184;
inline constexpr int kFirstTool = 8184;
} // namespace menu_id

enum class MenuItemKind { kNormal, kCheck, kSubmenu, kSeparator };

struct MenuItem {
    int id_ = 0;  // 0 for a separator
    MenuItemKind kind_ = MenuItemKind::kNormal;
    // None for tools and manuals, whose text and help are literal_.
    const zkx::ResText* text_ = nullptr;
    const zkx::ResText* help_ = nullptr;
    std::wstring literal_;
    std::wstring textArgument_;  // "$1" of the text (the About item)
    bool enabled_ = true;
    std::vector<MenuItem> submenu_;

    std::wstring GetText() const;
    std::wstring GetHelp() const;
    bool IsSeparator() const { return kind_ == MenuItemKind::kSeparator; }
};

struct Menu {
    const zkx::ResText* title_ = nullptr;
    std::vector<MenuItem> items_;
};

// One step of UpdateMenus or UpdateDeviceCommands, applied in order: enable
// a command wherever the window shows it; show or remove an item right
// after an anchor (an item present stays where it is); drop the surplus
// separators of a menu.
struct MenuAction {
    enum class Kind { kEnable, kShowItem, kRemoveSurplusSeparators };

    Kind kind_ = Kind::kEnable;
    int id_ = 0;
    bool on_ = false;  // enable, or show
    int afterId_ = 0;
    bool separatorBefore_ = false;
    MenuItem item_;                          // the item a show inserts
    const zkx::ResText* menuTitle_ = nullptr;  // surplus separators
};

// The main window's menu bar as rules over the facts; the window builds
// and changes its menus from these and decides nothing itself. The model
// also plays the actions on its own copy, which is what the window must
// end up showing.
class MainMenuModel {
public:
    // The fixed menus File, Device, Extra, Window and Help as the menu bar
    // is built at the window's access level.
    explicit MainMenuModel(const WindowFacts& window);

    const std::vector<Menu>& GetMenus() const { return menus_; }

    // Updates the menus show and enable, the device commands last.
    static std::vector<MenuAction> UpdateMenus(const DocumentFacts& document, const WindowFacts& window);
    static std::vector<MenuAction> UpdateDeviceCommands(const DocumentFacts& document, const WindowFacts& window);

    // None while the document is not ready or is an oscilloscope file; the
    // Administration menu needs level 3 too.
    static std::optional<Menu> SelectionMenu(const DocumentFacts& document, const WindowFacts& window);
    static std::optional<Menu> AdministrationMenu(const DocumentFacts& document, const WindowFacts& window);

    // Plays the actions on the model's menus, as the window's helpers do.
    void Apply(const std::vector<MenuAction>& actions);
    // Selection after Device, Administration after Selection only, a pane
    // menu before Extra; each replaces an earlier one of its title.
    void ShowMenuAfter(const zkx::ResText& anchorTitle, std::optional<Menu> menu, const zkx::ResText& title);
    void ShowMenuBefore(const zkx::ResText& anchorTitle, std::optional<Menu> menu, const zkx::ResText& title);
    // The whole document step: Selection, Administration, then UpdateMenus.
    void ShowDocument(const DocumentFacts& document, const WindowFacts& window);

    const Menu* FindMenu(const zkx::ResText& title) const;

private:
    MenuItem* FindItem(int id);
    void ShowItem(const MenuAction& action);
    std::vector<Menu> menus_;
};

// A removed separator never leaves two in a row, nor one at either end.
void RemoveSurplusSeparators(std::vector<MenuItem>& items);

// One line per menu: its title, ":", then the ids in order,
// "-" for a separator and "!" before a disabled id.
std::vector<std::wstring> DescribeMenus(const MainMenuModel& model);

} // namespace app
