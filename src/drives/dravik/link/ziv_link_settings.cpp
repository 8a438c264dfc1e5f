#include "drives/dravik/link/ziv_link_settings.h"

#include "zkx/settings/int_setting.h"
#include "zkx/settings/serial_port_settings.h"

#include <wx/confbase.h>

#include <optional>

namespace ZIV {
namespace {

constexpr char kLoginTextKey[] = "/DriveLink/LoginText";
constexpr char kTcpServicePortKey[] = "/DriveLink/TcpServicePort";

} // namespace

ZivLinkSettings ReadZivLinkSettings(wxConfigBase& settings)
{
    ZivLinkSettings link;
    link.loginText = settings.Read(kLoginTextKey, wxString(link.loginText)).ToStdWstring();
    if (const std::optional<int> port = zkx::ReadIntSetting(settings, kTcpServicePortKey, 1, 65535))
        link.tcpServicePort = *port;
    link.portEntries = zkx::ReadSerialPortEntries(settings);
    return link;
}

ZivLinkSettings ReadZivLinkSettings()
{
    // Read from the link's thread: never make the global store here, where
    // it would race the GUI thread and outlive everything that owns it.
    wxConfigBase* settings = wxConfigBase::Get(false);
    return settings ? ReadZivLinkSettings(*settings) : ZivLinkSettings();
}

} // namespace ZIV
