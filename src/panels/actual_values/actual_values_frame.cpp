/*
 * Shows a document's actual values in a scrolled window and keeps asking the device for them. The
 * constructor builds the bars and the items; the first idle moment and then each refresh timer
 * event send a round of requests. A round ends by requesting a cycle-end value, for which the
 * frame is registered as listener, and the resulting event makes the status bar signal activity. A
 * context menu click remembers the item under it, which the later side bar command uses.
 */
#include "panels/actual_values/actual_values_frame.h"

#include "documents/program_folders.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "panels/actual_values/actual_value_sheet.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_context_menu.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/panes/main_panel_with_control_items.h"
#include "panels/model/watch_items/watch_item_ids.h"
#include "feature_base/items/watch_item_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_posts.h"
#include "zkx/widgets/display_fit.h"
#include "zkx/widgets/refresh_timer_ctrl.h"

#include <wx/menu.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/toolbar.h>

wxIMPLEMENT_CLASS(ActualValuesFrame, InverterDocViewFrame);

namespace {

constexpr int kExitId = wxID_EXIT;
constexpr double kMinimumRefreshSeconds = 0.2;
constexpr int kScrollStep = 20;
constexpr int kBannerBorder = 20;
const wxSize kMinimumFrameSize(400, 300);

// 2 while the link is connected, 1 when it is not. The constructor's 0 is the third state, kept by
// a frame whose document has no device port.
int32_t LinkState(const InverterDocument& document)
{
    return document.Core().Link().IsConnected() ? 2 : 1;
}

} // namespace

// The document may be null: the frame then has its menus and status bar, but no tool bar, no panel
// and no listener. The status bar is created first because UpdateFromDocument and OnActivity write
// to it.
ActualValuesFrame::ActualValuesFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                     const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    zkx::SetAppIcon(this);
    InverterDocument* inverterDocument = GetInverterDocument();
    statusBar_ = new zkx::StatusBar(this);
    SetStatusBar(statusBar_);
    statusBar_->SetConnectionState(0);
    if (inverterDocument != nullptr && inverterDocument->Core().Connection().HasDevicePort())
        statusBar_->SetConnectionState(LinkState(*inverterDocument));
    CreateMenus();
    zkx::RestoreDialogPosition(this);
    if (inverterDocument != nullptr && inverterDocument->Core().Connection().HasDevicePort())
        CreateRefreshToolBar(*inverterDocument);
    if (inverterDocument != nullptr)
        CreateContent(*inverterDocument);
    // Has to come after CreateContent, where SetSizeHints makes the size of the whole content the
    // minimum; this replaces it, so the user can shrink the frame and scroll.
    SetMinSize(kMinimumFrameSize);
    // A drive with many values would make the frame outgrow the screen, its
    // last rows out of reach: the panel scrolls to them instead.
    wxSize wanted = GetSize() + wxSize(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this),
                                       wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, this));
    // Raises each side to the minimum separately: 380 by 500 with scroll bars 17 wide becomes 397
    // by 517 and then 400 by 517.
    wanted.IncTo(kMinimumFrameSize);
    zkx::FitSizeIntoDisplay(this, wanted);

    Bind(wxEVT_CONTEXT_MENU, &ActualValuesFrame::OnContextMenu, this);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(false); }, kExitId);
    Bind(zkxEVT_REFRESH_TIMER, [this](wxCommandEvent&) { RefreshValues(); }, kRefreshTimerId);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { AddContextItemToSideBar(); }, kAddToSideBarId);
    Bind(wxEVT_COMMAND_ENTER, &ActualValuesFrame::OnActivity, this, kActivityId);
    // Has the cycle-end value reported to this frame as kActivityId, the event bound to OnActivity
    // just above.
    if (inverterDocument != nullptr)
        inverterDocument->Core().Listeners().AddValueListener(GetListenerHandle(), kActivityId,
                                                  panels::kActualValuesCycleEndId);
}

ActualValuesFrame::~ActualValuesFrame()
{
    // Done in this destructor because the base classes have not been torn down yet, so the window
    // can still be asked for its state.
    zkx::SaveWindowState(this);
}

void ActualValuesFrame::CreateMenus()
{
    namespace app_texts = zkx::texts::application;
    auto* bar = new wxMenuBar;
    auto* file = new wxMenu;
    file->Append(kExitId, app_texts::FileExitWindow.GetText(), app_texts::HelpFileExitWindow.GetText());
    bar->Append(file, panels::texts::ActualValuesMenu.GetText());
    SetMenuBar(bar);
    wxArrayString manuals;
    ListManuals(manuals);
    manuals_.Set(manuals);
}

void ActualValuesFrame::CreateRefreshToolBar(const InverterDocument& document)
{
    wxToolBar* tools =
        wxFrame::CreateToolBar(wxTB_HORIZONTAL | wxTB_FLAT | wxTB_TEXT, wxID_ANY, "toolbar");
    // Takes up the free width, so the timer control added after it sits at the right end.
    tools->AddStretchableSpace();
    // A drive that sends its actual values by itself once asked needs no refresh.
    if (!document.Core().Family().Capabilities().sendsActualValuesUnasked) {
        auto* timer = new zkx::RefreshTimerCtrl(tools, kRefreshTimerId);
        timer->SetName("text");
        timer->SetMinimumInterval(kMinimumRefreshSeconds);
        tools->AddControl(timer, wxString());
    }
    // Must follow the last added control; the toolkit lays out the tools only here.
    tools->Realize();
}

