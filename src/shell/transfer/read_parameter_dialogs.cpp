/*
 * Each constructor here settles the job, the link and the drive family for the base class, then
 * names the document that gets the replies.
 */
#include "shell/transfer/read_parameter_dialogs.h"

#include "model/inverter_document_core.h"

wxIMPLEMENT_CLASS(ReadParametersDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ReadParameterListDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ReadMMIDataDialog, AccessParametersDialog);

ReadParametersDialog::ReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                           InverterComThread* thread, zkx::TransferJob job)
    : AccessParametersDialog(parent, std::move(job), thread, document.Family())
{
    SetDocument(&document);
}

// The family is fixed rather than taken from the document, so the caller has to check first that
// the document's drive can read its whole list.
ReadParameterListDialog::ReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                                 InverterComThread* thread)
    : AccessParametersDialog(parent, zkx::TransferJob::ParameterList(), thread,
                             DriveFamilyOf(TransferDriveFamily::kSolvane))
{
    SetDocument(&document);
}

// Takes a port string instead of a thread, so the base makes a temporary thread that
// ReleaseTransfer lets go.
ReadMMIDataDialog::ReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                     const std::wstring& portString)
    : AccessParametersDialog(parent, zkx::TransferJob::MmiRead(), portString,
                             DriveFamilyOf(TransferDriveFamily::kDravik))
{
    SetDocument(&document);
}
