#include "parameters/transfer/read_parameter_dialogs.h"

wxIMPLEMENT_CLASS(ReadParametersDialog, AccessParametersDialog);
wxIMPLEMENT_CLASS(ReadMMIDataDialog, AccessParametersDialog);

ReadParametersDialog::ReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                           InverterComThread* thread, zkx::TransferJob job)
    : AccessParametersDialog(parent, std::move(job), thread)
{
    SetDocument(&document);
}

ReadMMIDataDialog::ReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore& document,
                                     const std::wstring& portString)
    : AccessParametersDialog(parent, zkx::TransferJob::MmiRead(), portString)
{
    SetDocument(&document);
}
