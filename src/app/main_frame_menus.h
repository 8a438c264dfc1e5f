#pragma once

#include "app/model/document_facts.h"
#include "app/model/main_menu_model.h"
#include "app/model/tool_list.h"
#include "shell/window_makers.h"

#include <wx/arrstr.h>
#include <wx/string.h>

#include <memory>
#include <vector>

class MainFrame;
class wxCommandEvent;
class wxMenu;
class wxMenuBar;

// The main window's menu bar: the fixed menus, the items and pane menus that
// follow the document and the pane, the developer's tools and the manuals.
// What shows and what is enabled the menu model decides; this side only
// changes the window's menus to match.
class MainFrameMenus {
public:
    explicit MainFrameMenus(MainFrame& frame) : frame_(frame) {}
    MainFrameMenus(const MainFrameMenus&) = delete;
    MainFrameMenus& operator=(const MainFrameMenus&) = delete;

    // Device, Extra with the developer's tools, Window, and Help with the
    // manuals, after the File menu.
    void AppendFixedMenus(wxMenuBar* menuBar);
    void UpdateMenus();
    // The connection-dependent commands only; also run every second.
    void UpdateDeviceCommands();
    void ShowSelectionMenu();
    void HideSelectionMenu();
    void ShowAdministrationMenu();
    void HideAdministrationMenu();
    void ShowOscilloscopeMenu();
    void HideOscilloscopeMenu();
    void ShowInternalOscilloscopeMenu();
    void HideInternalOscilloscopeMenu();
    void ShowParameterMenu();
    void HideParameterMenu();
    // What the menu and tool-bar rules ask of the window itself.
    app::WindowFacts GetWindowFacts() const;
    // The developer's tool list, read at level 5 when the menu bar is built.
    const std::vector<app::ToolLine>& GetToolList() const { return toolList_; }
    // Reads "tools.csv" of the developer folder; bad lines are shown and left out.
    std::vector<app::ToolLine> CreateToolsMenu();
    void RunTool(const wxString& command, bool wait);

private:
    void ApplyMenuActions(const std::vector<app::MenuAction>& actions);
    // The member keeps the menu only when it went into the menu bar.
    void InsertBarMenu(wxMenu*& member, wxMenu* menu, const zkx::ResText& anchorTitle, const zkx::ResText& title,
                       bool after);
    void RemoveBarMenu(wxMenu*& member, const zkx::ResText& title);
    // The key's menu into the bar, its handler kept in the holder.
    void InsertPaneMenu(WindowKey key, wxMenu*& member, std::unique_ptr<PaneMenuHandler>& handler,
                        const zkx::ResText& title);
    void OnRunTool(wxCommandEvent& event);
    void OnManual(wxCommandEvent& event);

    MainFrame& frame_;
    wxMenu* selectionMenu_ = nullptr;
    wxMenu* administrationMenu_ = nullptr;
    wxMenu* oscilloscopeMenu_ = nullptr;
    wxMenu* internalOscilloscopeMenu_ = nullptr;
    wxMenu* parameterMenu_ = nullptr;
    // Each pane menu's handler, kept while its menu shows.
    std::unique_ptr<PaneMenuHandler> oscilloscopeMenuHandler_;
    std::unique_ptr<PaneMenuHandler> internalOscilloscopeMenuHandler_;
    std::unique_ptr<PaneMenuHandler> parameterMenuHandler_;
    std::vector<app::ToolLine> toolList_;
    wxArrayString manuals_;

    // The tests give the window their own manuals.
    friend struct MainFrameTestAccess;
};
