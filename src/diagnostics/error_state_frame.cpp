/*
 * Puts one ErrorStatePanel into a frame and drives it from outside. The constructor builds menus,
 * panel and tool bar, restores the stored settings, fits the size and binds the handlers last. A
 * timer tick goes through OnRefreshTimer to the panel's RequestValues; the panel has its own
 * listener for the end of the cycle, while the frame listens for it only to update its status
 * display. Without a document panel_ stays null, so the methods that use it test it first.
 */
#include "diagnostics/error_state_frame.h"

#include "diagnostics/error_state_panel.h"
#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/error_state_texts.h"
#include "shell/inverter_document.h"
#include "feature_base/pictures/tool_bitmaps.h"
#include "zk/platform/program_file.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/refresh_timer_ctrl.h"
#include "zkx/widgets/display_fit.h"

#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

wxIMPLEMENT_CLASS(ErrorStateFrame, DiagnosticsToolFrame);

namespace {

// Read in RestoreState and written in the destructor; both must use the same key or the choice is
// lost.
constexpr char kShowHistoryKey[] = "ShowErrorHistory";
constexpr double kMinimumRefreshSeconds = 1.0;
constexpr double kMinimumSolvaneRefreshSeconds = 2.0;

} // namespace

ErrorStateFrame::ErrorStateFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                 const wxString& name)
    : DiagnosticsToolFrame(document, view, parent, title, name, kManualsId, kFirstManualId)
{
    CreateFrameStatusBar();
    if (HasDrive())
        GetInverterDocument()->Core().Listeners().AddValueListener(GetListenerHandle(), kDriveStateEvent,
                                                       diagnostics::kDriveStateId);
    CreateMenus();
    CreatePanel();
    SetSize(kWidth, kHeight);
    CreateRefreshToolBar();
    // Needs the menu bar and the panel to exist, since it sets the History item and passes the
    // stored choice on to the panel.
    RestoreState();
    // Errors present at the start grow the list beyond the first size: the
    // frame takes what its content needs, as far as the screen allows.
    wxSize size = GetSize();
    // IncTo raises width and height separately: 550x400 with a best size of 600x380 becomes
    // 600x400, and a frame that is already larger is not shrunk by this step.
    size.IncTo(GetBestSize());
    zkx::FitSizeIntoDisplay(this, size);
    if (InverterDocument* inverterDocument = GetInverterDocument())
        inverterDocument->Core().Listeners().AddValueListener(GetListenerHandle(), kCycleEndEvent, diagnostics::kErrorCycleEndId);
    Bind(wxEVT_MENU, &ErrorStateFrame::OnShowHistory, this, kHistoryItemId);
    Bind(zkxEVT_REFRESH_TIMER, &ErrorStateFrame::OnRefreshTimer, this, kRefreshTimerId);
    Bind(wxEVT_COMMAND_ENTER, &ErrorStateFrame::OnDriveStateChanged, this, kDriveStateEvent);
    Bind(wxEVT_COMMAND_ENTER, &ErrorStateFrame::OnCycleEnd, this, kCycleEndEvent);
}

ErrorStateFrame::~ErrorStateFrame()
{
    // Stored once, when the frame goes, so only the last choice counts.
    zkx::WriteWindowBool(this, kShowHistoryKey, historyShown_);
}

void ErrorStateFrame::CreateMenus()
{
    auto* menu = new wxMenu;
    menu->AppendCheckItem(kHistoryItemId, diagnostics::texts::HistoryItem.GetText(),
                          diagnostics::texts::HistoryItemHelp.GetText());
    CreateFrameMenus(menu, diagnostics::texts::ErrorMenu.GetText());
}

void ErrorStateFrame::CreatePanel()
{
    CreateInnerPanel([this](wxPanel* inner) -> wxWindow* {
        // With no document the function returns null and the frame has no panel.
        if (InverterDocument* document = GetInverterDocument())
            panel_ = new ErrorStatePanel(document, inner, "panel");
        return panel_;
    });
}

void ErrorStateFrame::CreateRefreshToolBar()
{
    if (!HasDrive())
        return;
    wxToolBar* tools = wxFrame::CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    AddToToolBar(panels::ToolTableEntry(L"dummy"), tools, wxITEM_NORMAL, zk::platform::ProgramFile());
    auto* timer = new zkx::RefreshTimerCtrl(tools, kRefreshTimerId);
    timer->SetName("text");
    // A family that answers slowly may be asked every 2 seconds at the most, the others every
    // second.
    timer->SetMinimumInterval(GetInverterDocument()->Core().Family().Capabilities().answersSlowly ? kMinimumSolvaneRefreshSeconds
                                                                        : kMinimumRefreshSeconds);
    tools->AddControl(timer, wxString());
    tools->Realize();
}

void ErrorStateFrame::RestoreState()
{
    RestoreGeometry(GetSize());
    zkx::ReadWindowBool(this, kShowHistoryKey, historyShown_);
    // Checking the item from code sends no menu event, so OnShowHistory does not run and the
    // height stays as restored; the panel therefore has to be told directly below.
    GetMenuBar()->Check(kHistoryItemId, historyShown_);
    if (panel_ != nullptr)
        panel_->ShowHistory(historyShown_);
}

void ErrorStateFrame::SetDocument(wxDocument* document)
{
    // The base class goes first, because the panel is then given what GetInverterDocument()
    // returns.
    DiagnosticsToolFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void ErrorStateFrame::UpdateFromDocument()
{
    ShowLinkState();
    ShowDriveState();
}

void ErrorStateFrame::OnShowHistory(wxCommandEvent&)
{
    historyShown_ = GetMenuBar()->IsChecked(kHistoryItemId);
    if (panel_ != nullptr)
        panel_->ShowHistory(historyShown_);
    const wxSize size = GetSize();
    // Hiding takes 400 to 200 and showing takes it back to 400. The division drops a remainder, so
    // 401 comes back as 400.
    SetSize(wxSize(size.x, historyShown_ ? size.y * 2 : size.y / 2));
}

void ErrorStateFrame::OnRefreshTimer(wxCommandEvent&)
{
    if (HasView() && panel_ != nullptr && GetInverterDocument() != nullptr)
        panel_->RequestValues();
}

void ErrorStateFrame::OnDriveStateChanged(wxCommandEvent&)
{
    ShowDriveState();
}

void ErrorStateFrame::OnCycleEnd(wxCommandEvent&)
{
    ShowCycleEnd();
}
