#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <string>

namespace zk {

// Port number (COM3 is 3) to device path, as the settings group "/Ports"
// gives them once their names are read (COM3=/dev/ttyUSB0).
using SerialPortEntries = std::map<std::uint16_t, std::wstring>;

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

enum class SerialResult;

// True when the device exists and this process could open it for reading
// and writing and take its exclusive lock right now; another program that
// holds the lock makes it false. Never creates the device, and closes it
// (releasing the lock) before returning.
bool OpenDeviceProbe(const std::wstring& path);
// The same probe answering why not: kNoSuchPort, kInUse or kOpenFailed.
SerialResult ProbeDeviceOpen(const std::wstring& path);

enum class SerialResult {
    kOk,
    kNoSuchPort,     // no entry or device for that number, or the device is missing
    kInUse,          // another open port, here or in another program, holds its lock or has it exclusive
    kOpenFailed,     // no permission, or the device is no terminal
    kBadBaudRate,    // not a rate the line can be set to
    kTimeout,        // the time ran out; the count says how much got through
    kIoError,
    kNotOpen,
};

struct SerialTransfer {
    SerialResult result = SerialResult::kOk;
    std::size_t count = 0;
};

// One serial line, raw 8N1 without flow control, held exclusively through
// the same lock the probe looks for. Not shared between threads: its owner
// (a device thread) does all its I/O.
class SerialPort {
public:
    SerialPort() = default;
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;
    ~SerialPort();

    SerialResult Open(const SerialPortMap& ports, std::uint16_t port, std::uint32_t baudRate);
    SerialResult OpenDevice(const std::wstring& path, std::uint32_t baudRate);
    bool IsOpen() const { return fd_ >= 0; }

    // Gathers bytes until the buffer is full (kOk) or timeoutMs has passed
    // since the call (kTimeout, with what did arrive).
    SerialTransfer Read(std::span<std::byte> buffer, std::uint32_t timeoutMs);
    // Hands every byte to the line unless timeoutMs passes first.
    SerialTransfer Write(std::span<const std::byte> data, std::uint32_t timeoutMs);
    // Waits until everything written has left the line.
    SerialResult Drain();
    // Releases the line and its lock; nothing when not open.
    void Close();

private:
    int fd_ = -1;
};

} // namespace zk
