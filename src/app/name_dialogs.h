#pragma once

// The dialogs that name the drive on its networks, reset its network
// parameters, delete its error history and update its firmware over TFTP.
// Until their own work is built each shows its caption, the document's name
// and a Close button.

#include <wx/dialog.h>

class InverterDocument;

class DocumentStandInDialog : public wxDialog {
public:
    DocumentStandInDialog(InverterDocument* document, wxWindow* parent, const wxString& caption);
    // Quiet and batch runs have nobody to close it: nothing shows and the
    // answer is wxID_CANCEL.
    int ShowModal() override;
};

#define ZK_DOCUMENT_STAND_IN_DIALOG(Name)                                                                    \
    class Name : public DocumentStandInDialog {                                                              \
    public:                                                                                                  \
        using DocumentStandInDialog::DocumentStandInDialog;                                                  \
    }

ZK_DOCUMENT_STAND_IN_DIALOG(ProfinetNameDialog);
ZK_DOCUMENT_STAND_IN_DIALOG(BluetoothNameDialog);
ZK_DOCUMENT_STAND_IN_DIALOG(DeleteErrorHistoryDialog);
ZK_DOCUMENT_STAND_IN_DIALOG(EthernetipParameterResetDialog);
ZK_DOCUMENT_STAND_IN_DIALOG(TFTPFirmwareUpdateDialog);

#undef ZK_DOCUMENT_STAND_IN_DIALOG
