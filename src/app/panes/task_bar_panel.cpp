/*
 * Builds the collapsible groups of the task bar and turns clicks on them into text commands posted
 * to the outermost window. The constructor creates the groups from facts about the document and
 * then subscribes to it; a matching notification refills the Parameter group and lays the bar out
 * again. groups_ remembers the last open group, so a command goes out only when that changes, and
 * code that opens a group itself records it there first. The document must outlive the
 * subscription, which ends in ReleaseDocument or, failing that, in the destructor.
 */
#include "app/panes/task_bar_panel.h"

#include "app/panes/bar_pane_size.h"
#include "app/panes/document_facts_of.h"
#include "shell/inverter_document.h"
#include "model/document_notification_ids.h"
#include "feature_base/pictures/picture_files.h"
#include "zk/app/app_services.h"
#include "zk/language/resources_folder.h"
#include "zk/platform/program_file.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/error_texts.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/taskbar/task_bar.h"
#include "zkx/taskbar/task_bar_item_group.h"
#include "zkx/widgets/command_event.h"

#include <wx/filename.h>
#include <wx/settings.h>
#include <wx/sizer.h>

#include <filesystem>

namespace {

namespace id = app::task_bar_id;
namespace texts = zkx::texts::application;
namespace notification = zkx::document_notification;

constexpr wchar_t kDefaultPicture[] = L"parameter.png";
constexpr int kScrollRate = 20;
constexpr int kControlPanelBorder = 10;

// Read once per bar, while the groups are chosen: a later change of access level neither adds nor
// removes groups on an existing bar.
app::WindowFacts CurrentWindowFacts()
{
    app::WindowFacts facts;
    facts.accessLevel_ = zk::CurrentAppServices().GetAccessLevel();
    facts.vendor_ = zkx::texts::brand::Vendor.GetText();
    return facts;
}

bool CockpitLayoutExists()
{
    return std::filesystem::exists(zk::platform::ProgramFile().parent_path() / app::kCockpitLayout);
}

} // namespace

// Carries the entry rules out on the Parameter group; a picture that does
// not load falls back to the default one.
class TaskBarPanel::EntrySink : public app::ParameterEntrySink {
public:
    // Keeps references to the panel and the group, so a sink must not outlive the
    // UpdateParameterEntries call that creates it. The default bitmap is loaded once there and
    // shared by all entries that need it.
    EntrySink(TaskBarPanel& panel, zkx::TaskBarItemGroup& group, wxBitmap defaultPicture)
        : panel_(panel), group_(group), defaultPicture_(std::move(defaultPicture))
    {
    }
    void AddEntry(int entryId, const std::wstring& text, const std::wstring& picture) override
    {
        group_.AddEntry(entryId, text, Picture(picture));
    }
    void SetEntryText(int index, const std::wstring& text) override { group_.SetEntryText(index, text); }
    void SetEntryPicture(int index, const std::wstring& picture) override
    {
        group_.SetEntryBitmap(index, Picture(picture));
    }
    void RemoveEntry(int index) override { group_.RemoveEntry(index); }
    void ReportTooHigh(std::int32_t key) override { panel_.ReportTooHigh(key); }

private:
    wxBitmap Picture(const std::wstring& fileName) const
    {
        // A missing picture is not reported, because the default one takes its place; an
        // unreadable file is still logged by LoadTaskImage.
        const wxBitmap picture = panel_.LoadTaskImage(fileName, false);
        return picture.IsOk() ? picture : defaultPicture_;
    }

    TaskBarPanel& panel_;
    zkx::TaskBarItemGroup& group_;
    wxBitmap defaultPicture_;
};

wxIMPLEMENT_DYNAMIC_CLASS(TaskBarPanel, wxScrolledWindow);

// Group reports are matched by id range, so the id of a further group must lie between kCockpit
// and kInternalOscilloscope to reach OnTaskGroup.
wxBEGIN_EVENT_TABLE(TaskBarPanel, wxScrolledWindow)
    EVT_MENU_RANGE(id::kFirstParameterEntry, id::kLastParameterEntry, TaskBarPanel::OnParameterGroupEntry)
    EVT_MENU_RANGE(id::kCockpit, id::kInternalOscilloscope, TaskBarPanel::OnTaskGroup)
    EVT_COMMAND_ENTER(id::kDocumentEvent, TaskBarPanel::OnDocumentEvent)
wxEND_EVENT_TABLE()

