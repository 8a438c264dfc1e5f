/*
 * Keeps a main window in step with the document it shows. SetDocument attaches or drops a document
 * and resets the remembered state; UpdateFromDocument compares the core's state with it and builds
 * a pane once per change, leaving the full set-up of a ready document to ShowDocumentPanes. The
 * listeners registered there bring value notifications to OnDocumentEvent. When the features
 * change, RecreateFrame makes a second window, hands document and view over to it and queues an
 * exit for itself.
 */
#include "app/main_frame.h"

#include "app/frame_transfers.h"
#include "app/main_frame_windows.h"
#include "app/panes/document_facts_of.h"
#include "shell/inverter_document.h"
#include "shell/main_panel.h"
#include "model/connect_failure_report.h"
#include "model/document_ids.h"
#include "model/document_notification_ids.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/app/version_text.h"
#include "zk/restext/message_texts.h"
#include "zkx/controls/status_bar.h"
#include "zkx/widgets/command_event.h"

#include <wx/checkbox.h>
#include <wx/menu.h>
#include <wx/textctrl.h>

namespace {

using zkx::DocumentState;

constexpr int kDeviceStateFieldId = 6046;
constexpr int kAutoWriteMenuId = 6005;
// Used by the reconnection path and by the check box handler, so both send the same selection.
constexpr auto kWriteModifiedDataSets = zkx::ParameterEditing::WhatToWrite::kModifiedDataSets;

// Null when the frame has no status bar or one of another class, so callers test the result.
zkx::StatusBar* ProgramStatusBar(const wxFrame& frame)
{
    return dynamic_cast<zkx::StatusBar*>(frame.GetStatusBar());
}


// E122, then the document closes.
void ReportUnloadableDocument(MainFrame& frame, const zkx::InverterDocumentCore& core)
{
    zkx::ReportDocumentWithoutData(core, &frame);
    // Queued, so the document is not closed in the middle of the update that found it unloadable.
    // TryBefore only compares the pointer, so the document may be gone by then.
    auto* close = new wxCommandEvent(wxEVT_MENU, wxID_CLOSE);
    close->SetClientData(frame.GetDocument());
    wxQueueEvent(&frame, close);
}

} // namespace

// Null also for a document without a device port, so callers need only one test before they use
// the drive.
InverterDocument* MainFrame::GetDeviceDocument() const
{
    InverterDocument* document = GetInverterDocument();
    return document && document->Core().Connection().HasDevicePort() ? document : nullptr;
}


void MainFrame::OnInternalIdle()
{
    // The toolkit's own idle work keeps the update-UI events going.
    DocFrame::OnInternalIdle();
    if (!firstIdle_)
        return;
    // Cleared before the batch runs, so an idle pass nested in a job cannot start the batch again.
    firstIdle_ = false;
    batchJobs_.RunBatch();
    if (!HasDocument() && !currentPane_)
        ShowWelcome();
}

