#pragma once

#include "transport.h"

#include <cstdint>
#include <memory>
#include <string>

namespace dez_ov {

struct OpenedTransport {
    std::unique_ptr<drivelib::Transport> transport;
    uint8_t result = 0;
};

// A connection to host:port, given up after timeoutMs.
OpenedTransport OpenTcpTransport(const std::wstring& host, std::uint16_t port, std::uint32_t timeoutMs);

} // namespace dez_ov
