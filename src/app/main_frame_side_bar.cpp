#include "app/main_frame.h"

#include "app/model/side_bar_texts.h"
#include "app/model/panel_names.h"
#include "app/panes/side_bar_panel.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/main_panel.h"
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

void MainFrame::ShowSideBar()
{
    HideSideBar();
    UpdateMenus();
    if (!IsBarMenuChecked(kSideBarMenuId))
        return;
    EnableRefreshControl(true);
    sideBar_ = new SideBarPanel(GetInverterDocument(), this);
    if (!sideBarText_.empty())
        sideBar_->SetName(sideBarText_);
    wxAuiPaneInfo& pane =
        AddBarPane(sideBar_, wxAuiPaneInfo().Name(kSideBarPaneName).Right().Layer(1).Position(1), kSideBarLayoutKey);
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
    DetachBarPane(sideBar_, kSideBarLayoutKey);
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
    if (IsBarMenuChecked(kSideBarMenuId))
        ShowSideBar();
    else
        HideSideBar();
}

bool MainFrame::RunSideBarCommand(const wxString& commandText)
{
    const zk::CommandString command(commandText.ToStdWstring());
    const bool add = command.GetName() == panel_names::kAddToSideBar;
    if (!add && command.GetName() != panel_names::kSetSideBarName)
        return false;
    if (sideBar_ == nullptr) {
        CheckBarMenu(kSideBarMenuId, true);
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
