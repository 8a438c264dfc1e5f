/*
 * Builds and removes the docked task bar for the frame's current document. Show begins with Hide,
 * so calling it again rebuilds the bar from the present document, switch and task text. The layout
 * key given to a new panel is read back by Hide, which keeps the places of a drive's bar and an
 * oscilloscope file's bar apart.
 */
#include "app/task_bar_controller.h"

#include "app/bar_dock.h"
#include "app/main_frame.h"
#include "app/main_frame_scope_panes.h"
#include "app/model/panel_names.h"
#include "app/model/task_bar_texts.h"
#include "app/panes/task_bar_panel.h"
#include "shell/dravik_file_documents.h"
#include "zk/command/command_string.h"

namespace {

constexpr char kTaskBarPaneName[] = "TaskBar";
constexpr char kTaskBarLayoutKey[] = "Taskbar";
constexpr char kScopeFileLayoutKey[] = "ScopeControl";

} // namespace

TaskBarController::TaskBarController(MainFrame& frame, BarDock& dock)
    : SwitchedBar(dock, MainFrame::kTaskBarMenuId), frame_(frame)
{
}

wxWindow* TaskBarController::GetBarWindow() const
{
    return panel_;
}

void TaskBarController::Show()
{
    Hide();
    auto* document = dynamic_cast<InverterDocument*>(frame_.GetDocument());
    // An oscilloscope file shows its controls there, so it always has the bar.
    const bool scopeFile = dynamic_cast<DravikOscilloscopeDocument*>(document) != nullptr;
    // The switch is read from the menu item just below, so the menus are brought up to date first.
    frame_.GetMenus().UpdateMenus();
    if (!scopeFile && !dock_.IsBarMenuChecked(MainFrame::kTaskBarMenuId))
        return;
    if (document == nullptr)
        return;
    panel_ = new TaskBarPanel(document, &frame_);
    panel_->SetLayoutKey(scopeFile ? kScopeFileLayoutKey : kTaskBarLayoutKey);
    AttachScopeControlPanel(frame_);
    if (zk::CommandString(taskText_.ToStdWstring()).GetName() == panel_names::kParameterPanel)
        panel_->ExpandParameterGroup();
    wxAuiPaneInfo& pane = dock_.AddBarPane(
        panel_, wxAuiPaneInfo().Name(kTaskBarPaneName).Left().Layer(1).Position(1), panel_->GetLayoutKey());
    // Whatever the stored text said, the pane keeps its name and these settings.
    pane.Name(kTaskBarPaneName).TopDockable(false).BottomDockable(false).LeftDockable(true).Show();
    if (scopeFile)
        pane.Gripper(false).CaptionVisible(false);
    else
        pane.Caption(app::texts::task_bar::Title.GetText()).CaptionVisible(true).CloseButton(true).RightDockable(true);
    // Measured after the scope controls are attached and the parameter group is opened, since both
    // can change the size the panel needs.
    pane.BestSize(panel_->GetBestSize());
    panel_->Show();
    dock_.GetManager().Update();
}

void TaskBarController::Hide()
{
    if (panel_ == nullptr)
        return;
    // The key is read and the pane detached while the panel still exists.
    dock_.DetachBarPane(panel_, panel_->GetLayoutKey());
    panel_->ReleaseDocument();
    panel_->Destroy();
    panel_ = nullptr;
}
