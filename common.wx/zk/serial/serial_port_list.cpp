/*
 * Converts between port numbers and COM names, and lists the ports that answer a probe. Names from
 * the settings go through the parser into entries keyed by number; the listing goes the other way,
 * from number to device path to probe to name.
 */
#include "zk/serial/serial_port_list.h"

#include "zk/value/number_scan.h"

#include <cwctype>

namespace zk {

std::wstring FormatSerialPortName(std::uint16_t port)
{
    return L"COM" + std::to_wstring(port);
}

std::optional<std::uint16_t> ParseSerialPortName(std::wstring_view name)
{
    constexpr std::wstring_view kPrefix = L"COM";
    // One to five digits may follow the prefix, as 65535 has five; COM123456 already stops here.
    if (name.size() <= kPrefix.size() || name.size() > kPrefix.size() + 5)
        return std::nullopt;
    for (std::size_t i = 0; i < kPrefix.size(); ++i) {
        if (std::towupper(static_cast<wint_t>(name[i])) != static_cast<wint_t>(kPrefix[i]))
            return std::nullopt;
    }
    const std::wstring_view digits = name.substr(kPrefix.size());
    // Refuses COM0 as well as COM01.
    if (digits.front() == L'0')
        return std::nullopt;
    NumberCursor<wchar_t> cursor{digits.data(), digits.data() + digits.size()};
    const DigitRun run = ReadDigitRun(cursor, 10, 0xFFFF);
    // A cursor short of the end means a stray character, as in COM1a; overflow catches five-digit
    // numbers above the limit, as COM65536. The cast below therefore loses nothing.
    if (cursor.at != cursor.end || run.overflow)
        return std::nullopt;
    return static_cast<std::uint16_t>(run.value);
}

SerialPortEntries SerialPortEntriesFromNames(const std::map<std::wstring, std::wstring>& named)
{
    SerialPortEntries entries;
    for (const auto& [name, path] : named) {
        // Names differing only in case give the same number; the map's order puts COM3 before
        // com3, so the path of com3 wins.
        if (const std::optional<std::uint16_t> port = ParseSerialPortName(name))
            entries[*port] = path;
    }
    return entries;
}

bool IsSerialPortPresent(const SerialPortMap& ports, std::uint16_t port)
{
    return OpenDeviceProbe(ports.DevicePath(port));
}

void BuildSerialPortList(const SerialPortMap& ports, std::vector<std::wstring>& names, std::uint16_t count)
{
    // The count is exclusive, so 0 and 1 both list nothing.
    for (std::uint16_t port = 1; port < count; ++port) {
        if (IsSerialPortPresent(ports, port))
            names.push_back(FormatSerialPortName(port));
    }
}

} // namespace zk
