#pragma once

#include "shell/inverter_document.h"
#include "drives/solvane/document/solvane_document_core.h"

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
    // A drive found to be of the E variant shows as the E variant's file
    // kind; without that template the document keeps its own.
    void TakeEVariantTemplate();

    wxDECLARE_DYNAMIC_CLASS(SolvaneDocument);
};

// The document of a Solvane drive, opened from a drive-support port string,
// or of a Solvane parameter file.
class SolvaneDeviceDocument : public SolvaneDocument {
public:
    SolvaneDeviceDocument();

    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Asks first whether changed parameters go to the drive.
    bool OnSaveModified() override;

private:
    wxDECLARE_DYNAMIC_CLASS(SolvaneDeviceDocument);
};