TaskBarPanel::TaskBarPanel(InverterDocument* document, wxWindow* parent, const wxPoint& pos, const wxSize& size,
                           const wxString& name)
    // The bar scrolls when its groups are taller than the pane.
    : wxScrolledWindow(parent, wxID_ANY, pos, size, wxTAB_TRAVERSAL | wxVSCROLL, name), document_(document)
{
    SetBackgroundColour(wxColour(199, 203, 209));
    CreateControls();
    if (document_ == nullptr)
        return;
    // Both notifications arrive under the same command id; OnDocumentEvent tells them apart by the
    // event's integer.
    auto* self = static_cast<wxEvtHandler*>(this);
    document_->Core().Listeners().AddValueListener(self, id::kDocumentEvent, notification::kCompareValuesOrDataSet);
    document_->Core().Listeners().AddValueListener(self, id::kDocumentEvent, notification::kNamesOrParameterSet);
}

// Does nothing after ReleaseDocument, which has already unsubscribed and cleared document_.
TaskBarPanel::~TaskBarPanel()
{
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
}

void TaskBarPanel::CreateControls()
{
    SetScrollRate(0, kScrollRate);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    taskBar_ = new zkx::TaskBar(this);
    sizer->Add(taskBar_, 0, wxEXPAND);
    // The spacer is sizer item 1 until SetControlPanel inserts a panel at that index and pushes it
    // down to 2.
    sizer->AddStretchSpacer(1);

    const app::DocumentFacts facts = MakeDocumentFacts(document_);
    for (const app::TaskGroup& group : app::OfferedTaskGroups(facts, CurrentWindowFacts(), CockpitLayoutExists())) {
        const wxString text = group.text_->GetText();
        // The handle has to be in groups_ before the entries are filled, since FindParameterGroup
        // looks the group up through it.
        groups_.AddGroup(group, taskBar_->AddItem(group.id_, "group", text));
        if (group.id_ == id::kParameter)
            UpdateParameterEntries();
    }

    taskBar_->GetSizer()->Fit(taskBar_);
    sizer->Fit(this);
    SetSizer(sizer);
}

// Null when the bar was default-constructed, when the group is not offered (handle 0), or when the
// item is of another type; callers must check.
zkx::TaskBarItemGroup* TaskBarPanel::FindParameterGroup() const
{
    const std::int32_t handle = groups_.GetHandle(id::kParameter);
    if (taskBar_ == nullptr || handle == 0)
        return nullptr;
    return dynamic_cast<zkx::TaskBarItemGroup*>(taskBar_->FindItem(handle));
}

void TaskBarPanel::UpdateParameterEntries()
{
    zkx::TaskBarItemGroup* group = FindParameterGroup();
    if (group == nullptr)
        return;
    const std::wstring table =
        document_ != nullptr ? document_->Core().Ids().GetFilterGroupTable(true, false) : std::wstring();
    // The default picture is loaded with reporting on, since no further picture stands behind it.
    EntrySink sink(*this, *group, LoadTaskImage(kDefaultPicture, true));
    group->BeginEntryChanges();
    parameterEntries_.Fill(table, sink);
    group->EndEntryChanges();
}

// The bitmap may be invalid, so callers check IsOk(). Messages name the file without folder or
// extension: brand.csv is logged as 'brand'.
wxBitmap TaskBarPanel::LoadTaskImage(const wxString& fileName, bool reportErrors) const
{
    const std::wstring path = zk::MakeResourcePath(fileName.ToStdWstring());
    const PictureFile& picture = LoadPictureFile(path);
    const std::wstring name = wxFileName(path).GetName().ToStdWstring();
    const std::wstring label = GetLabel().ToStdWstring();
    if (picture.status_ == PictureStatus::kMissing && reportErrors)
        LogPictureFaultOnce(texts::E1101, name, label, path);
    else if (picture.status_ == PictureStatus::kInvalid)
        LogPictureFaultOnce(texts::E1102, name, label, path);
    return picture.bitmap_;
}

void TaskBarPanel::ReportTooHigh(std::int32_t key)
{
    // insert() yields false for a key already in the set. With groups 1 to 101, the row for -1 and
    // groups 1 to 100 take all 101 entry ids, so key 101 is shown once and later refills return
    // here.
    if (!reportedTooHigh_.insert(key).second)
        return;
    zk::ShowMessageBox(static_cast<wxWindow*>(this), texts::E1201.Format1(std::to_wstring(key)), nullptr,
                       zk::message_style::kError);
}

bool TaskBarPanel::ExpandGroup(int groupId, bool expand)
{
    if (taskBar_ == nullptr)
        return false;
    const std::int32_t handle = groups_.GetHandle(groupId);
    // A group the document is not offered leaves the last group alone, so
    // the next change still sends its command.
    if (taskBar_->FindItem(handle) == nullptr)
        return false;
    // Closing leaves the last group as it was, so the bar's report of it can count as a change and
    // send a command.
    if (!expand) {
        taskBar_->CollapseItem(handle);
        return true;
    }
    // Recorded before expanding, so that the bar's report of the expansion finds no change and
    // sends no command.
    groups_.SetLastGroup(handle);
    return taskBar_->ExpandItem(handle);
}

bool TaskBarPanel::ExpandScopeGroup(bool expand)
{
    return ExpandGroup(id::kOscilloscope, expand);
}

