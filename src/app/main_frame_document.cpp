#include "app/main_frame.h"

#include "app/frame_transfers.h"
#include "documents/ui/dravik_file_documents.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/main_panel.h"
#include "drives/dravik/link/dravik_ids.h"
#include "model/document_notification_ids.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/app/version_text.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace {

using zkx::DocumentState;

constexpr int kDeviceStateFieldId = 6046;
constexpr int kAccessLevelFieldId = 6047;
constexpr int kAutoWriteMenuId = 6005;
constexpr int kAccessLevelCommandId = 8064;
constexpr auto kWriteModifiedDataSets = zkx::InverterDocumentCore::WhatToWrite::kModifiedDataSets;

zkx::StatusBar* ProgramStatusBar(const wxFrame& frame)
{
    return dynamic_cast<zkx::StatusBar*>(frame.GetStatusBar());
}

const zkx::ResText* AccessLevelName(int level)
{
    namespace names = zkx::texts::access_level;
    switch (level) {
    case zk::kAccessMmi:
        return &names::MMI;
    case zk::kAccessUser:
        return &names::User;
    case zk::kAccessOem:
        return &names::Oem;
    case zk::kAccessApplication:
        return &names::Application;
    case zk::kAccessDeveloper:
        return &names::Developer;
    default:
        return nullptr;
    }
}

} // namespace

InverterDocument* MainFrame::GetDeviceDocument() const
{
    InverterDocument* document = GetInverterDocument();
    return document && document->Core().HasDevicePort() ? document : nullptr;
}

bool MainFrame::HasReadyDeviceDocument() const
{
    const InverterDocument* document = GetDeviceDocument();
    return HasView() && document && document->Core().GetState() == DocumentState::kReady;
}

void MainFrame::OnInternalIdle()
{
    // The toolkit's own idle work keeps the update-UI events going.
    DocFrame::OnInternalIdle();
    if (!firstIdle_)
        return;
    firstIdle_ = false;
    batchJobs_.RunBatch();
    if (!HasDocument() && !currentPane_)
        ShowWelcome();
}

void MainFrame::UpdateFromDocument()
{
    if (IsClosing())
        return;
    InverterDocument* document = GetInverterDocument();
    zkx::StatusBar* statusBar = ProgramStatusBar(*this);
    if (!document) {
        UpdateMenus();
        if (statusBar)
            statusBar->RemoveFieldControl(kManualFieldId);
        SetTitle(WindowTitle());
        return;
    }
    document->UpdateStatusBar(this);
    if (statusBar)
        BindDoubleClickOnce(statusBar->FindFieldTextCtrl(kManualFieldId), boundManualField_,
                            &MainFrame::OnManualFieldDoubleClick);

    zkx::InverterDocumentCore& core = document->Core();
    const auto state = static_cast<std::int32_t>(core.GetState());
    if (state != lastDocumentState_) {
        lastDocumentState_ = state;
        switch (core.GetState()) {
        case DocumentState::kDisconnected:
        case DocumentState::kDisconnectedAutoPort:
            ReportUnloadableDocument();
            return;
        case DocumentState::kConnecting:
            CreateConnectPane();
            break;
        case DocumentState::kConnected:
            CreateEmptySchematicPane();
            break;
        case DocumentState::kReady:
            ShowDocumentPanes();
            break;
        default:
            break;
        }
    }

    if (core.HasDevicePort()) {
        if (!core.IsConnected() && lastDocumentState_ != static_cast<std::int32_t>(DocumentState::kConnected)) {
            if (statusBar) {
                statusBar->SetConnectionState(1);
                document->ShowDeviceState(statusBar->FindFieldTextCtrl(kDeviceStateFieldId));
            }
        } else if (statusBar) {
            // Values edited while the link was down go to the drive once it is back.
            if (statusBar->GetConnectionState() == 1 && core.GetState() == DocumentState::kReady &&
                autoWriteCheckBox_ && autoWriteCheckBox_->IsChecked() && !core.IsThreadReturning())
                CurrentFrameTransfers().WriteParameters(this, core, kWriteModifiedDataSets);
            statusBar->SetConnectionState(2);
        }
    }

    if (autoWriteCheckBox_)
        autoWriteCheckBox_->SetValue(core.IsAutoWrite());
    if (wxMenuBar* menuBar = GetMenuBar()) {
        if (wxMenuItem* item = menuBar->FindItem(kAutoWriteMenuId); item && item->IsEnabled() && item->IsCheckable())
            item->Check(core.IsAutoWrite());
    }
    UpdateMenus();
}

