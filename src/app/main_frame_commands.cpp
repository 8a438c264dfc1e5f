#include "app/main_frame.h"

#include "app/port_history.h"
#include "model/device_port.h"
#include "zk/command/command_string.h"
#include "zkx/widgets/command_event.h"

void MainFrame::OnCommandEvent(zkxCommandEvent& event)
{
    if (!HasDocument())
        return;
    if (RunSideBarCommand(event.GetString()))
        return;
    const zk::CommandString command(event.GetString().ToStdWstring());
    if (command.GetName() == L"deviceconnect" && command.GetArgumentCount() == 1) {
        // Another drive answered on the document's port: it becomes a new
        // document, opened the way a port on the command line is.
        zkx::DevicePort port(command.GetArgument());
        port.SetType(zkx::DevicePort::Ziv);
        wxDocManager* manager = GetDocumentManager();
        if (!manager)
            return;
        manager->CreateDocument(port.ToString(), wxDOC_SILENT);
        RemovePortStringsFromHistory(*manager);
    }
}
