/*
 * Runs a scrolling column of control items that the user fills, sorts and logs. The vector
 * controls_ and the first rows of the sizer column_ mirror each other: item i is row i, and the
 * log button and error item follow, so each change is made to both. Items come from the stored
 * settings or from drops, both through AddParameterControl. The drop target forwards its events to
 * the drag methods, which share dragPosition_ and draggedIndex_. A log gets its lines from
 * RefreshValues: the drive id's reply reaches OnDocumentEvent, which writes one.
 */
#include "app/panes/side_bar_panel.h"

#include "app/model/panel_names.h"
#include "app/model/side_bar_settings.h"
#include "app/model/side_bar_texts.h"
#include "app/panes/bar_pane_size.h"
#include "shell/inverter_document.h"
#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "model/parameter_attribute_names.h"
#include "feature_base/items/control_item.h"
#include "feature_base/items/control_item_registry.h"
#include "feature_base/data_objects/data_object_ziv_native_id.h"
#include "panels/model/items/control_item_type_names.h"
#include "zk/app/app_services.h"
#include "zk/format/value_format.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/file_dialogs.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/widgets/command_event.h"
#include "zkx/widgets/popup_menu.h"

#include <wx/aui/framemanager.h>
#include <wx/button.h>
#include <wx/confbase.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <algorithm>

namespace {

namespace names = zkx::ParameterAttributeNames;

namespace side_bar_texts = zkx::texts::side_bar;

// Every control of the side bar is made from these attributes.
zk::PropertyMap SideBarAttributes()
{
    zk::PropertyMap attributes;
    attributes.SetString(L"layout", L"sidebar");
    return attributes;
}

// An item without the attribute yields 0, which SaveParameterControls leaves out and DragOver does
// not take for a dragged id.
zkx::NativeID ValueIdOf(const ControlItem* control)
{
    return control->GetProperties().GetULong(L"valueid", 0);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SideBarPanel, wxScrolledWindow);

// Document notices arrive as command-enter events under kDocumentEventId, with the value id in the
// event's int.
wxBEGIN_EVENT_TABLE(SideBarPanel, wxScrolledWindow)
    EVT_CONTEXT_MENU(SideBarPanel::OnContextMenu)
    EVT_MENU(SideBarPanel::kUpId, SideBarPanel::OnMoveUp)
    EVT_MENU(SideBarPanel::kDownId, SideBarPanel::OnMoveDown)
    EVT_MENU(SideBarPanel::kTopId, SideBarPanel::OnMoveTop)
    EVT_MENU(SideBarPanel::kBottomId, SideBarPanel::OnMoveBottom)
    EVT_MENU(SideBarPanel::kRemoveId, SideBarPanel::OnRemove)
    EVT_COMMAND_ENTER(SideBarPanel::kDocumentEventId, SideBarPanel::OnDocumentEvent)
    EVT_BUTTON(SideBarPanel::kLogButtonId, SideBarPanel::OnLogButton)
    EVT_MOUSE_EVENTS(SideBarPanel::OnMouse)
    EVT_COMMAND(wxID_ANY, EVT_CONTROLITEM_NOT_DROPPED, SideBarPanel::OnControlNotDropped)
    EVT_COMMAND(wxID_ANY, EVT_CONTROLITEM_GROWN, SideBarPanel::OnControlGrown)
    EVT_SIZE(SideBarPanel::OnSize)
wxEND_EVENT_TABLE()

SideBarPanel::SideBarPanel(InverterDocument* document, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                           const wxString&)
    : wxScrolledWindow(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxFULL_REPAINT_ON_RESIZE | wxVSCROLL,
                       "SideBar"),
      document_(document)
{
    Hide();
    SetBackgroundColour(wxColour(199, 203, 209));
    // The qualified call bypasses the override, which would load the list before the column
    // exists. The name has to be set before the restore, which passes it on; the constructor's own
    // name argument is ignored.
    wxWindow::SetName("SideBar");
    // This must precede the restore: AddParameterControl puts items into column_ and enables the
    // log button only if they exist by then.
    CreateControls();
    RestoreParameterControls();
    if (column_ != nullptr) {
        column_->Layout();
        GetSizer()->Fit(this);
        if (errorItem_ != nullptr && errorItem_->GetSizer() != nullptr)
            errorItem_->GetSizer()->Fit(errorItem_);
    }
    // Until here AddParameterControl skips its layout and pane update, so a restored list of ten
    // items is laid out once, not ten times.
    constructing_ = false;
    SetToolTip(side_bar_texts::Help.GetText());
    // The window owns its drop target and deletes the old one when another is set.
    SetDropTarget(new ZIVDropTarget(this));
    if (document_ != nullptr)
        document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kDocumentEventId,
                                           zkx::document_notification::kCompareValuesOrDataSet);
}