// Builds from the inside out: the panel must exist first, since AddItem makes the items as its
// children, and valueRow_ must be filled before the frame is sized around it.
void ActualValuesFrame::CreateContent(InverterDocument& document)
{
    panel_ = new wxScrolledWindow(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL, "panel");
    panel_->SetFocus();
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel_, 1, wxEXPAND);
    auto* panelSizer = new wxBoxSizer(wxVERTICAL);
    // The banner needs a port as well, because without a device there is nothing to ask for
    // values.
    if (document.Core().Family().Capabilities().sendsActualValuesUnasked && document.Core().Connection().HasDevicePort())
        panelSizer->Add(CreateSolvaneBanner(panel_), 0, wxALL, kBannerBorder);
    valueRow_ = new wxBoxSizer(wxHORIZONTAL);
    BuildActualValueColumns(panel_, *valueRow_, document, ActualValueSplit::kFrame,
                            [this](wxSizer* column, zkx::NativeID id) { AddItem(column, id); });
    panelSizer->Add(valueRow_, 0, 0, 0);
    panel_->SetSizer(panelSizer);
    SetSizer(frameSizer);
    frameSizer->SetSizeHints(this);
    Layout();
    // Set only after the sizing above. With a scroll rate the panel would no longer report its
    // full content as its best size, and the frame would start out too small.
    panel_->SetScrollRate(kScrollStep, kScrollStep);
}

// An id for which no item can be made leaves no trace in the column. The item is a child of
// panel_, which deletes it; items_ only points to it. The requests are reset because the set of
// items has changed.
void ActualValuesFrame::AddItem(wxSizer* column, zkx::NativeID id)
{
    ControlItem* item = CreateControlItemForParameter(id, GetInverterDocument(), zk::PropertyMap(), panel_, wxID_ANY,
                                                      wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (item == nullptr)
        return;
    column->Add(item, 0, wxEXPAND);
    items_.push_back(item);
    requests_.Reset();
}

// The base class goes first, as the items are given what GetInverterDocument returns after that
// call. The requests then start afresh for the new document.
void ActualValuesFrame::SetDocument(wxDocument* document)
{
    InverterDocViewFrame::SetDocument(document);
    for (ControlItem* item : items_)
        item->SetDocument(GetInverterDocument());
    requests_.Reset();
}

// Without a device port the status bar keeps the state it last showed.
void ActualValuesFrame::UpdateFromDocument()
{
    const InverterDocument* document = GetInverterDocument();
    if (document != nullptr && document->Core().Connection().HasDevicePort() && statusBar_ != nullptr)
        statusBar_->SetConnectionState(LinkState(*document));
}

void ActualValuesFrame::OnInternalIdle()
{
    // Update-UI and the other idle work of the toolkit go on as usual.
    InverterDocViewFrame::OnInternalIdle();
    if (!firstIdle_)
        return;
    // Cleared before the refresh, so another idle call during it cannot start a second one.
    // Waiting for idle time lets the window finish building before the first requests go out.
    firstIdle_ = false;
    RefreshValues();
}

// One round of requests: the items' values, the pump value where the device type's rules ask for
// it, and the cycle-end value last. Does nothing without a view or a document.
void ActualValuesFrame::RefreshValues()
{
    InverterDocument* document = GetInverterDocument();
    if (!HasView() || document == nullptr)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    requests_.Send(items_, core);
    if (core.Family().GetDeviceTypeRules(core).readsPumpValue)
        core.Drive().RequestValue(panels::kPumpValueId);
    core.Drive().RequestValue(panels::kActualValuesCycleEndId);
}

// Signals only while the link is connected, so a late event after a disconnect shows no activity.
void ActualValuesFrame::OnActivity(wxCommandEvent&)
{
    const InverterDocument* document = GetInverterDocument();
    if (HasView() && document != nullptr && document->Core().Link().IsConnected() && statusBar_ != nullptr)
        statusBar_->SignalActivity();
}

int ActualValuesFrame::FindItemAt(const wxPoint& clientPoint) const
{
    for (size_t i = 0; i < items_.size(); ++i) {
        const ControlItem* item = items_[i];
        // An item's rectangle is relative to its parent, not to the frame. Going through screen
        // coordinates gives the right point even when the panel is scrolled.
        const wxPoint inParent = item->GetParent()->ScreenToClient(ClientToScreen(clientPoint));
        if (item->GetRect().Contains(inParent))
            return static_cast<int>(i);
    }
    return -1;
}

void ActualValuesFrame::OnContextMenu(wxContextMenuEvent& event)
{
    wxPoint screen = event.GetPosition();
    // A menu opened by keyboard carries no position; the mouse position takes its place.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    const wxPoint at = ScreenToClient(screen);
    // Kept for the menu command, which arrives as a separate event. A click beside the items
    // stores -1 and shows no menu.
    contextItem_ = FindItemAt(at);
    if (contextItem_ < 0)
        return;
    ShowAddToSideBarMenu(this, *items_[static_cast<size_t>(contextItem_)]);
}

void ActualValuesFrame::AddContextItemToSideBar()
{
    // The index is checked again since it was stored by an earlier event. The test for a negative
    // value comes before the cast, which would turn -1 into a huge number.
    if (contextItem_ < 0 || static_cast<size_t>(contextItem_) >= items_.size())
        return;
    PostItemToSideBar(this, *items_[static_cast<size_t>(contextItem_)]);
}

