#pragma once

#include "app/bar_dock.h"

class MainFrame;
class TaskBarPanel;

// The main window's task bar: the docked pane "TaskBar" on the left, shown
// while its window-menu switch is on; an oscilloscope file always has it,
// with the scope pane's control panel below the groups.
class TaskBarController final : public SwitchedBar {
public:
    TaskBarController(MainFrame& frame, BarDock& dock);

    void Show() override;
    void Hide() override;
    TaskBarPanel* GetPanel() const { return panel_; }
    // The last pane command carried out: a rebuilt window replays it, and
    // the bar opens the parameter group for a parameter pane.
    const wxString& GetTaskText() const { return taskText_; }
    void SetTaskText(const wxString& text) { taskText_ = text; }

private:
    wxWindow* GetBarWindow() const override;

    MainFrame& frame_;
    TaskBarPanel* panel_ = nullptr;
    wxString taskText_;
};
