/*
 * Puts port, title, empty path and Opening state in place before the views update, so they never
 * show a mix; the result of Reconnect then decides whether Connecting follows.
 */
#include "model/document_port_open.h"

#include "model/inverter_document_core.h"

namespace zkx {

bool OpenDocumentPort(InverterDocumentCore& document, const std::wstring& portString)
{
    document.Connection().SetDevicePort(DevicePort(portString));
    DocumentShell& shell = document.GetShell();
    shell.SetTitle(document.Connection().GetDevicePort().GetDisplayName());
    shell.SetFilePath(std::wstring(), true);
    document.SetState(DocumentState::kOpening);
    shell.UpdateAllViews();
    if (!document.Link().Reconnect())
        return false;
    document.SetState(DocumentState::kConnecting);
    return true;
}

} // namespace zkx