void MainFrame::UpdateFromDocument()
{
    // SetDocument takes bars and panes down while the window closes; an update now could build
    // them again.
    if (IsClosing())
        return;
    InverterDocument* document = GetInverterDocument();
    zkx::StatusBar* statusBar = ProgramStatusBar(*this);
    if (!document) {
        menus_.UpdateMenus();
        if (statusBar)
            statusBar->RemoveFieldControl(kManualFieldId);
        SetTitle(WindowTitle());
        return;
    }
    document->UpdateStatusBar(this);
    // Looked up after UpdateStatusBar, so the control is the one now in the bar, or null when the
    // field is absent.
    if (statusBar)
        statusFields_.BindManualField(statusBar->FindFieldTextCtrl(kManualFieldId));

    zkx::InverterDocumentCore& core = document->Core();
    const auto state = static_cast<std::int32_t>(core.GetState());
    // Coming from 0, an update that finds kReady stores it and sets up the panes; the next one
    // finds kReady again, skips the switch and keeps the pane.
    if (state != lastDocumentState_) {
        lastDocumentState_ = state;
        switch (core.GetState()) {
        case DocumentState::kDisconnected:
        case DocumentState::kDisconnectedAutoPort:
            ReportUnloadableDocument(*this, core);
            // The queued close takes the document away, so the rest of the refresh is skipped.
            return;
        case DocumentState::kConnecting:
            CreateConnectPane();
            break;
        case DocumentState::kConnected:
            CreatePane(app::CommandPane::kEmptySchematic);
            break;
        case DocumentState::kReady:
            ShowDocumentPanes();
            break;
        // Other states keep the pane but are remembered, so kConnecting, kReconnecting,
        // kConnecting builds the connect pane twice.
        default:
            break;
        }
    }

    wxCheckBox* autoWrite = toolBar_.GetAutoWriteCheckBox();
    if (core.Connection().HasDevicePort()) {
        // In state kConnected a link that is down is not shown as lost; the bar goes to 2 through
        // the other branch.
        if (!core.Link().IsConnected() && lastDocumentState_ != static_cast<std::int32_t>(DocumentState::kConnected)) {
            if (statusBar) {
                statusBar->SetConnectionState(1);
                document->ShowDeviceState(statusBar->FindFieldTextCtrl(kDeviceStateFieldId));
            }
        } else if (statusBar) {
            // Values edited while the link was down go to the drive once it is back.
            if (statusBar->GetConnectionState() == 1 && core.GetState() == DocumentState::kReady &&
                autoWrite && autoWrite->IsChecked() && !core.Connection().IsThreadReturning())
                CurrentFrameTransfers().WriteParameters(this, core, kWriteModifiedDataSets);
            // Set after the test above, which needs the old value: 1 followed by a live link is a
            // reconnection, and the next update reads 2 and writes nothing.
            statusBar->SetConnectionState(2);
        }
    }

    // The core owns the flag and the controls follow it. SetValue sends no check box event, so
    // OnAutoWriteCheckbox does not run from here.
    if (autoWrite)
        autoWrite->SetValue(core.IsAutoWrite());
    if (wxMenuBar* menuBar = GetMenuBar()) {
        if (wxMenuItem* item = menuBar->FindItem(kAutoWriteMenuId); item && item->IsEnabled() && item->IsCheckable())
            item->Check(core.IsAutoWrite());
    }
    menus_.UpdateMenus();
}


bool MainFrame::TryBefore(wxEvent& event)
{
    // The document manager would close whichever document is current when
    // the command arrives; one posted for a document closes that one only.
    if (event.GetEventType() == wxEVT_MENU && event.GetId() == wxID_CLOSE) {
        if (void* named = static_cast<wxCommandEvent&>(event).GetClientData()) {
            if (named == GetDocument() && GetDocumentManager())
                GetDocumentManager()->CloseDocument(GetDocument());
            // Swallowed even when the named document is no longer shown, or the manager would go
            // on to close its current one.
            return true;
        }
    }
    return DocFrame::TryBefore(event);
}

void MainFrame::SetDocument(zkx::Document* document)
{
    // Done before the base class swaps the document, while the old one can still be reached from
    // here.
    if (InverterDocument* current = GetInverterDocument())
        current->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
    DocFrame::SetDocument(document);
    if (IsClosing()) {
        RemovePane();
        sideBar_.Hide();
        taskBar_.Hide();
        CloseDocumentWindows(*this);
        toolBar_.Destroy();
        menus_.HideSelectionMenu();
        menus_.HideAdministrationMenu();
        return;
    }
    // Makes the next update react whatever the state is, even when the same document is set again.
    lastDocumentState_ = 0;
    taskBar_.SetTaskText(wxString());
    menus_.UpdateMenus();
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
        CreatePane(app::CommandPane::kEmptySchematic);
}

void MainFrame::ShowDocumentPanes()
{
    InverterDocument* document = GetInverterDocument();
    if (InverterDocument* device = GetDeviceDocument()) {
        if (zkx::StatusBar* statusBar = ProgramStatusBar(*this)) {
            statusBar->RemoveFieldControl(MainFrameStatusFields::kAccessLevelFieldId);
            device->ShowDeviceState(statusBar->GetFieldTextCtrl(kDeviceStateFieldId));
            statusFields_.ShowAccessLevelField();
        }
        auto* self = static_cast<wxEvtHandler*>(this);
        // Both values arrive under one event id; OnDocumentEvent tells them apart by the event's
        // integer. SetDocument removes these entries before a document is set up again.
        device->Core().Listeners().AddValueListener(self, kDocumentEventId, zkx::document_notification::kDriveIdValue);
        device->Core().Listeners().AddValueListener(self, kDocumentEventId, zkx::kDriveStateId);
    }
    toolBar_.Create();
    menus_.ShowSelectionMenu();
    menus_.ShowAdministrationMenu();
    menus_.UpdateMenus();
    sideBar_.Show();
    taskBar_.Show();
    // Changes to AUI panes show only after Update, hence one call for the bars and another after
    // the command pane.
    auiManager_.Update();
    Refresh();
    Update();

    if (MakeDocumentFacts(document).IsOscilloscopeFile()) {
        if (document->Core().Scopes().FindDeviceScope())
            CreatePane(app::CommandPane::kScope);
        else
            CreatePane(app::CommandPane::kInternalScope);
    } else {
        CreatePane(app::CommandPane::kCockpit);
    }
    auiManager_.Update();
    Refresh();
}

