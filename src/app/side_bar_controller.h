#pragma once

#include "app/bar_dock.h"

#include <wx/string.h>

class MainFrame;
class SideBarPanel;

// The main window's side bar: the docked pane "SideBar" on the right, shown
// while its window-menu switch is on, and the commands that fill and name it.
class SideBarController final : public SwitchedBar {
public:
    SideBarController(MainFrame& frame, BarDock& dock);

    void Show() override;
    void Hide() override;
    // Re-reads the side bar's values, when there is a side bar.
    void RefreshValues();
    SideBarPanel* GetPanel() const { return panel_; }
    // "add2sidebar" and "setsidebarname"; false for any other command.
    bool RunCommand(const wxString& commandText);
    // The window name handed to the side bar when it is created.
    const wxString& GetText() const { return text_; }
    void SetText(const wxString& text) { text_ = text; }

private:
    wxWindow* GetBarWindow() const override;
    void EnableRefreshControl(bool enable);

    MainFrame& frame_;
    SideBarPanel* panel_ = nullptr;
    wxString text_;
};
