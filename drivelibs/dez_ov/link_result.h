#pragma once

#include <cstdint>

namespace dez_ov {

// The library's own results; the drive's results (30 to 49) pass through.
enum LinkResult : uint8_t {
    kLinkOk = 0,
    kPortNotAvailable = 2,
    kLinkOffline = 3,
    kSendFailed = 4,
    kNotOffered = 5,
    kNoAnswer = 7,
    kInvalidParameter = 8,
    kAnswerChecksum = 10,
    kAnswerLength = 12,
    kPortUnknown = 14,
};

} // namespace dez_ov
