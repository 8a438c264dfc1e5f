/*
 * Collects the port entries of a settings store by name and passes them on to become port numbers
 * with their device paths.
 */
#include "zkx/settings/serial_port_settings.h"

#include "zk/serial/serial_port_list.h"

#include <wx/confbase.h>

#include <map>

namespace zkx {

zk::SerialPortEntries ReadSerialPortEntries(wxConfigBase& settings)
{
    // Restores the store's path when it goes out of scope. The final slash matters: without it
    // "Ports" would be taken for an entry of the root group.
    const wxConfigPathChanger atPorts(&settings, "/Ports/");
    std::map<std::wstring, std::wstring> named;
    wxString key;
    long cookie = 0;
    for (bool more = settings.GetFirstEntry(key, cookie); more; more = settings.GetNextEntry(key, cookie))
        named[key.ToStdWstring()] = settings.Read(key, wxString()).ToStdWstring();
    return zk::SerialPortEntriesFromNames(named);
}

zk::SerialPortMap ReadSerialPortMap(const std::wstring& deviceFolder)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    return zk::SerialPortMap(settings ? ReadSerialPortEntries(*settings) : zk::SerialPortEntries(), deviceFolder);
}

} // namespace zkx