void MainFrame::ReportUnloadableDocument()
{
    // Logged in every run; the box only where someone watches.
    zk::ShowMessageBox(this, zkx::texts::application::E122.GetText(), nullptr, zk::message_style::kError);
    auto* close = new wxCommandEvent(wxEVT_MENU, wxID_CLOSE);
    close->SetClientData(GetDocument());
    wxQueueEvent(this, close);
}

bool MainFrame::TryBefore(wxEvent& event)
{
    // The document manager would close whichever document is current when
    // the command arrives; one posted for a document closes that one only.
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == wxID_CLOSE) {
        if (void* named = static_cast<wxCommandEvent&>(event).GetClientData()) {
            if (named == GetDocument() && GetDocumentManager())
                GetDocumentManager()->CloseDocument(GetDocument());
            return true;
        }
    }
    return DocFrame::TryBefore(event);
}

void MainFrame::SetDocument(zkx::Document* document)
{
    if (InverterDocument* current = GetInverterDocument())
        current->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    DocFrame::SetDocument(document);
    if (IsClosing()) {
        RemovePane();
        sideBar_.Hide();
        taskBar_.Hide();
        CloseDocumentWindows();
        DestroyToolBar();
        HideSelectionMenu();
        HideAdministrationMenu();
        return;
    }
    lastDocumentState_ = 0;
    taskText_.clear();
    UpdateMenus();
    InverterDocument* inverterDocument = GetInverterDocument();
    if (!inverterDocument) {
        Enable();
        if (zkx::StatusBar* statusBar = ProgramStatusBar(*this)) {
            statusBar->RemoveFieldControl(kDeviceStateFieldId);
            statusBar->SetConnectionState(0);
        }
        ShowWelcome();
        return;
    }
    // A ready document gets its panes from the next update.
    if (inverterDocument->Core().GetState() != DocumentState::kReady)
        CreateEmptySchematicPane();
}

void MainFrame::ShowDocumentPanes()
{
    InverterDocument* document = GetInverterDocument();
    if (InverterDocument* device = GetDeviceDocument()) {
        if (zkx::StatusBar* statusBar = ProgramStatusBar(*this)) {
            statusBar->RemoveFieldControl(kAccessLevelFieldId);
            device->ShowDeviceState(statusBar->GetFieldTextCtrl(kDeviceStateFieldId));
            ShowAccessLevelField();
        }
        auto* self = static_cast<wxEvtHandler*>(this);
        device->Core().Listeners().AddValueListener(self, kDocumentEventId, zkx::document_notification::kDriveIdValue);
        device->Core().Listeners().AddValueListener(self, kDocumentEventId, dravik::kDriveStateId);
    }
    CreateToolBar();
    ShowSelectionMenu();
    ShowAdministrationMenu();
    UpdateMenus();
    sideBar_.Show();
    taskBar_.Show();
    auiManager_.Update();
    Refresh();
    Update();

    if (dynamic_cast<DravikOscilloscopeDocument*>(document)) {
        if (document->Core().FindDeviceScope())
            CreateScopePane();
        else
            CreateInternalScopePane();
    } else {
        CreateCockpitPane();
    }
    auiManager_.Update();
    Refresh();
}

void MainFrame::OnTimer(wxTimerEvent&)
{
    if (HasReadyDeviceDocument()) {
        zkx::InverterDocumentCore& core = GetDeviceDocument()->Core();
        core.Drive().RequestValue(dravik::kDriveStateId);
        if (core.HasParameter(zkx::kActiveDataSetId))
            core.Drive().RequestValue(zkx::kActiveDataSetId);
    }
    UpdateDeviceCommands();
}

void MainFrame::OnRefreshTimer(wxCommandEvent&)
{
    if (!HasReadyDeviceDocument())
        return;
    sideBar_.RefreshValues();
    if (currentPane_)
        currentPane_->RefreshValues();
}

void MainFrame::OnDocumentEvent(wxCommandEvent& event)
{
    InverterDocument* document = GetDeviceDocument();
    zkx::StatusBar* statusBar = ProgramStatusBar(*this);
    if (!document || !statusBar)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    if (id == zkx::document_notification::kDriveIdValue && core.IsConnected())
        statusBar->SignalActivity();
    else if (id == dravik::kDriveStateId)
        document->ShowDeviceState(statusBar->FindFieldTextCtrl(kDeviceStateFieldId));

    if (!core.GetFeaturesChanged())
        return;
    // Cleared first, so the notifications still queued rebuild nothing.
    core.SetFeaturesChanged(false);
    RecreateEveryMainFrame();
}

