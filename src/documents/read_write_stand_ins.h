#pragma once

// Stand-ins of the parameter read and write dialogs that documents already
// call, so a document can reach "ready"; the real dialogs replace them.

#include "model/inverter_document_core.h"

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
