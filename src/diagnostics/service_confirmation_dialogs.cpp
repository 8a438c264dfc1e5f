/*
 * Asks the user to confirm a service operation, starts it on the drive and closes once the drive
 * reports success. The base class builds the window and handles the button and the reply's result.
 * A derived dialog supplies the texts, the operation and the binding for its own reply event.
 * Control runs from the button through OnAction to StartOperation, then comes back later as an
 * event to OnReply, so the dialog stays open in between.
 */
#include "diagnostics/service_confirmation_dialogs.h"

#include "diagnostics/model/error_state_texts.h"
#include "diagnostics/model/service_dialog_texts.h"
#include "diagnostics/service_dialog_layout.h"
#include "shell/inverter_document.h"
#include "model/drive_reply_notices.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/stattext.h>

namespace {

// Mode 1 deletes the whole history through its own table.
constexpr int32_t kDeleteWholeHistory = 1;

} // namespace

ServiceConfirmationDialog::ServiceConfirmationDialog(InverterDocument* document, wxWindow* parent,
                                                     const wxString& title, const wxString& name,
                                                     const wxString& warning, const wxString& actionLabel)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kServiceDialogStyle, name)
    , document_(document)
{
    zkx::SetAppIcon(this);
    auto* text = new wxStaticText(this, wxID_ANY, warning, wxDefaultPosition, wxDefaultSize, 0, "staticText");
    LayOutServiceDialog(*this, text, {MakeServiceButton(*this, kActionId, actionLabel)});

    // Closes by an ordinary close event, the same way as after a successful reply.
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(false); }, kServiceDialogCloseMenu);
    Bind(wxEVT_BUTTON, &ServiceConfirmationDialog::OnAction, this, kActionId);
}

void ServiceConfirmationDialog::OnAction(wxCommandEvent&)
{
    // Without a document there is no drive to ask; the dialog reports this and stays open.
    if (document_ == nullptr) {
        zk::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    // Each press queues another operation; a refusal has no reply to wait for.
    StartOperation(*document_);
}

void ServiceConfirmationDialog::OnReply(const zkx::DriveResultNotice& event, const zkx::ResText& failure)
{
    // Any nonzero result shows the text chosen by the derived dialog and leaves the window open,
    // so the user can try again. Zero closes it.
    if (event.GetResult() != 0) {
        zk::ReportError(this, failure.GetText());
        return;
    }
    Close(false);
}

DeleteErrorHistoryDialog::DeleteErrorHistoryDialog(InverterDocument* document, wxWindow* parent,
                                                   const wxString& title, const wxString& name)
    : ServiceConfirmationDialog(document, parent, title, name, diagnostics::texts::DeleteHistoryWarning.GetText(),
                                diagnostics::texts::DeleteHistoryButton.GetText())
{
    // Bound here and not in the base class because the event type and the failure text differ from
    // one operation to the other.
    Bind(zkx::zkxEVT_DELETE_ERROR_HISTORY_REPLY,
         [this](zkx::DriveResultNotice& event) { OnReply(event, zkx::texts::application::E261); });
}

void DeleteErrorHistoryDialog::StartOperation(InverterDocument& document)
{
    // The token names this dialog as receiver, which brings the result to the binding made in the
    // constructor.
    document.Core().Drive().DeleteErrorHistory(GetReplyToken(), kDeleteWholeHistory);
}

EthernetipParameterResetDialog::EthernetipParameterResetDialog(InverterDocument* document, wxWindow* parent,
                                                               const wxString& title, const wxString& name)
    : ServiceConfirmationDialog(document, parent, title, name, diagnostics::texts::EthernetIpResetWarning.GetText(),
                                diagnostics::texts::EthernetIpResetButton.GetText())
{
    Bind(zkx::zkxEVT_RESET_ETHERNETIP_REPLY,
         [this](zkx::DriveResultNotice& event) { OnReply(event, zkx::texts::application::E263); });
}

void EthernetipParameterResetDialog::StartOperation(InverterDocument& document)
{
    // Returns without waiting for the drive; the outcome arrives as the reset reply event.
    document.Core().Drive().ResetEthernetIp(GetReplyToken());
}
