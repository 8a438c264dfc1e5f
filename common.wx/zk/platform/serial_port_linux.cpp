/*
 * Numbers the serial devices of the system and opens them as exclusively locked raw lines.
 * SerialPortMap joins the configured entries with the devices found in the folder, and
 * SerialPort::Open looks a number up there before handing the path to OpenDevice. The probe and
 * OpenDevice share OpenLocked, so both judge a device by the same open and lock. An open port
 * keeps its lock through its descriptor, and closing that descriptor gives the lock back.
 */
#include "zk/platform/serial_port.h"

#include "zk/platform/clock.h"
#include "zk/platform/descriptor_io_linux.h"
#include "zk/text_encoding/utf8.h"

#include <errno.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

namespace zk {
namespace {

namespace fs = std::filesystem;

// Kinds of serial devices in numbering order.
constexpr std::array<std::string_view, 3> kDevicePrefixes{"ttyUSB", "ttyACM", "rfcomm"};

// kind is the index into kDevicePrefixes, so sorting by it gives the numbering order.
struct FoundDevice {
    std::size_t kind;
    unsigned number;
    fs::path path;
};

// The whole rest of the name must be a number that fits: "ttyUSB12" gives kind 0 and number 12,
// while "ttyUSB" and "ttyUSB1a" are no match.
std::optional<FoundDevice> AsSerialDevice(const fs::path& path)
{
    const std::string name = path.filename().string();
    for (std::size_t kind = 0; kind < kDevicePrefixes.size(); ++kind) {
        const std::string_view prefix = kDevicePrefixes[kind];
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        unsigned number = 0;
        const char* first = name.data() + prefix.size();
        const char* last = name.data() + name.size();
        const auto [end, error] = std::from_chars(first, last, number);
        if (error == std::errc() && end == last)
            return FoundDevice{kind, number, path};
    }
    return std::nullopt;
}

std::vector<FoundDevice> FindSerialDevices(const fs::path& folder)
{
    std::vector<FoundDevice> found;
    std::error_code error;
    // An error ends the loop quietly: a folder that can't be read gives no devices, and a listing
    // that breaks off keeps those found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (auto device = AsSerialDevice(it->path()))
            found.push_back(std::move(*device));
    }
    // Compares numbers, not names, so ttyUSB2 comes before ttyUSB10.
    std::sort(found.begin(), found.end(), [](const FoundDevice& a, const FoundDevice& b) {
        return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
    });
    return found;
}

// Equal paths match even when the device is missing. Otherwise the file system decides, so an
// entry naming a link matches the device behind it; a failed lookup counts as different.
bool SameDevice(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

// fd is 0 or more only together with kOk, and then the receiver has to close it.
struct LockedDevice {
    int fd = -1;
    SerialResult result = SerialResult::kOk;
};

// The device opened and locked, or why not.
LockedDevice OpenLocked(const std::wstring& path)
{
    if (path.empty())
        return {-1, SerialResult::kNoSuchPort};
    // Non-blocking, so a modem line without carrier can't hold the open.
    const int fd = open(WideToUtf8(path).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        // A terminal another program set exclusive (TIOCEXCL) refuses the open with EBUSY.
        if (errno == EBUSY)
            return {-1, SerialResult::kInUse};
        return {-1, errno == ENOENT || errno == ENXIO ? SerialResult::kNoSuchPort : SerialResult::kOpenFailed};
    }
    // The advisory lock and not TIOCEXCL marks a port in use: TIOCEXCL does
    // not stop a process with administrator rights.
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which may change it.
        const SerialResult result = errno == EWOULDBLOCK ? SerialResult::kInUse : SerialResult::kOpenFailed;
        close(fd);
        return {-1, result};
    }
    return {fd, SerialResult::kOk};
}

// Only exact rates count. 0 isn't in the table, so B0, which would hang up the line, can't come
// out of here.
std::optional<speed_t> SpeedOf(std::uint32_t baudRate)
{
    static constexpr std::pair<std::uint32_t, speed_t> kSpeeds[] = {
        {50, B50},           {75, B75},           {110, B110},         {134, B134},         {150, B150},
        {200, B200},         {300, B300},         {600, B600},         {1200, B1200},       {1800, B1800},
        {2400, B2400},       {4800, B4800},       {9600, B9600},       {19200, B19200},     {38400, B38400},
        {57600, B57600},     {115200, B115200},   {230400, B230400},   {460800, B460800},   {500000, B500000},
        {576000, B576000},   {921600, B921600},   {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000},
        {2000000, B2000000}, {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
    };
    for (const auto& [rate, speed] : kSpeeds) {
        if (rate == baudRate)
            return speed;
    }
    return std::nullopt;
}

} // namespace

SerialPortMap::SerialPortMap(const SerialPortEntries& entries, const std::wstring& deviceFolder)
{
    std::vector<fs::path> mapped;
    for (const auto& [port, path] : entries) {
        // Such an entry claims nothing: its number stays free, and a device can still be numbered
        // on its own.
        if (port == 0 || path.empty())
            continue;
        paths_[port] = path;
        mapped.emplace_back(WideToUtf8(path));
    }

    std::uint16_t next = 1;
    // With the single entry 1 = /dev/ttyUSB1 and the devices ttyUSB0, ttyUSB1 and ttyACM0, ttyUSB0
    // gets 2, ttyUSB1 is passed over as already named, and ttyACM0 gets 3.
    for (const FoundDevice& device : FindSerialDevices(WideToUtf8(deviceFolder))) {
        const bool named = std::any_of(mapped.begin(), mapped.end(),
                                       [&](const fs::path& p) { return SameDevice(p, device.path); });
        if (named)
            continue;
        // After 65535 the counter wraps to 0, which is no port number and so marks that none are
        // left.
        while (next != 0 && paths_.count(next) != 0)
            ++next;
        if (next == 0)
            break;
        paths_[next++] = Utf8ToWide(device.path.string());
    }
}

std::wstring SerialPortMap::DevicePath(std::uint16_t port) const
{
    const auto it = paths_.find(port);
    return it == paths_.end() ? std::wstring() : it->second;
}

bool OpenDeviceProbe(const std::wstring& path)
{
    return ProbeDeviceOpen(path) == SerialResult::kOk;
}

SerialResult ProbeDeviceOpen(const std::wstring& path)
{
    const LockedDevice device = OpenLocked(path);
    // Closing the only descriptor of this open also releases the lock.
    if (device.fd >= 0)
        close(device.fd);
    return device.result;
}

SerialPort::~SerialPort()
{
    Close();
}

// A number without a path returns before OpenDevice, so a line that is already open stays open in
// that case.
SerialResult SerialPort::Open(const SerialPortMap& ports, std::uint16_t port, std::uint32_t baudRate)
{
    const std::wstring path = ports.DevicePath(port);
    return path.empty() ? SerialResult::kNoSuchPort : OpenDevice(path, baudRate);
}

SerialResult SerialPort::OpenDevice(const std::wstring& path, std::uint32_t baudRate)
{
    // Comes first because flock also conflicts between two opens in one process: reopening the
    // same device would find its own lock. A failure further down therefore leaves the port
    // closed.
    Close();
    const std::optional<speed_t> speed = SpeedOf(baudRate);
    if (!speed)
        return SerialResult::kBadBaudRate;
    const LockedDevice device = OpenLocked(path);
    if (device.fd < 0)
        return device.result;
    termios settings{};
    if (tcgetattr(device.fd, &settings) != 0) {
        close(device.fd);
        return SerialResult::kOpenFailed;
    }
    platform::MakeRawSettings(settings);
    // With both at 0 a read returns at once with whatever is there, so the waiting is governed by
    // the timeout given to Read and not by the terminal.
    settings.c_cc[VMIN] = 0;
    settings.c_cc[VTIME] = 0;
    // The two speed calls only change the record; tcsetattr applies it to the line.
    if (cfsetispeed(&settings, *speed) != 0 || cfsetospeed(&settings, *speed) != 0 ||
        tcsetattr(device.fd, TCSANOW, &settings) != 0) {
        close(device.fd);
        return SerialResult::kOpenFailed;
    }
    // Whatever an earlier user left in the buffers is not ours to read.
    tcflush(device.fd, TCIOFLUSH);
    // Stored only after every step has passed, so IsOpen means locked and configured.
    fd_ = device.fd;
    return SerialResult::kOk;
}

SerialTransfer SerialPort::Read(std::span<std::byte> buffer, std::uint32_t timeoutMs)
{
    return platform::TransferOnDescriptor(fd_, buffer.size(), timeoutMs, POLLIN, [&](std::size_t done) {
        return read(fd_, buffer.data() + done, buffer.size() - done);
    });
}

SerialTransfer SerialPort::Write(std::span<const std::byte> data, std::uint32_t timeoutMs)
{
    return platform::TransferOnDescriptor(fd_, data.size(), timeoutMs, POLLOUT, [&](std::size_t done) {
        return write(fd_, data.data() + done, data.size() - done);
    });
}

SerialResult SerialPort::Drain()
{
    if (fd_ < 0)
        return SerialResult::kNotOpen;
    // A signal can break off the wait before the line is empty, so it starts again. There is no
    // timeout here.
    while (tcdrain(fd_) != 0) {
        if (errno != EINTR)
            return SerialResult::kIoError;
    }
    return SerialResult::kOk;
}

void SerialPort::Close()
{
    if (fd_ < 0)
        return;
    close(fd_);
    fd_ = -1;
}

} // namespace zk
