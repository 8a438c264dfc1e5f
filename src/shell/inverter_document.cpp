/*
 * Joins the toolkit's document to the family's core. Calls from the core go through Shell to the
 * document, its windows and its dialogs; calls from the toolkit go through the overrides to the
 * core, or are refused. Scope notices arrive as thread events and are passed to the core's scopes.
 * UpdateStatusBar reads the core's state afresh at each call and adds or removes the status fields
 * to match.
 */
#include "shell/inverter_document.h"

#include "shell/control_warning_dialog.h"
#include "shell/drive_type_flags_receiver.h"
#include "shell/listener_notice_queue.h"
#include "shell/main_panel.h"
#include "shell/window_makers.h"
#include "documents/port_choice_rules.h"
#include "model/read_progress.h"
#include "shell/transfer/transfer_runners.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/status_bar.h"
#include "zkx/message/message_box.h"
#include "zkx/scope/scope_notifiers.h"

#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/gauge.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

wxIMPLEMENT_ABSTRACT_CLASS(InverterDocument, zkx::Document);

namespace {

// Beside the drive's state while the first read left parameters out.
constexpr wxWindowID kIncompleteFieldId = 6048;
const wxColour kIncompleteColour(255, 160, 64);

// The cast checks nothing, so the handle must have been made from a wxWindow pointer.
wxWindow* ToWindow(zk::WindowHandle handle)
{
    return static_cast<wxWindow*>(handle);
}

} // namespace

// What the core sees of the document. It refers to the document without owning it, and as a nested
// class it may read the private replyTarget_.
class InverterDocument::Shell : public zkx::DocumentShell {
public:
    explicit Shell(InverterDocument& document) : document_(document) {}

    void UpdateAllViews() override { document_.UpdateAllViews(); }
    std::wstring GetFilePath() const override { return document_.GetFilename().ToStdWstring(); }
    void SetFilePath(const std::wstring& path, bool notifyViews) override
    {
        document_.SetFilename(path, notifyViews);
    }
    bool IsModified() const override { return document_.IsModified(); }
    void SetModified(bool modified) override { document_.Modify(modified); }
    zk::WindowHandle GetDocumentWindow() const override { return document_.GetDocumentWindow(); }
    zk::WindowHandle GetParentWindow() const override { return document_.GetParentWindow(); }
    bool HasView() const override { return !document_.GetViews().empty(); }
    void SetTitle(const std::wstring& title) override { document_.SetTitle(title); }
    void SetSavedOnce() override { document_.SetDocumentSaved(true); }
    void SetBusy(bool busy) override
    {
        // The toolkit counts these calls, so each SetBusy(true) needs its own SetBusy(false)
        // before the normal cursor returns.
        if (busy)
            wxBeginBusyCursor();
        else
            wxEndBusyCursor();
    }
    void PostListenerEvent(zkx::ListenerHandle handler, int32_t eventId, int32_t integer, int32_t extra) override
    {
        // The handle must have been registered as a wxEvtHandler pointer, as
        // InverterDocViewFrame::GetListenerHandle does; a pointer to another base class could hold
        // a different address. The notice is queued, so a listener's code does not run in the
        // middle of the core's notification.
        notices_.Post(static_cast<wxEvtHandler*>(handler), eventId, integer, extra);
    }
    int AskSaveQuestion(const zkx::SaveQuestion& question) override
    {
        // Reads three buttons, so the question must carry at least that many. Only the second
        // passes its id along; the first and third pass just their labels.
        return zkx::ShowSaveQuestionDialog(ToWindow(question.parent), question.question, question.caption,
                                           question.style, question.buttons[0].label, question.buttons[1].id,
                                           question.buttons[1].label, question.buttons[2].label);
    }
    int AskYesNo(zk::WindowHandle parent, const std::wstring& caption, const std::wstring& question) override
    {
        return zkx::ShowMessageDialog(ToWindow(parent), question, caption, zk::message_style::kYesNo | zk::message_style::kIconQuestion);
    }
    int ShowControlWarning(zk::WindowHandle parent) override
    {
        return ShowControlWarningDialog(ToWindow(parent));
    }
    int RunWriteDialog(const zkx::WriteDialogRequest& request) override
    {
        WriteJob job;
        // The parameters come from the core and not from the request, which only names the ids to
        // write and how to write them.
        job.vector = document_.Core().GetParameters();
        job.ids = request.ids;
        job.accessLevel = request.writeLevel;
        job.writeMode = request.writeMode;
        job.portString = request.portString;
        job.writtenIds = request.writtenIds;
        return RunWriteParametersDialog(&document_.Core(), ToWindow(request.parent), job);
    }
    int ShowDifferentValuesDialog(zk::WindowHandle parent, const std::vector<zkx::NativeID>& ids) override
    {
        WindowRequest request;
        request.document = &document_;
        request.parent = ToWindow(parent);
        request.name = L"frame";
        request.ids = ids;
        return CurrentWindowMakers().RunDialog(WindowKey::DifferentParameterValuesDialog, request);
    }
    bool Save() override { return document_.Save(); }
    bool SaveCopyTo(const std::wstring& path) override
    {
        // A path already taken, by a file or a folder, gives false before anything is written, so
        // a copy never replaces what is there.
        return !wxFileName::Exists(path) && document_.DoSaveDocument(path);
    }
    std::wstring GetDefaultExtension() const override
    {
        const wxDocTemplate* docTemplate = document_.GetDocumentTemplate();
        // A document made without a template has no extension to offer and gives an empty string.
        return docTemplate ? docTemplate->GetDefaultExtension().ToStdWstring() : std::wstring();
    }
    zkx::ReplyToken GetReplyToken() const override { return document_.replyTarget_.GetToken(); }
    std::vector<zkx::ReplyToken> GetDriveTypeFlagsTargets() const override
    {
        return document_.GetDriveTypeFlagsTargets();
    }

private:
    InverterDocument& document_;
    ListenerNoticeQueue notices_;
};

