/*
 * Keeps the main window's menu bar in line with what the menu model decides. Facts about the
 * document and the window go to the model, which answers either with whole menus to build or with
 * actions to apply to the items already there. AppendFixedMenus comes first: it fills the tool and
 * manual lists that later facts are taken from, and puts in the menus beside which the others are
 * placed. A menu that comes and goes has a member that is null while it is not in the bar, and a
 * pane menu also has a handler that lives as long as it.
 */
#include "app/main_frame_menus.h"

#include "app/main_frame.h"
#include "app/model/main_frame_texts.h"
#include "app/model_menus.h"
#include "app/panes/document_facts_of.h"
#include "documents/program_folders.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/widgets/menu_helpers.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

namespace t = zkx::texts::application;
namespace mf = app::texts::main_frame;
namespace id = app::menu_id;

constexpr int kDeveloperLevel = 5;

wxString TitleOf(const zkx::ResText& title)
{
    return wxString(title.GetText());
}

} // namespace

void MainFrameMenus::AppendFixedMenus(wxMenuBar* menuBar)
{
    // Emptied first, so a bar built below the developer level carries no tools from an earlier
    // one.
    toolList_.clear();
    if (zk::CurrentAppServices().GetAccessLevel() >= kDeveloperLevel)
        toolList_ = CreateToolsMenu();
    manuals_.Clear();
    ListManuals(manuals_);

    // Built after both lists are filled, because the facts copy the tool names and manuals from
    // them; built earlier, the menus would lack those items.
    const app::MainMenuModel model(GetWindowFacts());
    for (const app::Menu& menu : model.GetMenus()) {
        // The File menu with its recent files is the frame's own.
        if (menu.title_ != &t::File)
            menuBar->Append(MakeMenu(menu), TitleOf(*menu.title_));
    }
    // An entry's id is the first id plus its position, so the third tool answers to kFirstTool +
    // 2. The lists must therefore keep their order while the menus are up.
    for (size_t i = 0; i < toolList_.size(); ++i)
        frame_.Bind(wxEVT_MENU, &MainFrameMenus::OnRunTool, this, id::kFirstTool + static_cast<int>(i));
    for (size_t i = 0; i < manuals_.size(); ++i)
        frame_.Bind(wxEVT_MENU, &MainFrameMenus::OnManual, this, id::kFirstManual + static_cast<int>(i));
}

app::WindowFacts MainFrameMenus::GetWindowFacts() const
{
    const zk::AppServices& services = zk::CurrentAppServices();
    app::WindowFacts facts;
    facts.accessLevel_ = services.GetAccessLevel();
    facts.vendor_ = zkx::texts::brand::Vendor.GetText();
    facts.displayName_ = services.GetDisplayName();
    for (const app::ToolLine& tool : toolList_)
        facts.toolNames_.push_back(tool.name_);
    for (const wxString& manual : manuals_)
        facts.manuals_.push_back(manual.ToStdWstring());
    facts.sideBarShown_ = frame_.GetSideBarController().GetPanel() != nullptr;
    const MainPanel* pane = frame_.GetCurrentPane();
    facts.paneUsesRefreshTimer_ = pane != nullptr && pane->UsesRefreshTimer();
    const wxToolBar* toolBar = frame_.GetToolBar();
    const wxMenuBar* menuBar = frame_.GetMenuBar();
    // The window may have no tool bar, or one without this tool, so the state is asked last, once
    // the earlier conditions have found the tool and its menu item.
    facts.disconnectPressed_ = toolBar && toolBar->FindById(id::kDisconnectTool) && menuBar &&
                               menuBar->FindItem(id::kDisconnect) && toolBar->GetToolState(id::kDisconnectTool);
    return facts;
}

void MainFrameMenus::ApplyMenuActions(const std::vector<app::MenuAction>& actions)
{
    wxMenuBar* menuBar = frame_.GetMenuBar();
    if (!menuBar)
        return;
    // Runs every second: texts are looked up and separators checked only
    // where an item really comes or goes.
    bool itemsChanged = false;
    for (const app::MenuAction& action : actions) {
        switch (action.kind_) {
        case app::MenuAction::Kind::kEnable: zkx::EnableCommand(&frame_, action.id_, action.on_); break;
        case app::MenuAction::Kind::kShowItem:
            // Leaves an item alone that is already as wanted: present and to be shown, or absent
            // and to be hidden.
            if ((menuBar->FindItem(action.id_) != nullptr) == action.on_)
                break;
            zkx::ShowMenuItemAfter(action.on_, menuBar, action.afterId_, action.id_, wxString(action.item_.GetText()),
                                   wxString(action.item_.GetHelp()), action.separatorBefore_,
                                   ToItemKind(action.item_.kind_));
            itemsChanged = true;
            break;
        // Looks at changes made so far in this list, so the model has to place this action after
        // the items of its menu.
        case app::MenuAction::Kind::kRemoveSurplusSeparators:
            if (itemsChanged)
                zkx::RemoveSurplusSeparators(menuBar, TitleOf(*action.menuTitle_));
            break;
        }
    }
}

