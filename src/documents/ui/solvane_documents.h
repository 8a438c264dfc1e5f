#pragma once

#include "documents/ui/inverter_document.h"
#include "drives/solvane/solvane_document_core.h"

class wxTextCtrl;

// The toolkit document of one Solvane drive or Solvane document file: the
// shell around the family's core.
class SolvaneDocument : public InverterDocument {
public:
    SolvaneDocument();

    Solvane::SolvaneDocumentCore& SolvaneCore() const;

    // The drive state field: the state's colour while connected, grey
    // letters on white with the disconnected tool tip while not.
    void ShowDeviceState(wxTextCtrl* control) const override;

protected:
    // A core of the caller's, made over the document's shell.
    explicit SolvaneDocument(const CoreFactory& makeCore);

private:
    wxDECLARE_DYNAMIC_CLASS(SolvaneDocument);
};

// Opening and saving of drives and files come with the device document.
class SolvaneDeviceDocument : public SolvaneDocument {
private:
    wxDECLARE_DYNAMIC_CLASS(SolvaneDeviceDocument);
};