bool TaskBarPanel::ExpandInternalScopeGroup(bool expand)
{
    return ExpandGroup(id::kInternalOscilloscope, expand);
}

void TaskBarPanel::ExpandParameterGroup()
{
    const std::int32_t handle = groups_.GetHandle(id::kParameter);
    if (taskBar_ == nullptr || handle == 0 || groups_.GetLastGroup() == handle)
        return;
    groups_.SetLastGroup(handle);
    taskBar_->ExpandItem(handle);
}

// The panel should be a child of this bar, because the bar's sizer positions it. On false the bar
// keeps no pointer to it.
bool TaskBarPanel::SetControlPanel(wxWindow* panel)
{
    if (panel == nullptr || controlPanel_ != nullptr || GetSizer() == nullptr)
        return false;
    controlPanel_ = panel;
    GetSizer()->Insert(1, panel, 0, wxEXPAND | wxLEFT | wxTOP, kControlPanelBorder);
    Relayout();
    UpdatePaneSize();
    return true;
}

bool TaskBarPanel::RemoveControlPanel(bool relayout)
{
    if (controlPanel_ == nullptr || GetSizer() == nullptr)
        return false;
    // Detach only takes the window out of the sizer; doing it before Destroy keeps the sizer from
    // holding a pointer to a dead window.
    GetSizer()->Detach(controlPanel_);
    controlPanel_->Destroy();
    controlPanel_ = nullptr;
    if (relayout)
        Relayout();
    return true;
}

void TaskBarPanel::ReleaseDocument()
{
    if (document_ != nullptr)
        document_->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    // No relayout, as the bar itself is about to go. Clearing document_ afterwards makes a second
    // call and the destructor skip the unsubscribing.
    RemoveControlPanel(false);
    document_ = nullptr;
}

void TaskBarPanel::Relayout()
{
    if (GetSizer() == nullptr)
        return;
    GetSizer()->Layout();
    // The virtual size follows the content's minimum height, so the bar scrolls once that exceeds
    // the pane.
    SetVirtualSize(GetSizer()->GetMinSize());
    AdjustScrollbars();
    Refresh();
    if (GetParent() != nullptr)
        GetParent()->Refresh();
}

void TaskBarPanel::UpdatePaneSize()
{
    UpdateBarPaneSize(this);
}

// Stacks the two parts: the wider one sets the width and the heights add up. A 200 x 400 bar with
// a 300 x 120 panel gives 300 x 520, plus the width of a vertical scroll bar, which is included
// whether or not one is showing.
wxSize TaskBarPanel::DoGetBestSize() const
{
    wxSize size = taskBar_ != nullptr ? taskBar_->GetBestSize() : wxSize(0, 0);
    if (controlPanel_ != nullptr) {
        const wxSize panel = controlPanel_->GetBestSize();
        size.Set(std::max(size.GetWidth(), panel.GetWidth()), size.GetHeight() + panel.GetHeight());
    }
    size.IncBy(wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), 0);
    return size;
}

// Posted, not processed on the spot, so the receiver runs only after the current handler has
// returned. Without a top-level window the command is dropped.
void TaskBarPanel::PostCommand(const wxString& text)
{
    if (wxWindow* top = zkx::FindOutermostTopLevel(this))
        wxPostEvent(top, zkxCommandEvent(text));
}

void TaskBarPanel::OnTaskGroup(wxCommandEvent&)
{
    if (taskBar_ == nullptr)
        return;
    // Asks the bar what is open now instead of trusting the event's id. When opening one group
    // closes its neighbour, two reports arrive, but only the first finds a change and sends a
    // command.
    const std::optional<std::wstring> command = groups_.Change(taskBar_->GetExpandedItem());
    if (!command)
        return;
    Relayout();
    // An opened group may be wider than the pane: its texts would be cut.
    UpdatePaneSize();
    // Repaints at once, so the bar shows its new state before the receiver starts on the command.
    Update();
    PostCommand(*command);
}

// The id selects a key by its offset from kFirstParameterEntry. With keys -1, 1, 2, 7, offset 3
// sends parameterpanel(7), while offset 4 has no key and sends nothing.
void TaskBarPanel::OnParameterGroupEntry(wxCommandEvent& event)
{
    if (const std::optional<std::wstring> command = parameterEntries_.EntryCommand(event.GetId()))
        PostCommand(*command);
}

void TaskBarPanel::OnDocumentEvent(wxCommandEvent& event)
{
    const auto notified = static_cast<zkx::NativeID>(event.GetInt());
    if (notified != notification::kCompareValuesOrDataSet && notified != notification::kNamesOrParameterSet)
        return;
    // The refill can change the number of entries and so the height, which is why the layout and
    // scroll range are renewed after it.
    UpdateParameterEntries();
    Relayout();
}