// After ReleaseDocument document_ is null, so the list is not written a second time, which would
// then go under an empty settings prefix.
SideBarPanel::~SideBarPanel()
{
    if (document_ != nullptr) {
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
        SaveParameterControls();
    }
    if (logging_)
        StopLog();
    // The items leave the document now: it may close before the toolkit
    // gets to destroy the children.
    for (ControlItem* control : controls_)
        control->SetDocument(nullptr);
    if (errorItem_ != nullptr)
        errorItem_->SetDocument(nullptr);
}

// Without a document nothing is built: column_, the sizer, the log button and the error item stay
// null, which is why the other methods test for them.
void SideBarPanel::CreateControls()
{
    if (document_ == nullptr)
        return;
    zkx::InverterDocumentCore& core = document_->Core();
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    column_ = new wxBoxSizer(wxVERTICAL);
    if (core.Connection().HasDevicePort() && zk::CurrentAppServices().GetAccessLevel() >= 3) {
        logButton_ = new wxButton(this, kLogButtonId, side_bar_texts::StartLog.GetText());
        column_->Add(logButton_, 0, wxALL | wxALIGN_CENTER_HORIZONTAL, 10);
        // No item has been added yet, so the button starts disabled; EnableLogButton turns it on
        // with the first real item.
        logButton_->Enable(HasRealControl());
    }
    column_->AddStretchSpacer(1);
    // A document without a device port still gets the error item when either error word is
    // non-zero; a word that is missing counts as 0.
    const bool errorItemWanted =
        core.Connection().HasDevicePort() || core.Values().GetULong(drives::kErrorWord1Id, zkx::kValueKey, 0) != 0 ||
        core.Values().GetULong(drives::kErrorWord2Id, zkx::kValueKey, 0) != 0;
    if (errorItemWanted) {
        errorItem_ = CreateControlItemForParameter(drives::kErrorWord2Id, document_, SideBarAttributes(), this, wxID_ANY,
                                                   wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
        if (errorItem_ != nullptr) {
            column_->Add(errorItem_, 0, wxTOP | wxBOTTOM, 10);
            // A double click on the item opens the error window; the item
            // forwards those on its own windows itself.
            errorItem_->Bind(wxEVT_LEFT_DCLICK, &SideBarPanel::OnMouse, this);
        }
        column_->Add(10, 10);
    }
    // With proportion 0 and no flags the column keeps its minimum size, and the stretch spacer
    // takes the width left on its right.
    outer->Add(column_, 0, 0);
    outer->AddStretchSpacer(1);
    SetSizer(outer);
    SetScrollRate(10, 10);
    outer->Fit(this);
    Layout();
    SetVirtualSize(outer->GetMinSize());
    AdjustScrollbars();
}

// The control is created as a child window, so the side bar owns it and controls_ holds plain
// pointers. Whoever destroys one must also take it out of the sizer and the vector.
ControlItem* SideBarPanel::MakeControl(zkx::NativeID id)
{
    return CreateControlItemForParameterOrDummy(id, document_, SideBarAttributes(), this, wxID_ANY,
                                                wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
}

bool SideBarPanel::ShowsRelocatedActualValues() const
{
    return document_ != nullptr && document_->Core().Ids().HasFeatureBit(app::kRelocatedActualValuesFeatureBit);
}

// The ids now shown go to SideBarIdToAdd, which may refuse the new one or put another in its
// place, so the id added can differ from the argument. During a log nothing is added, because the
// header line has already fixed the columns.
bool SideBarPanel::AddParameterControl(zkx::NativeID id)
{
    if (logging_) {
        ShowError(zkx::texts::application::E300.GetText());
        return false;
    }
    std::vector<zkx::NativeID> shown;
    for (const ControlItem* control : controls_)
        shown.push_back(ValueIdOf(control));
    const std::optional<zkx::NativeID> toAdd = app::SideBarIdToAdd(id, ShowsRelocatedActualValues(), shown);
    if (!toAdd)
        return false;
    ControlItem* control = MakeControl(*toAdd);
    if (control == nullptr)
        return false;
    // The size is read before push_back: with three items the new one becomes row 3, behind the
    // last item and ahead of the log button. Swapping the two steps would put it one row too low.
    if (column_ != nullptr)
        column_->Insert(controls_.size(), control, 0, wxEXPAND, 0);
    controls_.push_back(control);
    if (!constructing_) {
        UpdateLayout();
        UpdatePaneSize();
    }
    EnableLogButton();
    return true;
}

// An index out of range is ignored, so callers can pass a failed lookup's -1. Nothing is laid out
// here; the caller does that once it has finished.
void SideBarPanel::RemoveParameterControl(int index)
{
    if (index < 0 || index >= static_cast<int>(controls_.size()))
        return;
    ControlItem* control = controls_[static_cast<size_t>(index)];
    // The sizer must let go of the window before it is destroyed.
    if (column_ != nullptr)
        column_->Detach(control);
    controls_.erase(controls_.begin() + index);
    control->Destroy();
    EnableLogButton();
}

// The second index is the place the item has afterwards, not a gap between items. Moving 0 to 2 in
// A, B, C first leaves B, C and then inserts A at 2, giving B, C, A. The sizer goes through the
// same two steps, which keeps its rows matched to the vector.
void SideBarPanel::MoveParameterControl(int from, int to)
{
    const int count = static_cast<int>(controls_.size());
    if (from < 0 || from >= count || to < 0 || to >= count || from == to)
        return;
    ControlItem* control = controls_[static_cast<size_t>(from)];
    controls_.erase(controls_.begin() + from);
    controls_.insert(controls_.begin() + to, control);
    if (column_ != nullptr) {
        column_->Detach(control);
        column_->Insert(static_cast<size_t>(to), control, 0, wxEXPAND);
    }
    UpdateLayout();
    control->SetFocus();
}

bool SideBarPanel::HasRealControl() const
{
    return std::any_of(controls_.begin(), controls_.end(), [](const ControlItem* c) { return c->IsRealItem(); });
}

// Flag i belongs to controls_[i], so the menu rules can work with plain indices instead of
// windows.
std::vector<bool> SideBarPanel::RealFlags() const
{
    std::vector<bool> real;
    for (const ControlItem* control : controls_)
        real.push_back(control->IsRealItem());
    return real;
}

void SideBarPanel::EnableLogButton()
{
    if (logButton_ != nullptr)
        logButton_->Enable(HasRealControl());
}

void SideBarPanel::UpdateLayout()
{
    if (GetSizer() == nullptr)
        return;
    GetSizer()->Layout();
    if (errorItem_ != nullptr && errorItem_->GetSizer() != nullptr)
        errorItem_->GetSizer()->SetSizeHints(errorItem_);
    // The scroll range comes from the virtual size, so it has to follow the sizer's new minimum
    // before the scroll bars are adjusted.
    SetVirtualSize(GetSizer()->GetMinSize());
    AdjustScrollbars();
    Refresh();
}

void SideBarPanel::ScrollToEnd()
{
    // Far past the end; the window stops at its last row.
    constexpr int kFarDown = 100000;
    Scroll(GetViewStart().x, kFarDown);
}

wxSize SideBarPanel::GetContentSize() const
{
    return BarContentSize(this);
}

void SideBarPanel::UpdatePaneSize()
{
    UpdateBarPaneSize(this);
}

// The first match wins, and -1 means that no item has the id. Searching for 0 would find an item
// without a value id, so DragOver rules that out itself.
int SideBarPanel::GetControlIndex(zkx::NativeID id) const
{
    for (size_t i = 0; i < controls_.size(); ++i)
        if (ValueIdOf(controls_[i]) == id)
            return static_cast<int>(i);
    return -1;
}

// Only the height counts; x is ignored, so a point beside a narrow item still hits it. An item
// with top 40 and height 20 covers y from 40 to 59. The point must be in client coordinates.
int SideBarPanel::GetControlIndexAt(const wxPoint& point) const
{
    for (size_t i = 0; i < controls_.size(); ++i) {
        const wxRect rect = controls_[i]->GetRect();
        if (rect.GetTop() <= point.y && point.y <= rect.GetTop() + rect.GetHeight() - 1)
            return static_cast<int>(i);
    }
    return -1;
}

void SideBarPanel::ShowError(const wxString& message)
{
    zk::ShowMessageBox(static_cast<wxWindow*>(this), message.ToStdWstring(), nullptr, zk::message_style::kError);
}

std::span<const zkx::NativeID> SideBarPanel::GetDefaultIds() const
{
    if (document_ == nullptr)
        return {};
    return document_->Core().Family().Capabilities().defaultSideBarIds;
}

std::wstring SideBarPanel::GetSettingsPrefix() const
{
    if (document_ == nullptr)
        return {};
    const zkx::InverterDocumentCore& core = document_->Core();
    return app::SideBarSettingsPrefix(!core.Family().Capabilities().keepsSettingsPerDeviceName,
                                      core.Values().GetString(zkx::kDeviceNameId, zkx::kValueKey, L""));
}

// The count covers each item, but one without a value id writes no id of its own: three items with
// ids 5, 0 and 7 give a count of 3 and ids at places 0 and 2.
void SideBarPanel::SaveParameterControls()
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings == nullptr)
        return;
    const wxString group = zkx::GetWindowConfigPath(this) + "/";
    const std::wstring prefix = GetSettingsPrefix();
    settings->Write(group + app::SideBarCountKey(prefix), static_cast<long>(controls_.size()));
    for (size_t i = 0; i < controls_.size(); ++i) {
        const zkx::NativeID id = ValueIdOf(controls_[i]);
        // Going through int32_t stores the same number whether long has 32 or 64 bits: 0x80000001
        // is written as -2147483647 on both.
        if (id != 0)
            settings->Write(group + app::SideBarIdKey(prefix, i), static_cast<long>(static_cast<int32_t>(id)));
    }
    settings->Flush();
}

