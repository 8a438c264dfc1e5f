#pragma once

#include "shell/inverter_document.h"
#include "drives/dravik/document/dravik_document_core.h"

class wxTextCtrl;

// The toolkit document of one Dravik drive or Dravik document file: the
// shell around the family's core.
class DravikDocument : public InverterDocument {
public:
    DravikDocument();

    dravik::DravikDocumentCore& DravikCore() const;

    // The drive state field: text and colours from the core; grey on white
    // while the drive is not connected.
    void ShowDeviceState(wxTextCtrl* control) const override;

private:
    wxDECLARE_DYNAMIC_CLASS(DravikDocument);
};
