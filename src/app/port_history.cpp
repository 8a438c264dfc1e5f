/*
 * Removes entries from the document manager's recent files. Both public functions hand their own
 * test to one shared loop.
 */
#include "app/port_history.h"

#include "model/device_port.h"

#include <wx/docview.h>

#include <functional>

namespace {

void RemoveFromHistory(wxDocManager& manager, const std::function<bool(const wxString&)>& drop)
{
    // The index stays put after a removal, because the next entry moves into its place: with
    // entries 0 and 1, dropping 0 makes the old 1 the new 0.
    for (std::size_t i = 0; i < manager.GetHistoryFilesCount();) {
        if (drop(manager.GetHistoryFile(i)))
            manager.RemoveFileFromHistory(i);
        else
            ++i;
    }
}

} // namespace

void RemovePortStringsFromHistory(wxDocManager& manager)
{
    RemoveFromHistory(manager,
                      [](const wxString& entry) { return zkx::DevicePort(entry.ToStdWstring()).IsValid(); });
}

void RemovePortSchemeFromHistory(wxDocManager& manager, const wxString& portString)
{
    const wxString scheme = portString.BeforeFirst(':');
    RemoveFromHistory(manager, [&scheme](const wxString& entry) { return entry.StartsWith(scheme); });
}