// The planned ids go through AddParameterControl like any other, so one that it refuses is simply
// left out. Without a settings object not even the default ids are added.
void SideBarPanel::RestoreParameterControls()
{
    const wxConfigBase* settings = wxConfigBase::Get(true);
    if (settings == nullptr)
        return;
    const app::ConfigSideBarSource source(*settings, zkx::GetWindowConfigPath(this));
    for (const zkx::NativeID id :
         app::PlanSideBarRestore(source, GetSettingsPrefix(), GetDefaultIds(), GetName().ToStdWstring()))
        AddParameterControl(id);
}

// Taking the last item each time spares the erase from shifting the others.
void SideBarPanel::RemoveAllControls()
{
    while (!controls_.empty())
        RemoveParameterControl(static_cast<int>(controls_.size()) - 1);
}

// Lays out only the column within its present size; unlike UpdateLayout it leaves the outer sizer
// and the error item's size hints alone.
void SideBarPanel::RefitColumn()
{
    if (column_ != nullptr)
        column_->Layout();
    if (GetSizer() != nullptr)
        SetVirtualSize(GetSizer()->GetMinSize());
    AdjustScrollbars();
    Refresh();
}

void SideBarPanel::SetName(const wxString& name)
{
    // The list belongs to the old name: keep it there before the new one loads.
    if (document_ != nullptr && !constructing_)
        SaveParameterControls();
    // The settings path is worked out from this window, so the save has to come before this line
    // and the restore after it.
    wxWindow::SetName(name);
    RemoveAllControls();
    EnableLogButton();
    RestoreParameterControls();
    RefitColumn();
}