void MainFrame::OnDocumentEvent(wxCommandEvent& event)
{
    InverterDocument* document = GetDeviceDocument();
    zkx::StatusBar* statusBar = ProgramStatusBar(*this);
    if (!document || !statusBar)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    const auto id = static_cast<zkx::NativeID>(event.GetInt());
    if (id == zkx::document_notification::kDriveIdValue && core.Link().IsConnected())
        statusBar->SignalActivity();
    else if (id == zkx::kDriveStateId)
        document->ShowDeviceState(statusBar->FindFieldTextCtrl(kDeviceStateFieldId));

    // Checked after either value, since the change is reported through the flag and not through an
    // id of its own.
    if (!core.Features().GetFeaturesChanged())
        return;
    // Cleared first, so the notifications still queued rebuild nothing.
    core.Features().SetFeaturesChanged(false);
    RecreateEveryMainFrame(*this);
}

void MainFrame::OnAutoWriteCheckbox(wxCommandEvent&)
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    zkx::InverterDocumentCore& core = document->Core();
    const wxCheckBox* autoWrite = toolBar_.GetAutoWriteCheckBox();
    if (!autoWrite) {
        core.SetAutoWrite(false);
        return;
    }
    core.SetAutoWrite(autoWrite->IsChecked());
    // Ticking the box sends the edits already made; clearing it only stops later writes.
    if (autoWrite->IsChecked())
        CurrentFrameTransfers().WriteParameters(this, core, kWriteModifiedDataSets);
}

void MainFrame::RecreateFrame(bool raise)
{
    CloseDocumentWindows(*this);
    // Noted before the window is restored, because the size and position copied below must be the
    // normal ones. The new window gets the state back at the end.
    const bool iconised = IsIconized();
    const bool maximised = IsMaximized();
    if (iconised)
        Iconize(false);
    if (maximised)
        Maximize(false);

    auto* frame = new MainFrame(GetDocumentManager(), nullptr, wxID_ANY, zk::CurrentAppServices().GetDisplayName());
    frame->toolBar_.SetProgramWidth(toolBar_.GetProgramWidth());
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
        toolBar_.Destroy();
        // Must be done here, because the base SetDocument called below bypasses the override that
        // would remove the listeners.
        document->Core().Listeners().RemoveListener(static_cast<wxEvtHandler*>(this));
        const bool saves = zk::CurrentAppServices().GetAccessLevel() >= document->Core().Features().GetRequiredWriteLevel();
        document->SetSaveEnabled(saves);
        document->SetSaveAsEnabled(saves);
        frame->sideBar_.SetText(sideBar_.GetText());
        wxView* view = GetView();
        frame->SetView(view);
        if (view)
            view->SetFrame(frame);
        // SetDocument leaves a ready document to the next update, so the update follows at once to
        // fill the new window.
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
    // The new task bar starts without text, so the old text is replayed to the new window as a
    // command.
    if (!taskBar_.GetTaskText().empty())
        wxQueueEvent(frame, new zkxCommandEvent(taskBar_.GetTaskText()));
    // Queued, because this can run inside one of the window's own handlers, such as
    // OnDocumentEvent.
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, wxID_EXIT));
}

void MainFrame::OnSize(wxSizeEvent& event)
{
    for (const char* name : {"TaskBar", "SideBar"}) {
        // An unknown name gives a pane info that is not Ok, which covers bars not yet created.
        if (wxAuiPaneInfo& pane = auiManager_.GetPane(name); pane.IsOk() && pane.window)
            pane.window->Refresh(true);
    }
    if (currentPane_)
        currentPane_->Refresh(true);
    toolBar_.FitToFrameWidth();
    // Skipped so that the other size handlers still lay out the window.
    event.Skip();
}