// shell_ is declared before core_, so it exists when makeCore takes it and is destroyed after the
// core that refers to it. While makeCore runs, core_ and replyTarget_ do not exist yet, so the
// core's constructor must not make shell calls that need them.
InverterDocument::InverterDocument(const CoreFactory& makeCore)
    : shell_(std::make_unique<Shell>(*this)), core_(makeCore(*shell_))
{
    Bind(zkx::zkxEVT_SCOPE_NOTIFY, &InverterDocument::OnScopeNotice, this);
    Bind(zkx::zkxEVT_INTERNAL_SCOPE_NOTIFY, &InverterDocument::OnScopeNotice, this);
}

// Defined here because the header only declares Shell, and unique_ptr needs the complete type to
// delete it.
InverterDocument::~InverterDocument() = default;

void InverterDocument::OnScopeNotice(wxThreadEvent& event)
{
    // Both kinds of notice end here; the event's id and integer are all the core gets to tell them
    // apart.
    core_->Scopes().OnScopeNotice(event.GetId(), event.GetInt());
}

wxString InverterDocument::GetUserReadableName() const
{
    return core_->Files().GetUserReadableName();
}

bool InverterDocument::OnNewDocument()
{
    return core_->OnNewDocument();
}

// Refuses every path without touching the file or calling the base class. OnSaveDocument does the
// same.
bool InverterDocument::OnOpenDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnSaveDocument(const wxString&)
{
    return false;
}

bool InverterDocument::OnSaveModified()
{
    return core_->Files().OnSaveModified();
}

wxWindow* InverterDocument::GetDocumentWindow() const
{
    const wxList& views = GetViews();
    if (views.empty())
        return nullptr;
    // The view attached first decides the document's window, so the main window's view has to be
    // attached before those of the tool frames.
    return static_cast<wxView*>(views.GetFirst()->GetData())->GetFrame();
}

