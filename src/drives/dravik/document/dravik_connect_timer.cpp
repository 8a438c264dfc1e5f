#include "drives/dravik/document/dravik_connect_timer.h"

namespace dravik {
namespace {

// A connect's exchanges plus the library's own waits while a drive
// identifies itself: five 750 ms waits for table 230 and 2000 ms before
// table 179 is read again.
constexpr uint32_t kLibraryWaitsMs = 5 * 750 + 2000;
constexpr uint32_t kConnectMs = 7000 + kLibraryWaitsMs;
constexpr uint32_t kSlowLinkConnectMs = 10000 + kLibraryWaitsMs;

} // namespace

uint32_t DravikConnectTimer::LengthFor(const zkx::DevicePort& port)
{
    return port.IsBluetooth() || port.IsTcp() ? kSlowLinkConnectMs : kConnectMs;
}

} // namespace dravik
