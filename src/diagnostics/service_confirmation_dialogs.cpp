#include "diagnostics/service_confirmation_dialogs.h"

#include "diagnostics/model/error_state_texts.h"
#include "diagnostics/model/service_dialog_texts.h"
#include "documents/ui/inverter_document.h"
#include "drives/dravik/commands/dravik_reply_events.h"
#include "zk/app/app_services.h"
#include "zk/app/software_errors.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/library_texts.h"
#include "zkx/app_ui/dialog_services.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>

namespace {

constexpr long kConfirmationStyle = wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCAPTION | wxCLIP_CHILDREN;
constexpr int kConfirmationBorder = 10;
constexpr int kConfirmationCloseMenu = 5006; // number-check: no drive number
// Mode 1 deletes the whole history through its own table.
constexpr int32_t kDeleteWholeHistory = 1;

} // namespace

ServiceConfirmationDialog::ServiceConfirmationDialog(InverterDocument* document, wxWindow* parent,
                                                     const wxString& title, const wxString& name,
                                                     const wxString& warning, const wxString& actionLabel)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, kConfirmationStyle, name)
    , document_(document)
{
    zkx::SetAppIcon(this);
    auto* status = new wxStatusBar(this, wxID_ANY, wxSTB_DEFAULT_STYLE, "statusBar");
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, warning, wxDefaultPosition, wxDefaultSize, 0, "staticText"), 0,
                wxEXPAND | wxALL, kConfirmationBorder);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(new wxButton(this, kActionId, actionLabel, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button"),
                 0, wxALL, kConfirmationBorder);
    buttons->AddStretchSpacer(1);
    buttons->Add(new wxButton(this, wxID_CANCEL, zkx::texts::application::Close.GetText(), wxDefaultPosition,
                              wxDefaultSize, 0, wxDefaultValidator, "button"),
                 0, wxALL, kConfirmationBorder);
    column->Add(buttons, 0, wxEXPAND | wxALL, 0);
    column->Add(status, 0, wxEXPAND | wxALL, 0);
    SetSizer(column);
    column->SetSizeHints(this);
    Layout();
    zkx::PlaceDialogNearParent(this);
    status->SetStatusText(wxString(), 0);

    Bind(wxEVT_MENU, [this](wxCommandEvent&) { Close(false); }, kConfirmationCloseMenu);
    Bind(wxEVT_BUTTON, &ServiceConfirmationDialog::OnAction, this, kActionId);
}

void ServiceConfirmationDialog::OnAction(wxCommandEvent&)
{
    if (document_ == nullptr) {
        zk::ReportInternalError(__FILE__, __LINE__);
        return;
    }
    // Each press queues another operation; a refusal has no reply to wait for.
    StartOperation(*document_);
}

void ServiceConfirmationDialog::OnReply(wxEvent& event, const zkx::ResText& failure)
{
    if (static_cast<const ZIV::DravikResultWxEvent&>(event).GetResult() != 0) {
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
    Bind(ZIV::DravikEVT_DELETE_ERROR_HISTORY_REPLY,
         [this](wxEvent& event) { OnReply(event, zkx::texts::application::E261); });
}

void DeleteErrorHistoryDialog::StartOperation(InverterDocument& document)
{
    document.Core().DeleteErrorHistory(GetReplyToken(), kDeleteWholeHistory);
}

EthernetipParameterResetDialog::EthernetipParameterResetDialog(InverterDocument* document, wxWindow* parent,
                                                               const wxString& title, const wxString& name)
    : ServiceConfirmationDialog(document, parent, title, name, diagnostics::texts::EthernetIpResetWarning.GetText(),
                                diagnostics::texts::EthernetIpResetButton.GetText())
{
    Bind(ZIV::DravikEVT_RESET_ETHERNETIP_PARAMETER_REPLY,
         [this](wxEvent& event) { OnReply(event, zkx::texts::application::E263); });
}

void EthernetipParameterResetDialog::StartOperation(InverterDocument& document)
{
    document.Core().ResetEthernetIp(GetReplyToken());
}
