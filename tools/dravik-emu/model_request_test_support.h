#pragma once

// A request as the program's library frames it, for the tests that hand
// requests to the drive model.

#include "frame/ziv_frame.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace dravik_emu {

inline ziv_link::Request MakeRequest(ziv_link::Service service, uint16_t table, const std::vector<uint8_t>& payload,
                                     uint8_t mode)
{
    ziv_link::Request request;
    request.service = static_cast<uint8_t>(service);
    request.table = table;
    request.mode = mode;
    request.length = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), request.payload.begin());
    return request;
}

} // namespace dravik_emu