// The save must run while document_ is still set, since the settings prefix is built from it. A
// second call finds it null and writes nothing.
void SideBarPanel::ReleaseDocument()
{
    if (document_ != nullptr) {
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
        SaveParameterControls();
    }
    document_ = nullptr;
    for (ControlItem* control : controls_)
        control->SetDocument(nullptr);
    if (errorItem_ != nullptr)
        errorItem_->SetDocument(nullptr);
}

void SideBarPanel::RefreshValues()
{
    for (ControlItem* control : controls_)
        control->RequestValue();
    if (errorItem_ != nullptr)
        errorItem_->RequestValue();
    // Asked for last, the drive id's reply closes the cycle.
    if (document_ != nullptr)
        document_->Core().Drive().RequestValue(zkx::document_notification::kDriveIdValue);
}

void SideBarPanel::OnDocumentEvent(wxCommandEvent& event)
{
    if (document_ == nullptr)
        return;
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    if (id == zkx::document_notification::kDriveIdValue) {
        // StopLog leaves the drive id listener registered, so its notices can still arrive after a
        // log; this flag decides whether they write a line.
        if (logging_)
            WriteLogLine();
    } else if (id == zkx::document_notification::kCompareValuesOrDataSet) {
        RebuildParameterControls();
    }
}

// Replaces items in place, so order and indices stay as they were. Only ids of the two parameter
// groups are touched, and parameters marked as having no data set are skipped. It does nothing
// during a log, which is why StopLog calls it afterwards.
void SideBarPanel::RebuildParameterControls()
{
    if (logging_)
        return;
    for (size_t i = 0; i < controls_.size(); ++i) {
        const zkx::NativeID id = ValueIdOf(controls_[i]);
        const uint16_t group = zkx::NativeIdGroup(id);
        if (group != zkx::kParameterGroup && group != zkx::kSecondDataSetGroup)
            continue;
        if (document_ != nullptr && document_->Core().Values().GetBool(id, names::kNoDataSet, false))
            continue;
        // The new item is made before the old one goes, so a failed creation leaves the old one in
        // place.
        ControlItem* replacement = MakeControl(id);
        if (replacement == nullptr)
            continue;
        ControlItem* old = controls_[i];
        if (column_ != nullptr) {
            column_->Detach(old);
            column_->Insert(i, replacement, 0, wxEXPAND);
        }
        old->Destroy();
        controls_[i] = replacement;
    }
    UpdateLayout();
    UpdatePaneSize();
    EnableLogButton();
}

