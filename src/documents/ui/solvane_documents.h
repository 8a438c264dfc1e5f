#pragma once

#include "documents/ui/inverter_document.h"

// Stand-ins of the Solvane family's documents until the family lands: the
// classes exist so templates and class tests can name them, and opening a
// Solvane drive or file is refused with an error line in the log.
class SolvaneDocument : public InverterDocument {
public:
    SolvaneDocument();

    bool OnOpenDocument(const wxString& path) override;

private:
    wxDECLARE_DYNAMIC_CLASS(SolvaneDocument);
};

class SolvaneDeviceDocument : public SolvaneDocument {
private:
    wxDECLARE_DYNAMIC_CLASS(SolvaneDeviceDocument);
};
