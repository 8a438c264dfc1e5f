#pragma once

// The dialogs that read from a drive into a document: a list of values one
// after the other and a Solvane drive's whole parameter list, both on the
// document's borrowed thread, and the operating panel's records on a
// temporary link of their own.

#include "shell/transfer/access_parameters_dialog.h"

class ReadParametersDialog : public AccessParametersDialog {
public:
    // The job is a list read (TransferJob::ReadList), in the transfer of the
    // document's family.
    ReadParametersDialog(wxWindow* parent, zkx::InverterDocumentCore& document, InverterComThread* thread,
                         zkx::TransferJob job);

private:
    wxDECLARE_CLASS(ReadParametersDialog);
};

// The list arrives with one command; the gauge follows the library's
// progress of it.
class ReadParameterListDialog : public AccessParametersDialog {
public:
    ReadParameterListDialog(wxWindow* parent, zkx::InverterDocumentCore& document, InverterComThread* thread);

private:
    wxDECLARE_CLASS(ReadParameterListDialog);
};

class ReadMMIDataDialog : public AccessParametersDialog {
public:
    ReadMMIDataDialog(wxWindow* parent, zkx::InverterDocumentCore& document, const std::wstring& portString);

private:
    wxDECLARE_CLASS(ReadMMIDataDialog);
};