void SideBarPanel::OnContextMenu(wxContextMenuEvent& event)
{
    if (logging_) {
        ShowError(zkx::texts::application::E301.GetText());
        return;
    }
    wxPoint screen = event.GetPosition();
    // A menu opened from the keyboard brings no position, so the pointer's place chooses the item.
    if (screen == wxDefaultPosition)
        screen = wxGetMousePosition();
    // The index is kept in a member because the menu's command handlers, which get no item of
    // their own, act on it.
    menuIndex_ = GetControlIndexAt(ScreenToClient(screen));
    if (menuIndex_ < 0)
        return;
    ControlItem* control = controls_[static_cast<size_t>(menuIndex_)];
    control->DrawSelectionFrame();
    const app::SideBarMenuEnabling enabling = app::GetSideBarMenuEnabling(menuIndex_, RealFlags());
    // The weak reference turns null when the window is destroyed, whereas the plain pointer would
    // dangle.
    wxWeakRef<ControlItem> shown(control);
    {
        zkx::PopupMenu menu(this);
        menu.Append(kUpId, side_bar_texts::Up.GetText(), side_bar_texts::UpHelp.GetText());
        menu.Append(kDownId, side_bar_texts::Down.GetText(), side_bar_texts::DownHelp.GetText());
        menu.Append(kTopId, side_bar_texts::Top.GetText(), side_bar_texts::TopHelp.GetText());
        menu.Append(kBottomId, side_bar_texts::Bottom.GetText(), side_bar_texts::BottomHelp.GetText());
        menu.AppendSeparator();
        menu.Append(kRemoveId, side_bar_texts::Remove.GetText(), side_bar_texts::RemoveHelp.GetText());
        menu.Enable(kUpId, enabling.up);
        menu.Enable(kTopId, enabling.top);
        menu.Enable(kDownId, enabling.down);
        menu.Enable(kBottomId, enabling.bottom);
        menu.Popup();
    }
    // The remove command may have destroyed the item.
    if (shown)
        shown->ClearFeedback();
}

// A negative target means that there is nowhere to move. The same real flags decide which menu
// entries are enabled.
void SideBarPanel::SortCommand(app::SideBarMove move)
{
    const int target = app::SideBarMoveTarget(move, menuIndex_, RealFlags());
    if (target >= 0)
        MoveParameterControl(menuIndex_, target);
}

void SideBarPanel::OnMoveUp(wxCommandEvent&)
{
    SortCommand(app::SideBarMove::kUp);
}

void SideBarPanel::OnMoveDown(wxCommandEvent&)
{
    SortCommand(app::SideBarMove::kDown);
}

void SideBarPanel::OnMoveTop(wxCommandEvent&)
{
    SortCommand(app::SideBarMove::kTop);
}

void SideBarPanel::OnMoveBottom(wxCommandEvent&)
{
    SortCommand(app::SideBarMove::kBottom);
}

void SideBarPanel::OnRemove(wxCommandEvent&)
{
    if (menuIndex_ < 0 || menuIndex_ >= static_cast<int>(controls_.size()))
        return;
    RemoveParameterControl(menuIndex_);
    // The old index would now point at the item that moved up, so it is cleared.
    menuIndex_ = -1;
    RefitColumn();
}

// Reached through the event table and through the binding on the error item, whose positions are
// relative to that item. They are converted first: a click at (5, 4) in an item placed at (10,
// 300) becomes (15, 304), which its rectangle contains.
void SideBarPanel::OnMouse(wxMouseEvent& event)
{
    event.Skip();
    if (!event.LeftDClick() || errorItem_ == nullptr)
        return;
    auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
    const wxPoint at = source != nullptr && source != this
                           ? ScreenToClient(source->ClientToScreen(event.GetPosition()))
                           : event.GetPosition();
    if (!errorItem_->GetRect().Contains(at))
        return;
    // The command is posted, so it is handled only after this mouse event has finished.
    if (wxWindow* top = zkx::FindOutermostTopLevel(this))
        wxPostEvent(top, zkxCommandEvent(wxString(panel_names::kErrorWindow) + "()"));
}

