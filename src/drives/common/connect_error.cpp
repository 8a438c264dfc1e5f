#include "drives/common/connect_error.h"

#include "drives/common/connect_result.h"
#include "model/device_port.h"
#include "model/link_result.h"
#include "zk/platform/serial_port.h"
#include "zk/restext/error_texts.h"
#include "zk/restext/failure_causes.h"
#include "zk/serial/serial_port_list.h"
#include "zkx/settings/serial_port_settings.h"
#include "zkx/settings/settings_file.h"

#include <cstdint>
#include <optional>
#include <string>

namespace drives {
namespace {

const zkx::ResText& ConnectErrorText(int code, bool tcp)
{
    namespace app = zkx::texts::application;
    switch (code) {
    case kPortNotAvailable:
        return tcp ? app::E102TCP : app::E102;
    case zkx::kNoAnswer:
        // Nothing came back in time.
        return tcp ? app::E103TCP : app::E103;
    case kLinkOffline:
        // The line hung up or the peer closed: the address cannot be reached.
        return tcp ? app::E104TCP : app::E104;
    case zkx::kNotOnline:
        return tcp ? app::E105TCP : app::E105;
    default:
        return tcp ? app::E109TCP : app::E109;
    }
}

// Which name to map and where: the port's own when it is a port name, else
// the first one.
std::wstring UnknownPortText(const zkx::DevicePort& port)
{
    const std::optional<std::uint16_t> number = zk::ParseSerialPortName(port.GetName());
    return zkx::texts::application::E106.Format3(port.GetDisplayName(),
                                                 zkx::GetUserSettingsFile().ToStdWstring(),
                                                 zk::FormatSerialPortName(number.value_or(1)));
}

// The drive library only says the port would not open; the platform can
// still tell whether another program holds it.
std::wstring PortInUseLine(const zkx::DevicePort& port)
{
    const std::optional<std::uint16_t> number = zk::ParseSerialPortName(port.GetName());
    if (!number)
        return std::wstring();
    const std::wstring device = zkx::ReadSerialPortMap().DevicePath(*number);
    if (device.empty() || zk::ProbeDeviceOpen(device) != zk::SerialResult::kInUse)
        return std::wstring();
    return L"\n" + zkx::texts::failure_cause::PortInUse.Format2(port.GetDisplayName(), device);
}

} // namespace

std::wstring FormatConnectError(std::wstring_view portString, int code)
{
    const zkx::DevicePort port(portString);
    if (code == kPortUnknown && !port.IsTcp())
        return UnknownPortText(port);
    const std::wstring where = port.IsTcp() ? port.GetExtra() : port.GetDisplayName();
    std::wstring text = ConnectErrorText(code, port.IsTcp()).Format2(where, std::to_wstring(code));
    if (code == kPortNotAvailable && !port.IsTcp())
        text += PortInUseLine(port);
    return text;
}

void ReportConnectError(std::wstring_view portString, zk::WindowHandle parent, int code)
{
    if (code == 0)
        return;
    zk::ReportError(parent, FormatConnectError(portString, code));
}

} // namespace drives
