#pragma once

// The dialogs documents call that need a display: a stand-in listing of
// parameters whose data sets differ, and the manual-control warning.

#include "model/inverter_document_core.h"
#include "zk/message/message_style.h"

#include <wx/dialog.h>

#include <vector>

// End codes of the dialogs.

// Lists the parameters whose data sets differ; OK and Cancel end with their
// standard ids.
class DifferentParameterValuesDialog : public wxDialog {
public:
    DifferentParameterValuesDialog(const zkx::InverterDocumentCore& document, const std::vector<zkx::NativeID>& ids,
                                   wxWindow* parent, const wxString& name);
};

// The manual-control warning: Continue (kForward) only once the acknowledgement
// is ticked; Cancel, Escape and the close box answer kCancel, and so
// do quiet and batch runs, without showing anything.
int ShowControlWarningDialog(wxWindow* parent);