void SideBarPanel::OnControlNotDropped(wxCommandEvent& event)
{
    // Only a release outside the side bar takes the item off; one over it
    // whose drop did not arrive must not lose what the user only moved.
    if (logging_ || (IsShownOnScreen() && GetScreenRect().Contains(wxGetMousePosition())))
        return;
    // The event's id carries the item's value id; if no item shows it, the index is -1 and nothing
    // is removed.
    RemoveParameterControl(GetControlIndex(static_cast<zkx::NativeID>(event.GetId())));
    UpdateLayout();
}

void SideBarPanel::OnControlGrown(wxCommandEvent&)
{
    // Notices queued while the bar was being built find it laid out already.
    if (column_ == nullptr || column_->CalcMin().x <= column_->GetSize().x)
        return;
    UpdateLayout();
    UpdatePaneSize();
}

void SideBarPanel::OnSize(wxSizeEvent& event)
{
    event.Skip();
}

// Update carries out the repaint queued by the layout before the frame is drawn. An index out of
// range still gets the layout, but no frame.
void SideBarPanel::HighlightAt(int index)
{
    UpdateLayout();
    Update();
    if (index < 0 || index >= static_cast<int>(controls_.size()))
        return;
    for (ControlItem* other : controls_)
        other->ClearFeedback();
    controls_[static_cast<size_t>(index)]->DrawSelectionFrame();
}

// Two kinds of drag share this code. For a real item already in the bar, draggedIndex_ keeps its
// original place and dragPosition_ its present one. For any other id draggedIndex_ stays -1 and
// dragPosition_ is the place of a spacer standing in for the new item. Both are -1 when no drag is
// under way.
void SideBarPanel::DragOver(const wxPoint& point)
{
    // The pointer is inside again, so a restore queued by LeaveDrag must not run.
    leavePending_ = false;
    int k = GetControlIndexAt(point);
    if (dragPosition_ < 0 && draggedIndex_ < 0) {
        const int own = GetControlIndex(DataObjectZIVNativeID::GetDraggedId());
        if (DataObjectZIVNativeID::GetDraggedId() != 0 && own >= 0 &&
            controls_[static_cast<size_t>(own)]->IsRealItem()) {
            draggedIndex_ = dragPosition_ = own;
            HighlightAt(own);
        }
    }
    // Off the items means the end. With three items and no drag position yet that is 3, one past
    // the last; once the moving item is among the three, it is 2.
    if (k < 0)
        k = static_cast<int>(controls_.size()) - (dragPosition_ >= 0 ? 1 : 0);
    if (k == dragPosition_ || k < 0)
        return;
    if (dragPosition_ >= 0) {
        const ControlItem* moving = controls_[static_cast<size_t>(dragPosition_)];
        const wxRect target = controls_[static_cast<size_t>(k)]->GetRect();
        const int height = moving->GetSize().GetHeight();
        const int low = std::min(k, dragPosition_);
        const int high = std::max(k, dragPosition_);
        bool realBetween = false;
        // A real item strictly between the two places means that the pointer has already passed a
        // whole item, so the move need not wait for the height test.
        for (int i = low + 1; i < high; ++i)
            realBetween = realBetween || controls_[static_cast<size_t>(i)]->IsRealItem();
        // The swap waits until the moved item would lie under the pointer; otherwise the two would
        // change places back and forth. Say an item 20 high is dragged down over a target with top
        // 100 and height 60: it moves only from y 140 on. The target then covers 80 to 139 and the
        // moved item 140 to 159, so the next event finds the pointer on the item itself.
        const bool above = k < dragPosition_ && point.y < target.GetTop() + height;
        const bool below = k > dragPosition_ && point.y > target.GetTop() + target.GetHeight() - 1 - height;
        if (!above && !below && !realBetween)
            return;
        MoveParameterControl(dragPosition_, k);
        dragPosition_ = k;
        HighlightAt(k);
        return;
    }
    ControlItem* placeholder =
        CreateControlItem(std::wstring(panels::control_item_type::kSpacer), zk::PropertyMap(), nullptr, this,
                          wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, "ControlItem");
    if (placeholder == nullptr)
        return;
    if (column_ != nullptr)
        column_->Insert(controls_.size(), placeholder, 0, wxEXPAND);
    // The spacer is first appended like any new item, then moved to k. With three items and k at 1
    // it goes from 3 to 1; with k at 3 it is already in place and only the layout is due.
    controls_.push_back(placeholder);
    const int end = static_cast<int>(controls_.size()) - 1;
    if (k < end)
        MoveParameterControl(end, k);
    else
        UpdateLayout();
    dragPosition_ = std::min(k, end);
    HighlightAt(dragPosition_);
}