namespace {

// The first pane and the first frame below the window, depth first.
void FindDriveTypeFlagsReceivers(const wxWindow& window, const DriveTypeFlagsReceiver*& pane,
                                 const DriveTypeFlagsReceiver*& frame)
{
    // A child is tested before its own children, and a slot once filled is not replaced. With two
    // panes below the window, the first one met is kept and the second is passed over. The cast
    // works across classes that share no base, as it looks at the child's actual type.
    for (const wxWindow* child : window.GetChildren()) {
        if (const auto* receiver = dynamic_cast<const DriveTypeFlagsReceiver*>(child)) {
            if (!pane && dynamic_cast<const MainPanel*>(child))
                pane = receiver;
            else if (!frame && child->IsTopLevel())
                frame = receiver;
        }
        FindDriveTypeFlagsReceivers(*child, pane, frame);
    }
}

} // namespace

std::vector<zkx::ReplyToken> InverterDocument::GetDriveTypeFlagsTargets() const
{
    const wxWindow* window = GetDocumentWindow();
    if (!window)
        return {};
    const DriveTypeFlagsReceiver* pane = nullptr;
    const DriveTypeFlagsReceiver* frame = nullptr;
    FindDriveTypeFlagsReceivers(*window, pane, frame);
    std::vector<zkx::ReplyToken> targets;
    // The order of this list fixes the order of the result. A receiver without a reply target is
    // left out: if the pane has none and the frame has one, the result holds the frame's token
    // alone.
    for (const DriveTypeFlagsReceiver* receiver : {pane, frame})
        if (receiver && receiver->GetDriveTypeFlagsTarget() != zkx::kNoReplyTarget)
            targets.push_back(receiver->GetDriveTypeFlagsTarget());
    return targets;
}

wxView* InverterDocument::FindView(const wxString& name) const
{
    for (wxObject* object : GetViews()) {
        auto* view = static_cast<wxView*>(object);
        if (view->GetViewName() == name)
            return view;
    }
    return nullptr;
}

wxWindow* InverterDocument::GetParentWindow() const
{
    // Without a manager, a current view or a frame on that view, the search falls back to the
    // document's window, which may itself be null.
    if (wxDocManager* manager = GetDocumentManager())
        if (wxView* view = manager->GetCurrentView())
            if (view->GetFrame())
                return view->GetFrame();
    return GetDocumentWindow();
}

void InverterDocument::UpdateStatusBar(wxFrame* frame) const
{
    // The cast also gives null for a frame with no status bar or with another kind of bar.
    auto* statusBar = frame ? dynamic_cast<zkx::StatusBar*>(frame->GetStatusBar()) : nullptr;
    if (!statusBar)
        return;
    if (core_->Values().HasManualOverride()) {
        if (wxTextCtrl* manual = statusBar->GetFieldTextCtrl(kManualFieldId)) {
            manual->SetValue(zkx::texts::remote_control_state::Manual.GetText());
            manual->SetBackgroundColour(wxColour(255, 255, 0));
        }
    } else {
        statusBar->RemoveFieldControl(kManualFieldId);
    }
    if (core_->Missing().IsIncomplete()) {
        // Both colours are set, so the text stays readable even where the desktop theme uses light
        // text.
        if (wxTextCtrl* incomplete = statusBar->ShowFieldText(kIncompleteFieldId, core_->Missing().GetIncompleteText())) {
            incomplete->SetBackgroundColour(kIncompleteColour);
            incomplete->SetForegroundColour(*wxBLACK);
        }
    } else {
        statusBar->RemoveFieldControl(kIncompleteFieldId);
    }
    // A range below 1 means that no read is running. The gauge comes last, so returning here skips
    // none of the other fields.
    if (core_->Attached<zkx::ReadProgress>().range < 1) {
        statusBar->RemoveFieldControl(zkx::StatusBar::kGaugeId);
        return;
    }
    if (wxGauge* gauge = statusBar->GetFieldGauge()) {
        // The range goes first because a gauge's value must lie within it: position 120 of 300
        // would not fit a gauge still set to 100.
        gauge->SetRange(core_->Attached<zkx::ReadProgress>().range);
        gauge->SetValue(core_->Attached<zkx::ReadProgress>().position);
    }
}

bool InverterDocument::IsProtocolLibraryAvailable()
{
    // One library is enough; the second is asked about only when the first is not available.
    const zkx::PortChooserServices services = zkx::DefaultPortChooserServices();
    return services.isZivLibraryAvailable() || services.isDriveSupportAvailable();
}
