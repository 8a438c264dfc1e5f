#pragma once

#include <cstdint>

namespace ds_link {

// The codes a drive answers and the library's entries return: one table,
// so the program's mapping names the right text for each cause.
enum Code : uint8_t {
    kCodeOk = 0,
    kNoAnswer = 5,        // from a write: the drive refused it
    kBadFrame = 6,
    kBadChecksum = 7,
    kUnknownRequest = 8,  // service, parameter or argument
    kPortMissing = 9,
    kPortHeld = 10,
    kTypeMismatch = 15,
    kDriveTripped = 80,
    kDriveRunning = 82,
    kReadOnly = 84,
    kOutOfRange = 92,
    kWriteUnanswered = 96,
    kNotSupported = 111,
};

inline constexpr uint8_t kWriteRefused = kNoAnswer;

} // namespace ds_link
