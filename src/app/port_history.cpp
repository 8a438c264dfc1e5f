#include "app/port_history.h"

#include "model/device_port.h"

#include <wx/docview.h>

void RemovePortStringsFromHistory(wxDocManager& manager)
{
    for (std::size_t i = 0; i < manager.GetHistoryFilesCount();) {
        if (zkx::DevicePort(manager.GetHistoryFile(i).ToStdWstring()).IsValid())
            manager.RemoveFileFromHistory(i);
        else
            ++i;
    }
}
