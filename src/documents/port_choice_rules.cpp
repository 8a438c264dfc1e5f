/*
 * Decides whether a port choice can connect, what the chooser's lists hold and which port string a
 * choice makes. Facts about the machine come in through PortChooserServices, which
 * DefaultPortChooserServices fills from the real libraries, connections and serial ports.
 * ToPortString does not check that a choice is complete; that is the task of IsChoiceComplete.
 */
#include "documents/port_choice_rules.h"

#include "drives/dravik/link/ziv_dez_ov.h"
#include "drives/solvane/link/solvane_connection.h"
#include "drives/solvane/link/solvane_drive_support.h"
#include "model/device_port.h"
#include "model/drive_numbers.h"
#include "zk/serial/serial_port_list.h"
#include "zkx/settings/serial_port_settings.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace zkx {

PortChooserServices DefaultPortChooserServices()
{
    PortChooserServices services;
    services.isZivLibraryAvailable = [] { return ZIV::IsZivLibraryAvailable(); };
    services.isDriveSupportAvailable = [] { return Solvane::IsDriveSupportAvailable(); };
    services.getSolvanePortsInUse = [] { return Solvane::Connection::GetPortsInUse(); };
    // The lookup takes a full port string, so the bare port name is first wrapped as a drive
    // support port without an address.
    services.getSolvaneAddressesInUse = [](const std::wstring& portName) {
        return Solvane::Connection::GetAddressesInUse(
            DevicePort(DevicePort::DriveSupport, portName, L"", L"", L"").ToString());
    };
    // Numbers and devices as they are now; each chooser asks anew.
    auto ports = std::make_shared<const zk::SerialPortMap>(ReadSerialPortMap());
    // The lambda shares ownership of the map, so it stays alive as long as any copy of the
    // services does, and all copies answer from the same reading.
    services.isSerialPortPresent = [ports](uint16_t port) { return zk::IsSerialPortPresent(*ports, port); };
    return services;
}

bool IsIpAddressText(std::wstring_view text)
{
    // Counts the digits since the last dot. "1..3.4" fails at the second dot with a count of 0,
    // "1.2.3.0004" fails at its fourth digit in a row, and "1.2.3." leaves the loop with 0 and
    // fails at the end.
    size_t digits = 0;
    for (const wchar_t c : text) {
        if (c == L'.') {
            if (digits == 0)
                return false;
            digits = 0;
        } else if (c >= L'0' && c <= L'9') {
            if (++digits > 3)
                return false;
        } else {
            return false;
        }
    }
    // The characters and digit runs alone let 300.1.1.1 and 1.2.3.4.5 through;
    // no connection can use them.
    return digits > 0 && !std::isnan(ParseWholeIPv4(text));
}

bool IsChoiceComplete(const PortChoice& choice, bool portSelected, bool addressSelected,
                      const PortChooserServices& services)
{
    const bool tcp = choice.interface == PortInterface::kTcp;
    // TCP needs no serial port, so a missing port selection rules out COM choices alone.
    if (!portSelected && !tcp)
        return false;
    switch (choice.family) {
    case PortFamily::kDravik:
        // Over TCP the address text alone decides; the library is asked about only for a COM port.
        return tcp ? IsIpAddressText(choice.ipText) : services.isZivLibraryAvailable();
    case PortFamily::kSolvane:
        return services.isDriveSupportAvailable() && addressSelected;
    case PortFamily::kAuto:
        return services.isZivLibraryAvailable() && services.isDriveSupportAvailable();
    }
    // Reached only with a family value outside the enumeration, since each case returns.
    return false;
}

std::vector<std::wstring> OfferedBusAddresses(PortFamily family, const std::vector<uint32_t>& inUse)
{
    std::vector<std::wstring> addresses;
    for (uint32_t address = 1; address <= kHighestBusAddress; ++address) {
        // Addresses in use are left out for Solvane alone; the other families get the full range
        // whatever inUse holds.
        if (family == PortFamily::kSolvane && std::find(inUse.begin(), inUse.end(), address) != inUse.end())
            continue;
        addresses.push_back(std::to_wstring(address));
    }
    return addresses;
}

uint32_t PortListNumber(std::wstring_view name)
{
    return zk::ParseSerialPortName(name).value_or(0);
}

// The names must already be sorted by number. COM12 goes to position 1 in COM3, COM20. A name with
// an equal number goes after the existing one, and a name without a number counts as 0 and so goes
// before the numbered ones.
size_t PortListInsertPosition(const std::vector<std::wstring>& names, std::wstring_view name)
{
    const uint32_t number = PortListNumber(name);
    const auto greater = std::find_if(names.begin(), names.end(),
                                      [number](const std::wstring& entry) { return PortListNumber(entry) > number; });
    return static_cast<size_t>(greater - names.begin());
}

std::wstring ToPortString(const PortChoice& choice)
{
    DevicePort port;
    // Only a Solvane port carries the bus address; for the other families an address in the choice
    // is dropped.
    switch (choice.family) {
    case PortFamily::kAuto:
        port = DevicePort(DevicePort::SerialAuto, choice.portName, L"", L"", L"");
        break;
    case PortFamily::kDravik:
        port = DevicePort(DevicePort::Ziv, choice.portName, L"", L"", L"");
        break;
    case PortFamily::kSolvane:
        port = DevicePort(DevicePort::DriveSupport, choice.portName, choice.address, L"", L"");
        break;
    }
    port.SetBluetooth(choice.bluetooth);
    port.SetTcp(choice.interface == PortInterface::kTcp ? 1 : 0);
    port.SetExtra(choice.ipText);
    return port.ToString();
}

} // namespace zkx
