#pragma once

#include "zk/platform/serial_port.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// "COM" and the number in decimal: COM1, COM10.
std::wstring FormatSerialPortName(std::uint16_t port);

// The number of a name of that form ("COM" in any case, digits without a
// leading zero, 1 to 65535); none for anything else.
std::optional<std::uint16_t> ParseSerialPortName(std::wstring_view name);

// Port entries as the settings name them (COM3=/dev/ttyUSB0); a name that
// is no port name is left out.
SerialPortEntries SerialPortEntriesFromNames(const std::map<std::wstring, std::wstring>& named);

// Present means usable right now: it exists and no other program holds it.
bool IsSerialPortPresent(const SerialPortMap& ports, std::uint16_t port);

// Appends the names of the present ports among 1 to count - 1, ascending.
void BuildSerialPortList(const SerialPortMap& ports, std::vector<std::wstring>& names, std::uint16_t count);

} // namespace zk
