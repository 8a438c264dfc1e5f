#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dez_ov {

enum class TransportResult { kOk, kTimeout, kHangUp, kWriteFailed };

// One open link to a drive: a serial line or a TCP connection.
class Transport {
public:
    virtual ~Transport() = default;
    // Hands every byte to the link.
    virtual TransportResult Send(const uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs) = 0;
    // Gathers exactly size bytes; kTimeout with `count` short when the time
    // runs out first.
    virtual TransportResult Receive(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) = 0;
    // Drops what has come and not been read: kOk once the input is empty,
    // kTimeout when bytes still come after timeoutMs, kHangUp when the line
    // has hung up or the peer has closed.
    virtual TransportResult DiscardInput(std::uint32_t timeoutMs) = 0;
    // The line's baud rate; 0 for a link without one.
    virtual std::uint32_t BaudRate() const = 0;
};

struct OpenedTransport {
    std::unique_ptr<Transport> transport;
    uint8_t result = 0;
};

// The serial line at path, locked, raw 8N1.
OpenedTransport OpenSerialTransport(const std::wstring& path, std::uint32_t baudRate);
// A connection to host:port, given up after timeoutMs.
OpenedTransport OpenTcpTransport(const std::wstring& host, std::uint16_t port, std::uint32_t timeoutMs);

} // namespace dez_ov
