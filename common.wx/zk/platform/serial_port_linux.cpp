#include "zk/platform/serial_port.h"

#include "zk/serial/serial_port_list.h"
#include "zk/text_encoding/utf8.h"

#include <fcntl.h>
#include <sys/file.h>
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

struct FoundDevice {
    std::size_t kind;
    unsigned number;
    fs::path path;
};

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
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (auto device = AsSerialDevice(it->path()))
            found.push_back(std::move(*device));
    }
    std::sort(found.begin(), found.end(), [](const FoundDevice& a, const FoundDevice& b) {
        return std::tie(a.kind, a.number) < std::tie(b.kind, b.number);
    });
    return found;
}

bool SameDevice(const fs::path& a, const fs::path& b)
{
    std::error_code error;
    return a == b || fs::equivalent(a, b, error);
}

} // namespace

SerialPortMap::SerialPortMap(const SerialPortEntries& entries, const std::wstring& deviceFolder)
{
    std::vector<fs::path> mapped;
    for (const auto& [name, path] : entries) {
        const std::optional<std::uint16_t> port = ParseSerialPortName(name);
        if (!port || path.empty())
            continue;
        paths_[*port] = path;
        mapped.emplace_back(WideToUtf8(path));
    }

    std::uint16_t next = 1;
    for (const FoundDevice& device : FindSerialDevices(WideToUtf8(deviceFolder))) {
        const bool named = std::any_of(mapped.begin(), mapped.end(),
                                       [&](const fs::path& p) { return SameDevice(p, device.path); });
        if (named)
            continue;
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
    if (path.empty())
        return false;
    // Non-blocking, so a modem line without carrier can't hold the open.
    const int fd = open(WideToUtf8(path).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The advisory lock and not TIOCEXCL marks a port in use: TIOCEXCL does
    // not stop a process with administrator rights.
    const bool free = flock(fd, LOCK_EX | LOCK_NB) == 0;
    close(fd);
    return free;
}

} // namespace zk
