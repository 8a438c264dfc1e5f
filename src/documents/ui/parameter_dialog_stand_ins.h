#pragma once

// The dialogs documents call that need a display: a stand-in listing of
// parameters whose data sets differ, and the manual-control warning.

#include "model/inverter_document_core.h"

#include <wx/dialog.h>

#include <vector>

// End codes of the dialogs.
inline constexpr int kDialogDone = 5100;
inline constexpr int kDialogCancelled = 5101;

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
