#pragma once

// The dialogs that name the drive on its networks, reset its network
// parameters, delete its error history and update its firmware over TFTP.
// Until their own work is built each stands in with its caption, the
// document's name and a Close button.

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

ZK_DRIVE_NETWORK_DIALOG(ProfinetNameDialog);
ZK_DRIVE_NETWORK_DIALOG(BluetoothNameDialog);
ZK_DRIVE_NETWORK_DIALOG(DeleteErrorHistoryDialog);
ZK_DRIVE_NETWORK_DIALOG(EthernetipParameterResetDialog);
ZK_DRIVE_NETWORK_DIALOG(TFTPFirmwareUpdateDialog);

#undef ZK_DRIVE_NETWORK_DIALOG
