#pragma once

#include <cstdint>

namespace zkx {

// Where a document stands with its drive or file. The values are stored and
// compared, never ordered: 8 and 9 are unused, and Ready is no "later" than
// Connected in any sense the code may rely on.
enum class DocumentState : int32_t {
    kNew = 0,
    kDisconnected = 1,
    // Offline after the automatic serial-port search gave up.
    kDisconnectedAutoPort = 2,
    // Shown once, then the family moves to Disconnected or DisconnectedAutoPort.
    kConnectFailed = 3,
    kOpening = 4,
    kConnecting = 5,
    kReconnecting = 6,
    // Identification and the first reads pending.
    kConnected = 7,
    // Data complete: a file was read, a new document made, or a drive identified and read.
    kReady = 10,
};

} // namespace zkx
