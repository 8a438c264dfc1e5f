#include "app/main_frame.h"

#include "app/model/task_bar_texts.h"
#include "app/model/panel_names.h"
#include "app/panes/task_bar_panel.h"
#include "documents/ui/dravik_file_documents.h"
#include "zk/command/command_string.h"

namespace {

constexpr char kTaskBarPaneName[] = "TaskBar";
constexpr char kTaskBarLayoutKey[] = "Taskbar";
constexpr char kScopeFileLayoutKey[] = "ScopeControl";

} // namespace

void MainFrame::ShowTaskBar()
{
    HideTaskBar();
    InverterDocument* document = GetInverterDocument();
    // An oscilloscope file shows its controls there, so it always has the bar.
    const bool scopeFile = dynamic_cast<DravikOscilloscopeDocument*>(document) != nullptr;
    UpdateMenus();
    if (!scopeFile && !IsBarMenuChecked(kTaskBarMenuId))
        return;
    if (document == nullptr)
        return;
    taskBar_ = new TaskBarPanel(document, this);
    taskBar_->SetLayoutKey(scopeFile ? kScopeFileLayoutKey : kTaskBarLayoutKey);
    AttachScopeControlPanel();
    if (zk::CommandString(taskText_.ToStdWstring()).GetName() == panel_names::kParameterPanel)
        taskBar_->ExpandParameterGroup();
    wxAuiPaneInfo& pane = AddBarPane(taskBar_, wxAuiPaneInfo().Name(kTaskBarPaneName).Left().Layer(1).Position(1),
                                     taskBar_->GetLayoutKey());
    // Whatever the stored text said, the pane keeps its name and these settings.
    pane.Name(kTaskBarPaneName).TopDockable(false).BottomDockable(false).LeftDockable(true).Show();
    if (scopeFile)
        pane.Gripper(false).CaptionVisible(false);
    else
        pane.Caption(app::texts::task_bar::Title.GetText()).CaptionVisible(true).CloseButton(true).RightDockable(true);
    pane.BestSize(taskBar_->GetBestSize());
    taskBar_->Show();
    auiManager_.Update();
}

void MainFrame::HideTaskBar()
{
    if (taskBar_ == nullptr)
        return;
    DetachBarPane(taskBar_, taskBar_->GetLayoutKey());
    taskBar_->ReleaseDocument();
    taskBar_->Destroy();
    taskBar_ = nullptr;
}

void MainFrame::OnTaskBarMenu(wxCommandEvent&)
{
    if (IsBarMenuChecked(kTaskBarMenuId))
        ShowTaskBar();
    else
        HideTaskBar();
}
