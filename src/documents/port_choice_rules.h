#pragma once

// What the port chooser decides, apart from its window: when a choice is
// complete, which bus addresses a port offers, where a port goes in the
// list and which port string a choice makes. The facts about libraries,
// connections and ports come from PortChooserServices, so tests set them.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zkx {

// Positions of the family choice.
enum class PortFamily : int { kAuto = 0, kDravik = 1, kSolvane = 2 };
// Positions of the interface choice.
enum class PortInterface : int { kCom = 0, kTcp = 1 };
// The family filter of a chooser that offers Dravik ports only.
inline constexpr int kDravikPortFilter = static_cast<int>(PortFamily::kDravik);
// The window value that keeps the last port chosen.
inline constexpr char kLastPortKey[] = "FilterSelect";

struct PortChooserServices {
    // A copy of the Dravik protocol library is free for a new connection.
    std::function<bool()> isZivLibraryAvailable;
    std::function<bool()> isDriveSupportAvailable;
    // Port names ("COM5") that Solvane connections hold.
    std::function<std::vector<std::wstring>()> getSolvanePortsInUse;
    // The bus addresses Solvane connections use on the port.
    std::function<std::vector<uint32_t>(const std::wstring& portName)> getSolvaneAddressesInUse;
    // The port exists and no other program holds it.
    std::function<bool(uint16_t port)> isSerialPortPresent;
};

// The libraries, connections and serial ports of this program and machine.
PortChooserServices DefaultPortChooserServices();

// What the user has chosen so far.
struct PortChoice {
    PortFamily family = PortFamily::kDravik;
    PortInterface interface = PortInterface::kCom;
    std::wstring portName;
    std::wstring address;
    bool bluetooth = false;
    std::wstring ipText;
};

inline constexpr int kHighestBusAddress = 63;
// At most this many characters fit in the address field.
inline constexpr size_t kIpTextMaxLength = 15;
inline constexpr std::wstring_view kIpTextCharacters = L".0123456789";

// Four decimal numbers of one to three digits joined by "." and each 0 to
// 255: the only form a TCP connection can use.
bool IsIpAddressText(std::wstring_view text);

bool IsChoiceComplete(const PortChoice& choice, bool portSelected, bool addressSelected,
                      const PortChooserServices& services);

// "1" to "63"; for a Solvane port without the addresses in use.
std::vector<std::wstring> OfferedBusAddresses(PortFamily family, const std::vector<uint32_t>& inUse);

// The number the list sorts by: COM12 is 12; 0 for no port name.
uint32_t PortListNumber(std::wstring_view name);
// Where the name goes into a list sorted by number: before the first entry
// with a greater number, else at the end.
size_t PortListInsertPosition(const std::vector<std::wstring>& names, std::wstring_view name);

// The choice as a port string; the address field's text is kept as extra
// text whatever the interface.
std::wstring ToPortString(const PortChoice& choice);

} // namespace zkx
