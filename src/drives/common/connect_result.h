#pragma once

namespace drives {

// The results a connect fails with that both families report alike, beside
// zkx::kNoAnswer and zkx::kNotOnline: the Dravik library answers them
// itself, the Solvane family maps its library's codes onto them.
enum ConnectResult : int {
    kPortNotAvailable = 2,
    // The line hung up or the peer closed.
    kLinkOffline = 3,
    // No device for the serial port's number.
    kPortUnknown = 14,
};

} // namespace drives
