#include "app/name_dialogs.h"

#include "documents/ui/inverter_document.h"

TFTPFirmwareUpdateDialog::TFTPFirmwareUpdateDialog(InverterDocument* document, wxWindow* parent, const wxString& caption)
    : StandInDialog(parent, caption, document ? document->GetUserReadableName() : wxString(), "dialog")
{
    Arrange(nullptr);
}
