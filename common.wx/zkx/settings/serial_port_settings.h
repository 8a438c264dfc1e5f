#pragma once

#include "zk/platform/serial_port.h"

#include <string>

class wxConfigBase;

namespace zkx {

// The group "/Ports" of a settings store (COM3=/dev/ttyUSB0), keeping only
// the entries named as ports. The store's current path stays as it was.
zk::SerialPortEntries ReadSerialPortEntries(wxConfigBase& settings);

// The port map of the global settings store, created when there is none
// yet; without a store only the devices are numbered.
zk::SerialPortMap ReadSerialPortMap(const std::wstring& deviceFolder = L"/dev");

} // namespace zkx
