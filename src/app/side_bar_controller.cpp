/*
 * Creates, docks and destroys the main window's side bar and carries out the two text commands
 * that fill and name it. Show starts with Hide, so there is at most one panel, and makes a new one
 * only if the window-menu switch is on. Hide detaches the pane under the layout key that the next
 * Show reads. panel_ is null while there is no side bar, whereas text_ survives and names the next
 * one.
 */
#include "app/side_bar_controller.h"

#include "app/bar_dock.h"
#include "app/main_frame.h"
#include "app/model/panel_names.h"
#include "app/model/side_bar_texts.h"
#include "app/panes/side_bar_panel.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "zk/command/command_string.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr char kSideBarPaneName[] = "SideBar";
constexpr char kSideBarLayoutKey[] = "Sidebar";

} // namespace

SideBarController::SideBarController(MainFrame& frame, BarDock& dock)
    : SwitchedBar(dock, MainFrame::kSideBarMenuId), frame_(frame)
{
}

wxWindow* SideBarController::GetBarWindow() const
{
    return panel_;
}

void SideBarController::EnableRefreshControl(bool enable)
{
    wxToolBar* toolBar = frame_.GetToolBar();
    if (wxWindow* control = toolBar ? toolBar->FindWindow(MainFrame::kRefreshTimerId) : nullptr)
        control->Enable(enable);
}

void SideBarController::Show()
{
    Hide();
    // Brings the menus up to date before the switch is read on the next line.
    frame_.GetMenus().UpdateMenus();
    if (!dock_.IsBarMenuChecked(MainFrame::kSideBarMenuId))
        return;
    EnableRefreshControl(true);
    panel_ = new SideBarPanel(dynamic_cast<InverterDocument*>(frame_.GetDocument()), &frame_);
    if (!text_.empty())
        panel_->SetName(text_);
    wxAuiPaneInfo& pane = dock_.AddBarPane(
        panel_, wxAuiPaneInfo().Name(kSideBarPaneName).Right().Layer(1).Position(1), kSideBarLayoutKey);
    // Whatever the stored text said, the pane keeps its name, caption and
    // buttons and is shown.
    pane.Name(kSideBarPaneName)
        .Caption(zkx::texts::side_bar::Title.GetText())
        .CloseButton(true)
        .LeftDockable(true)
        .RightDockable(true)
        .TopDockable(false)
        .BottomDockable(false)
        .BestSize(panel_->GetContentSize())
        .Show();
    panel_->Show();
    dock_.GetManager().Update();
}

void SideBarController::Hide()
{
    if (panel_ == nullptr)
        return;
    // Detaching comes first, while the pane still has its window and its place can be stored.
    dock_.DetachBarPane(panel_, kSideBarLayoutKey);
    panel_->ReleaseDocument();
    panel_->Destroy();
    panel_ = nullptr;
    // The refresh control is turned off only if a pane is there that does not use the timer; with
    // no pane it stays as it is.
    const MainPanel* currentPane = frame_.GetCurrentPane();
    if (currentPane != nullptr && !currentPane->UsesRefreshTimer())
        EnableRefreshControl(false);
}

void SideBarController::RefreshValues()
{
    if (panel_ != nullptr)
        panel_->RefreshValues();
}

bool SideBarController::RunCommand(const wxString& commandText)
{
    const zk::CommandString command(commandText.ToStdWstring());
    const bool add = command.GetName() == panel_names::kAddToSideBar;
    if (!add && command.GetName() != panel_names::kSetSideBarName)
        return false;
    if (panel_ == nullptr) {
        // Show does nothing while the switch is off, so it is ticked first. The panel can still be
        // null afterwards, hence the checks below.
        dock_.CheckBarMenu(MainFrame::kSideBarMenuId, true);
        Show();
    }
    // A wrong number of arguments still counts as handled, and the side bar has been shown by
    // then.
    if (command.GetArgumentCount() != 1)
        return true;
    if (add) {
        if (panel_ != nullptr)
            panel_->AddParameterControl(static_cast<zkx::NativeID>(command.GetArgumentAsLong()));
        return true;
    }
    // Kept even without a panel, for the next Show.
    text_ = command.GetArgument();
    if (panel_ != nullptr)
        panel_->SetName(text_);
    return true;
}
