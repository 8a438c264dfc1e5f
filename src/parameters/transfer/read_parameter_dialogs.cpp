/*
 * Gives each kind of read its transfer job and drive family and leaves the rest to
 * AccessParametersDialog. Two dialogs read over a thread handed in by the caller, the MMI one
 * opens its link from a port string. Each attaches its document in the constructor body, because
 * SetDocument needs the transfer that the base constructor creates.
 */
#include "parameters/transfer/read_parameter_dialogs.h"

wxIMPLEMENT_CLASS(ReadParametersDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ReadParameterListDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ReadMMIDataDialog, AccessParametersDialog);

ReadParametersDialog::ReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                           InverterComThread* thread, zkx::TransferJob job,
                                           TransferDriveFamily family)
    : AccessParametersDialog(parent, std::move(job), thread, family)
{
    SetDocument(&document);
}

ReadParameterListDialog::ReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                                 InverterComThread* thread)
    : AccessParametersDialog(parent, zkx::TransferJob::ParameterList(), thread, TransferDriveFamily::kSolvane)
{
    SetDocument(&document);
}

ReadMMIDataDialog::ReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                     const std::wstring& portString)
    : AccessParametersDialog(parent, zkx::TransferJob::MmiRead(), portString, TransferDriveFamily::kDravik)
{
    SetDocument(&document);
}
