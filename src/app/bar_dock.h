#pragma once

#include <wx/aui/framemanager.h>
#include <wx/string.h>

class wxCommandEvent;
class wxFrame;
class wxWindow;

// What the side bar and the task bar share in the main window: their
// window-menu switch and their place, stored as the docking manager's pane
// text under a window setting.
class BarDock {
public:
    BarDock(wxFrame& frame, wxAuiManager& manager) : frame_(frame), auiManager_(manager) {}

    wxFrame& GetFrame() const { return frame_; }
    wxAuiManager& GetManager() const { return auiManager_; }
    // A disabled or missing item counts as off.
    bool IsBarMenuChecked(int menuId) const;
    void CheckBarMenu(int menuId, bool check);
    // Docks the bar under its pane name with the stored place, when readable.
    wxAuiPaneInfo& AddBarPane(wxWindow* bar, const wxAuiPaneInfo& place, const wxString& layoutKey);
    // Stores the place of a shown bar, then takes it out of the manager.
    void DetachBarPane(wxWindow* bar, const wxString& layoutKey);

private:
    wxFrame& frame_;
    wxAuiManager& auiManager_;
};

// A bar that follows its window-menu switch: the menu command shows or
// hides it, and its close button only switches the item off.
class SwitchedBar {
public:
    SwitchedBar(const SwitchedBar&) = delete;
    SwitchedBar& operator=(const SwitchedBar&) = delete;

    virtual void Show() = 0;
    virtual void Hide() = 0;

protected:
    SwitchedBar(BarDock& dock, int menuId);
    ~SwitchedBar();
    // The bar's window while it is shown, else null.
    virtual wxWindow* GetBarWindow() const = 0;

    BarDock& dock_;

private:
    void OnMenu(wxCommandEvent& event);
    void OnPaneClose(wxAuiManagerEvent& event);

    const int menuId_;
};
