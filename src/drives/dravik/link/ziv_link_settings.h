#pragma once

#include "zk/platform/serial_port.h"

#include <cstdint>
#include <string>

class wxConfigBase;

namespace ZIV {

// What a Dravik connection takes from the settings each time it connects.
struct ZivLinkSettings {
    // "/DriveLink/LoginText": sent as Windows-1252, at most 63 bytes.
    std::wstring loginText = L"KOLBIN";
    // "/DriveLink/TcpServicePort": where the library connects in place of 80.
    int32_t tcpServicePort = 80;
    // "/Ports" (COM3=/dev/ttyUSB0), then the serial devices of the folder.
    zk::SerialPortEntries portEntries;
    std::wstring deviceFolder = L"/dev";
};

// The settings of the store, with the defaults for keys it lacks.
ZivLinkSettings ReadZivLinkSettings(wxConfigBase& settings);
// The same from the global store; without one, the defaults (the store is
// made by the program at start, never by a reader).
ZivLinkSettings ReadZivLinkSettings();

} // namespace ZIV