void MainFrame::OnAutoWriteCheckbox(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    if (!autoWriteCheckBox_) {
        core.SetAutoWrite(false);
        return;
    }
    core.SetAutoWrite(autoWriteCheckBox_->IsChecked());
    if (autoWriteCheckBox_->IsChecked())
        CurrentFrameTransfers().WriteParameters(this, core, kWriteModifiedDataSets);
}

void MainFrame::RecreateFrame(bool raise)
{
    CloseDocumentWindows();
    const bool iconised = IsIconized();
    const bool maximised = IsMaximized();
    if (iconised)
        Iconize(false);
    if (maximised)
        Maximize(false);

    auto* frame = new MainFrame(GetDocumentManager(), nullptr, wxID_ANY, zk::CurrentAppServices().GetDisplayName());
    frame->programWidth_ = programWidth_;
    frame->SetSize(GetSize());
    frame->Move(GetPosition());
    frame->Show();
    wxMenuBar* oldMenus = GetMenuBar();
    wxMenuBar* newMenus = frame->GetMenuBar();
    for (const int id : {kTaskBarMenuId, kSideBarMenuId}) {
        wxMenuItem* from = oldMenus ? oldMenus->FindItem(id) : nullptr;
        wxMenuItem* to = newMenus ? newMenus->FindItem(id) : nullptr;
        if (from && to && from->IsCheckable() && to->IsCheckable())
            to->Check(from->IsChecked());
    }

    if (InverterDocument* document = GetInverterDocument()) {
        sideBar_.Hide();
        taskBar_.Hide();
        DestroyToolBar();
        document->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
        const bool saves = zk::CurrentAppServices().GetAccessLevel() >= document->Core().GetRequiredWriteLevel();
        document->SetSaveEnabled(saves);
        document->SetSaveAsEnabled(saves);
        frame->sideBar_.SetText(sideBar_.GetText());
        wxView* view = GetView();
        frame->SetView(view);
        if (view)
            view->SetFrame(frame);
        frame->SetDocument(document);
        frame->UpdateFromDocument();
        SetView(nullptr);
        // The base drops the document only: the override's clean-up ran
        // above. Another main window exists now, so this one closes.
        DocFrame::SetDocument(nullptr);
    }

    if (iconised)
        frame->Iconize();
    else if (maximised)
        frame->Maximize();
    if (raise)
        frame->Raise();
    if (!taskText_.empty())
        wxQueueEvent(frame, new zkxCommandEvent(taskText_));
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
}

void MainFrame::ShowAccessLevelField()
{
    zkx::StatusBar* statusBar = ProgramStatusBar(*this);
    if (!statusBar)
        return;
    if (zk::CurrentAppServices().GetMaxAccessLevel() <= zk::kAccessUser) {
        statusBar->RemoveFieldControl(kAccessLevelFieldId);
        return;
    }
    wxTextCtrl* field = statusBar->GetFieldTextCtrl(kAccessLevelFieldId);
    if (!field)
        return;
    field->SetToolTip(wxString(zkx::texts::access_level::Current.GetText()));
    field->SetBackgroundColour(statusBar->GetBackgroundColour());
    BindDoubleClickOnce(field, boundAccessLevelField_, &MainFrame::OnAccessLevelFieldDoubleClick);
    const int level = zk::CurrentAppServices().GetAccessLevel();
    if (const zkx::ResText* name = AccessLevelName(level)) {
        field->ChangeValue(wxString(name->GetText()));
        return;
    }
    zk::ReportUnexpectedCase(level, __FILE__, __LINE__, zk::ReportRepeat::kOncePerCause);
    field->ChangeValue(wxString());
}

void MainFrame::BindDoubleClickOnce(wxTextCtrl* field, wxWeakRef<wxTextCtrl>& bound,
                                    void (MainFrame::*handler)(wxMouseEvent&))
{
    // The field outlives many updates; a second binding would open two panes.
    if (!field || bound.get() == field)
        return;
    field->Bind(wxEVT_LEFT_DCLICK, handler, this);
    bound = field;
}

void MainFrame::OnManualFieldDoubleClick(wxMouseEvent&)
{
    CreateControlPane();
}

void MainFrame::OnAccessLevelFieldDoubleClick(wxMouseEvent&)
{
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, kAccessLevelCommandId));
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    for (const char* name : {"TaskBar", "SideBar"}) {
        if (wxAuiPaneInfo& pane = auiManager_.GetPane(name); pane.IsOk() && pane.window)
            pane.window->Refresh(true);
    }
    if (currentPane_)
        currentPane_->Refresh(true);
    event.Skip();
}
