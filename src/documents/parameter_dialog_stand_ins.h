#pragma once

// Small stand-ins of the parameter dialogs that documents already call, so
// a document can reach "ready"; the real dialogs replace them later.

#include "model/inverter_document_core.h"

#include <wx/dialog.h>

#include <vector>

// End codes of the dialogs.
inline constexpr int kDialogDone = 5100;
inline constexpr int kDialogCancelled = 5101;

// The read dialog's requests: the document's read ids on the normal list,
// then 0x10001, whose reply makes the document ready. kDialogDone when all
// were queued, kDialogCancelled without a thread or when one was refused.
int RunReadParameters(zkx::InverterDocumentCore& document);

// Records what it was asked and answers kDialogCancelled ("not written"),
// so no caller believes parameters reached a drive; tests set the answer.
struct WriteParametersStandIn {
    std::vector<zkx::WriteDialogRequest> requests;
    int answer = kDialogCancelled;
};
WriteParametersStandIn& GetWriteParametersStandIn();
int RunWriteParametersDialog(zkx::InverterDocumentCore& document, const zkx::WriteDialogRequest& request);

// Lists the parameters whose data sets differ; OK ends with kDialogDone,
// Cancel with kDialogCancelled.
class DifferentParameterValuesDialog : public wxDialog {
public:
    DifferentParameterValuesDialog(const zkx::InverterDocumentCore& document, const std::vector<zkx::NativeID>& ids,
                                   wxWindow* parent, const wxString& name);
};

// The manual-control warning: Continue (5106) only once the acknowledgement
// is ticked; Cancel, Escape and the close box answer kDialogCancelled, and so
// do quiet and batch runs, without showing anything.
inline constexpr int kControlWarningContinue = 5106;
int ShowControlWarningDialog(wxWindow* parent);
