/*
 * Builds the link settings from a wx configuration, keeping the struct's own default wherever a
 * key is missing or its port is out of range.
 */
#include "drives/dravik/ziv_link_settings.h"

#include "zkx/settings/serial_port_settings.h"

#include <wx/confbase.h>

namespace ZIV {
namespace {

constexpr char kLoginTextKey[] = "/DriveLink/LoginText";
constexpr char kTcpServicePortKey[] = "/DriveLink/TcpServicePort";

} // namespace

ZivLinkSettings ReadZivLinkSettings(wxConfigBase& settings)
{
    ZivLinkSettings link;
    link.loginText = settings.Read(kLoginTextKey, wxString(link.loginText)).ToStdWstring();
    int port = link.tcpServicePort;
    // Read is false for a missing key; a stored 0 or 70000 fails the range test, so the default
    // port stays.
    if (settings.Read(kTcpServicePortKey, &port) && port > 0 && port <= 65535)
        link.tcpServicePort = port;
    link.portEntries = zkx::ReadSerialPortEntries(settings);
    return link;
}

ZivLinkSettings ReadZivLinkSettings()
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    return settings ? ReadZivLinkSettings(*settings) : ZivLinkSettings();
}

} // namespace ZIV