void MainFrameMenus::UpdateMenus()
{
    ApplyMenuActions(app::MainMenuModel::UpdateMenus(MakeDocumentFacts(frame_.GetInverterDocument()), GetWindowFacts()));
}

void MainFrameMenus::UpdateDeviceCommands()
{
    ApplyMenuActions(
        app::MainMenuModel::UpdateDeviceCommands(MakeDocumentFacts(frame_.GetInverterDocument()), GetWindowFacts()));
}

// Takes over the menu in either case: in the bar it belongs to the bar, and if it could not be
// inserted it is deleted here and the member stays as it was.
void MainFrameMenus::InsertBarMenu(wxMenu*& member, wxMenu* menu, const zkx::ResText& anchorTitle,
                           const zkx::ResText& title, bool after)
{
    const wxString anchor = TitleOf(anchorTitle);
    wxMenu* inserted = after ? zkx::ShowMenuAfter(true, &frame_, anchor, menu, TitleOf(title))
                             : zkx::ShowMenuBefore(true, &frame_, anchor, menu, TitleOf(title));
    if (inserted)
        member = inserted;
    else
        delete menu;
}

// With a null member the bar is not touched, so hiding twice does no harm. A menu taken out of the
// bar no longer has an owner there and is deleted here.
void MainFrameMenus::RemoveBarMenu(wxMenu*& member, const zkx::ResText& title)
{
    if (member) {
        if (wxMenu* removed = zkx::ShowMenuAfter(false, &frame_, wxString(), nullptr, TitleOf(title)))
            delete removed;
    }
    member = nullptr;
}

// Hides the old menu first, so showing again replaces it with one made from the present facts
// instead of adding a second. The model may also answer with no menu.
void MainFrameMenus::ShowSelectionMenu()
{
    HideSelectionMenu();
    if (auto menu = app::MainMenuModel::SelectionMenu(MakeDocumentFacts(frame_.GetInverterDocument()), GetWindowFacts()))
        InsertBarMenu(selectionMenu_, MakeMenu(*menu), t::Device, mf::Tasks, true);
}

void MainFrameMenus::HideSelectionMenu()
{
    RemoveBarMenu(selectionMenu_, mf::Tasks);
}

// Placed after the selection menu, so that one has to be shown first; without it there is no
// anchor and the new menu is thrown away.
void MainFrameMenus::ShowAdministrationMenu()
{
    HideAdministrationMenu();
    const auto menu =
        app::MainMenuModel::AdministrationMenu(MakeDocumentFacts(frame_.GetInverterDocument()), GetWindowFacts());
    if (menu)
        InsertBarMenu(administrationMenu_, MakeMenu(*menu), mf::Tasks, mf::Admin, true);
}

void MainFrameMenus::HideAdministrationMenu()
{
    RemoveBarMenu(administrationMenu_, mf::Admin);
}

// Expects the member to be null, which the callers ensure by hiding first. A handler whose menu
// did not reach the bar is dropped at the end, so handler and menu are either both there or both
// missing.
void MainFrameMenus::InsertPaneMenu(WindowKey key, wxMenu*& member, std::unique_ptr<PaneMenuHandler>& handler,
                               const zkx::ResText& title)
{
    WindowRequest request;
    request.document = frame_.GetInverterDocument();
    request.parent = &frame_;
    handler = CurrentWindowMakers().MakeMenu(key, request);
    if (handler)
        InsertBarMenu(member, handler->CreateMenu(nullptr), t::Extra, title, false);
    if (member == nullptr)
        handler.reset();
}

void MainFrameMenus::ShowOscilloscopeMenu()
{
    HideOscilloscopeMenu();
    InsertPaneMenu(WindowKey::OscilloscopeMenu, oscilloscopeMenu_, oscilloscopeMenuHandler_, t::TasksOscilloscope);
}

// The menu goes before the handler that made it, so no menu is left in the bar without its
// handler.
void MainFrameMenus::HideOscilloscopeMenu()
{
    RemoveBarMenu(oscilloscopeMenu_, t::TasksOscilloscope);
    oscilloscopeMenuHandler_.reset();
}

void MainFrameMenus::ShowInternalOscilloscopeMenu()
{
    HideInternalOscilloscopeMenu();
    InsertPaneMenu(WindowKey::InternalOscilloscopeMenu, internalOscilloscopeMenu_, internalOscilloscopeMenuHandler_,
                   t::TasksInternalOscilloscope);
}

void MainFrameMenus::HideInternalOscilloscopeMenu()
{
    RemoveBarMenu(internalOscilloscopeMenu_, t::TasksInternalOscilloscope);
    internalOscilloscopeMenuHandler_.reset();
}

void MainFrameMenus::ShowParameterMenu()
{
    HideParameterMenu();
    InsertPaneMenu(WindowKey::ParameterMenu, parameterMenu_, parameterMenuHandler_, t::TasksParameter);
}

void MainFrameMenus::HideParameterMenu()
{
    RemoveBarMenu(parameterMenu_, t::TasksParameter);
    parameterMenuHandler_.reset();
}
