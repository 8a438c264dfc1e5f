#pragma once

// The dialog that updates the drive's firmware over TFTP. Until its own
// work is built it stands in with its caption, the document's name and a
// Close button.

#include "app/command_dialogs.h"

class TFTPFirmwareUpdateDialog : public StandInDialog {
public:
    TFTPFirmwareUpdateDialog(InverterDocument* document, wxWindow* parent, const wxString& caption);
};