// An item of the bar goes back to its original place when restoring and otherwise stays where the
// drag left it. A spacer is removed in both cases.
void SideBarPanel::EndDrag(bool restore)
{
    if (draggedIndex_ >= 0) {
        if (restore && dragPosition_ >= 0)
            MoveParameterControl(dragPosition_, draggedIndex_);
        const int index = restore ? draggedIndex_ : dragPosition_;
        if (index >= 0 && index < static_cast<int>(controls_.size())) {
            for (ControlItem* other : controls_)
                other->ClearFeedback();
            ControlItem* control = controls_[static_cast<size_t>(index)];
            if (control->IsDragging())
                control->DrawDropHighlight();
        }
    } else if (dragPosition_ >= 0 && dragPosition_ < static_cast<int>(controls_.size())) {
        RemoveParameterControl(dragPosition_);
        // After a drop DropParameter does the layout itself, once the new item is in.
        if (restore)
            UpdateLayout();
    }
    dragPosition_ = -1;
    draggedIndex_ = -1;
}

void SideBarPanel::LeaveDrag()
{
    leavePending_ = true;
    // The call waits for the next turn of the event loop. DragOver or KeepDragForDrop can clear
    // the flag before then, and of two queued calls only the first acts.
    CallAfter([this] {
        if (leavePending_) {
            leavePending_ = false;
            EndDrag(true);
        }
    });
}

void SideBarPanel::KeepDragForDrop()
{
    leavePending_ = false;
}

// Dropping N on the spacer in A, spacer, B gives target 1; the spacer goes, N is appended at 2 and
// then moved to 1, giving A, N, B. An item moved within the bar already stands at its target, so
// adding it is refused and the final move does nothing.
wxDragResult SideBarPanel::DropParameter(zkx::NativeID id, int x, int y, wxDragResult suggested)
{
    // The placeholder goes with EndDrag, so the target is where it stood.
    int target = dragPosition_ >= 0 ? dragPosition_ : GetControlIndexAt(wxPoint(x, y));
    EndDrag(false);
    if (document_ == nullptr || !document_->Core().Values().HasParameter(zkx::ToParameterGroupId(id))) {
        UpdateLayout();
        ShowError(zkx::texts::application::E302.GetText());
        return wxDragNone;
    }
    AddParameterControl(id);
    // The lookup uses the exchanged id, because that is the one AddParameterControl may have
    // stored.
    const int shown = GetControlIndex(app::ExchangeSideBarId(id, ShowsRelocatedActualValues()));
    if (shown >= 0 && target >= 0) {
        // Taking the item out from before the target shifts the rest up by one. With N, A, B and
        // target 2, N moves to 1 and lands between A and B.
        if (shown < target)
            --target;
        MoveParameterControl(shown, std::min(target, static_cast<int>(controls_.size()) - 1));
    }
    UpdateLayout();
    return suggested;
}

void SideBarPanel::OnLogButton(wxCommandEvent&)
{
    if (logging_)
        StopLog();
    else
        StartLog();
}

void SideBarPanel::StartLog()
{
    if (logging_ || document_ == nullptr)
        return;
    wxString folder;
    int filter = 0;
    zkx::ReadWindowString(this, "LogPath", folder);
    zkx::ReadWindowInt(this, "LogFilter", filter);
    zkx::WildcardBuilder types;
    // The TAB type has to stay first: StartLogTo takes filter index 0 as TAB and any other as
    // comma.
    types.AddExcelTabCsv();
    types.AddCsv();
    types.AddTxt();
    wxFileDialog dialog(this, side_bar_texts::OpenCsvFile.GetText(), folder, wxString(), types.GetWildcard(),
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, "filedlg");
    zkx::FitFileDialogToScreen(dialog);
    dialog.SetFilterIndex(filter);
    if (dialog.ShowModal() != wxID_OK)
        return;
    zkx::WriteWindowString(this, "LogPath", dialog.GetDirectory());
    zkx::WriteWindowInt(this, "LogFilter", dialog.GetFilterIndex());
    StartLogTo(dialog.GetPath(), dialog.GetFilterIndex());
}

