#include "app/main_frame.h"

#include "app/model/pane_info_text.h"
#include "app/model/side_bar_texts.h"
#include "app/panes/main_panel.h"
#include "app/panes/panel_names.h"
#include "app/panes/side_bar_panel.h"
#include "documents/inverter_document.h"
#include "zk/command/command_string.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

constexpr char kSideBarPaneName[] = "SideBar";
constexpr char kSideBarLayoutKey[] = "Sidebar";

} // namespace

void MainFrame::EnableRefreshControl(bool enable)
{
    wxToolBar* toolBar = GetToolBar();
    if (wxWindow* control = toolBar ? toolBar->FindWindow(kRefreshTimerId) : nullptr)
        control->Enable(enable);
}

bool MainFrame::IsSideBarMenuChecked() const
{
    const wxMenuBar* menuBar = GetMenuBar();
    const wxMenuItem* item = menuBar ? menuBar->FindItem(kSideBarMenuId) : nullptr;
    return item != nullptr && item->IsEnabled() && item->IsChecked();
}

void MainFrame::CheckSideBarMenu(bool check)
{
    if (wxMenuBar* menuBar = GetMenuBar())
        if (wxMenuItem* item = menuBar->FindItem(kSideBarMenuId))
            item->Check(check);
}

void MainFrame::ShowSideBar()
{
    HideSideBar();
    UpdateMenus();
    if (!IsSideBarMenuChecked())
        return;
    EnableRefreshControl(true);
    sideBar_ = new SideBarPanel(GetInverterDocument(), this);
    if (!sideBarText_.empty())
        sideBar_->SetName(sideBarText_);
    auiManager_.AddPane(sideBar_, wxAuiPaneInfo().Name(kSideBarPaneName).Right().Layer(1).Position(1));
    wxAuiPaneInfo& pane = auiManager_.GetPane(sideBar_);
    wxString stored;
    if (zkx::ReadWindowString(this, kSideBarLayoutKey, stored) && app::IsReadablePaneInfoText(stored.ToStdWstring()))
        auiManager_.LoadPaneInfo(stored, pane);
    // Whatever the stored text said, the pane keeps its name, caption and
    // buttons and is shown.
    pane.Name(kSideBarPaneName)
        .Caption(zkx::texts::side_bar::Title.GetText())
        .CloseButton(true)
        .LeftDockable(true)
        .RightDockable(true)
        .TopDockable(false)
        .BottomDockable(false)
        .BestSize(sideBar_->GetContentSize())
        .Show();
    sideBar_->Show();
    auiManager_.Update();
}

void MainFrame::HideSideBar()
{
    if (sideBar_ == nullptr)
        return;
    const wxAuiPaneInfo& pane = auiManager_.GetPane(sideBar_);
    if (pane.IsOk()) {
        if (pane.IsShown())
            zkx::WriteWindowString(this, kSideBarLayoutKey, auiManager_.SavePaneInfo(pane));
        auiManager_.DetachPane(sideBar_);
        auiManager_.Update();
    }
    sideBar_->ReleaseDocument();
    sideBar_->Destroy();
    sideBar_ = nullptr;
    if (currentPane_ != nullptr && !currentPane_->UsesRefreshTimer())
        EnableRefreshControl(false);
}

void MainFrame::RefreshSideBarValues()
{
    if (sideBar_ != nullptr)
        sideBar_->RefreshValues();
}

void MainFrame::OnSideBarMenu(wxCommandEvent&)
{
    if (IsSideBarMenuChecked())
        ShowSideBar();
    else
        HideSideBar();
}

void MainFrame::OnPaneClose(wxAuiManagerEvent& event)
{
    const wxAuiPaneInfo* pane = event.GetPane();
    if (pane == nullptr || pane->name != kSideBarPaneName)
        return;
    // The menu command hides the bar, so its place is stored as on any hide.
    CheckSideBarMenu(false);
    wxPostEvent(this, wxCommandEvent(wxEVT_MENU, kSideBarMenuId));
    event.Veto();
}

bool MainFrame::RunSideBarCommand(const wxString& commandText)
{
    const zk::CommandString command(commandText.ToStdWstring());
    const bool add = command.GetName() == panel_names::kAddToSideBar;
    if (!add && command.GetName() != panel_names::kSetSideBarName)
        return false;
    if (sideBar_ == nullptr) {
        CheckSideBarMenu(true);
        ShowSideBar();
    }
    if (command.GetArgumentCount() != 1)
        return true;
    if (add) {
        if (sideBar_ != nullptr)
            sideBar_->AddParameterControl(static_cast<zkx::NativeID>(command.GetArgumentAsLong()));
        return true;
    }
    sideBarText_ = command.GetArgument();
    if (sideBar_ != nullptr)
        sideBar_->SetName(sideBarText_);
    return true;
}
