#pragma once

#include "shell/dravik_document.h"

// The document of a Dravik drive, opened from a port string, from a Dravik
// parameter file, or from a parameter file named "@SIMULATOR@" that starts
// the built-in simulator with its parameters.
class DravikDeviceDocument : public DravikDocument {
public:
    DravikDeviceDocument();

    bool OnOpenDocument(const wxString& path) override;
    bool OnSaveDocument(const wxString& path) override;
    // Asks first whether changed parameters go to the drive.
    bool OnSaveModified() override;

private:
    wxDECLARE_DYNAMIC_CLASS(DravikDeviceDocument);
};
