#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace zk {

// Port name to device path, the form of the settings group "/Ports"
// (COM3=/dev/ttyUSB0). The caller reads the settings and fills it.
using SerialPortEntries = std::map<std::wstring, std::wstring>;

// Turns the logical port numbers (COM1 is 1) into device paths. Entries of
// the settings come first; the USB, ACM and Bluetooth serial devices that no
// entry names then take the free numbers from 1 up, USB before ACM before
// Bluetooth and each kind by its device number, so the same devices always
// get the same numbers. The device folder is read once, when the map is
// made: a new map sees devices plugged in since.
class SerialPortMap {
public:
    explicit SerialPortMap(const SerialPortEntries& entries, const std::wstring& deviceFolder = L"/dev");

    // Empty when no entry and no device has that number.
    std::wstring DevicePath(std::uint16_t port) const;

private:
    std::map<std::uint16_t, std::wstring> paths_;
};

// True when the device exists and this process could open it for reading
// and writing and take its exclusive lock right now; another program that
// holds the lock makes it false. Never creates the device, and closes it
// (releasing the lock) before returning.
bool OpenDeviceProbe(const std::wstring& path);

} // namespace zk