// The file is created before any state changes, so a failure leaves the bar as it was. The header
// is written before the listener is added, which keeps it ahead of the value lines.
bool SideBarPanel::StartLogTo(const wxString& path, int typeIndex)
{
    if (logging_ || document_ == nullptr)
        return false;
    if (!valueLog_.Create(path.ToStdWstring(), typeIndex == 0 ? L"\t" : L",")) {
        ShowError(zkx::texts::application::ErrorFileCreate.Format1(path.ToStdWstring()));
        return false;
    }
    logging_ = true;
    SetDropTarget(nullptr);
    if (logButton_ != nullptr)
        logButton_->SetLabel(side_bar_texts::StopLog.GetText());
    WriteLogHeader();
    document_->Core().Listeners().AddValueListener(static_cast<wxEvtHandler*>(this), kDocumentEventId,
                                       zkx::document_notification::kDriveIdValue);
    return true;
}

void SideBarPanel::StopLog()
{
    // The flag must be cleared first, or RebuildParameterControls would return at once and data
    // set changes ignored during the log would not be caught up.
    logging_ = false;
    if (logButton_ != nullptr)
        logButton_->SetLabel(side_bar_texts::StartLog.GetText());
    valueLog_.Close();
    SetDropTarget(new ZIVDropTarget(this));
    RebuildParameterControls();
}

// Needs a document, which the caller checks. The test that skips items must stay the same as in
// WriteLogLine, or values would end up under the wrong headings.
void SideBarPanel::WriteLogHeader()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    std::vector<std::wstring> fields{side_bar_texts::Timestamp.GetText()};
    for (const ControlItem* control : controls_) {
        const app::SideBarLogColumn column = app::GetSideBarLogColumn(ValueIdOf(control));
        if (!control->IsRealItem() || !core.Values().HasParameter(column.parameterId))
            continue;
        fields.push_back(app::SideBarLogHeaderField(column, core.Values().GetString(column.parameterId, zkx::kLabelKey, L""),
                                                    core.Values().GetDisplayUnit(column.parameterId, column.valueKey)));
    }
    valueLog_.WriteLine(fields);
}

void SideBarPanel::WriteLogLine()
{
    const zkx::InverterDocumentCore& core = document_->Core();
    if (!core.Link().IsConnected())
        return;
    const wxDateTime now = wxDateTime::UNow();
    // The milliseconds are padded to three digits: with a point as separator 7 ms reads .007,
    // where an unpadded 7 would read as seven tenths.
    std::vector<std::wstring> fields{
        (now.Format("%x %H:%M:%S") + zk::GetDecimalSeparator() + wxString::Format("%03d", now.GetMillisecond()))
            .ToStdWstring()};
    for (const ControlItem* control : controls_) {
        const app::SideBarLogColumn column = app::GetSideBarLogColumn(ValueIdOf(control));
        if (!control->IsRealItem() || !core.Values().HasParameter(column.parameterId))
            continue;
        // A value that is not there becomes an empty field, so the later columns keep their
        // places.
        fields.push_back(app::SideBarLogValueField(
            core.Values().GetValue(column.parameterId, column.valueKey, zk::VariantValue(std::wstring())),
            core.Values().GetLong(column.parameterId, zkx::kPrecKey, -1)));
    }
    valueLog_.WriteLine(fields);
}

// The base class takes over the data object. The side bar pointer is not owned; the window owns
// this target in turn.
ZIVDropTarget::ZIVDropTarget(SideBarPanel* sideBar) : wxDropTarget(new DataObjectZIVNativeID()), sideBar_(sideBar)
{
}

wxDragResult ZIVDropTarget::OnDragOver(wxCoord x, wxCoord y, wxDragResult suggested)
{
    sideBar_->DragOver(wxPoint(x, y));
    return suggested;
}

void ZIVDropTarget::OnLeave()
{
    sideBar_->LeaveDrag();
}

// When the base class refuses the drop, the restore queued by LeaveDrag stays pending and puts the
// list back.
bool ZIVDropTarget::OnDrop(wxCoord x, wxCoord y)
{
    if (!wxDropTarget::OnDrop(x, y))
        return false;
    sideBar_->KeepDragForDrop();
    return true;
}

wxDragResult ZIVDropTarget::OnData(wxCoord x, wxCoord y, wxDragResult suggested)
{
    // GetData fills the data object, so it must come before the id is read. On failure the drag is
    // undone here, because OnDrop has already cancelled the queued restore.
    if (!GetData()) {
        sideBar_->EndDrag(true);
        return wxDragNone;
    }
    const auto* data = static_cast<const DataObjectZIVNativeID*>(GetDataObject());
    return sideBar_->DropParameter(data->GetId(), x, y, suggested);
}
