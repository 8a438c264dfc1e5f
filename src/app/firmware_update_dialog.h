#pragma once

#include <wx/string.h>

class wxWindow;

// Stands in for the firmware download until it is built: it says so through
// the error report and ends cancelled, so no run believes a drive flashed.
class FirmwareUpdateDialog {
public:
    FirmwareUpdateDialog(wxWindow* parent, const wxString& portString, const wxString& file);

    // wxID_CANCEL after the report.
    int ShowModal();

private:
    wxWindow* parent_;
    wxString file_;
};
