#pragma once

#include "drives/common/connect_timer.h"
#include "model/device_port.h"

#include <cstdint>

namespace dravik {

// The connect timer with the Dravik library's connect length.
class DravikConnectTimer : public drives::ConnectTimer {
public:
    // How long a connect over the port may take: a Bluetooth or TCP link
    // gets longer.
    static uint32_t LengthFor(const zkx::DevicePort& port);

    // Starts it anew, once, with the length for the port.
    void Start(const zkx::DevicePort& port) { StartFor(LengthFor(port)); }
};

} // namespace dravik
