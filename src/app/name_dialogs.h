#pragma once

// The dialog that updates the drive's firmware over TFTP. Until its own
// work is built it stands in with its caption, the document's name and a
// Close button.

#include "app/command_dialogs.h"

class DriveNetworkDialog : public StandInDialog {
public:
    DriveNetworkDialog(InverterDocument* document, wxWindow* parent, const wxString& caption);
};

#define ZK_DRIVE_NETWORK_DIALOG(Name)                                                                        \
    class Name : public DriveNetworkDialog {                                                                 \
    public:                                                                                                  \
        using DriveNetworkDialog::DriveNetworkDialog;                                                        \
    }

ZK_DRIVE_NETWORK_DIALOG(TFTPFirmwareUpdateDialog);

#undef ZK_DRIVE_NETWORK_DIALOG
