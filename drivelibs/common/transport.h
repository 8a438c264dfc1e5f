#pragma once

#include "zk/platform/serial_port.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// The byte link under a drive library's session, shared by the project's
// drive libraries: each keeps its own frames, codes and time budgets.
namespace drivelib {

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
    // The clock a session measures its calls by, in monotonic ticks: the
    // system's for a real link; a line played in a test keeps its own, so
    // a loaded machine cannot make a call run out of time.
    virtual std::uint64_t Ticks() const;

    // The ticks ms milliseconds from now, and the milliseconds left until
    // such a deadline (0 once it passed), both by Ticks.
    std::uint64_t DeadlineAfter(std::uint32_t ms) const;
    std::uint32_t RemainingMs(std::uint64_t deadline) const;
};

// The result says why there is no transport; each library turns it into a
// code of its own.
struct OpenedSerial {
    std::unique_ptr<Transport> transport;
    zk::SerialResult result = zk::SerialResult::kOk;
};

// The serial line at path, locked, raw 8N1.
OpenedSerial OpenSerialTransport(const std::wstring& path, std::uint32_t baudRate);

} // namespace drivelib
