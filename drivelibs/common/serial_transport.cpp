/*
 * Implements the transport over a serial port, and the clock helpers that every transport
 * inherits. OpenSerialTransport opens the port first and wraps it only on success, so a
 * SerialTransport starts out with an open port, which it owns. The port's results are reduced to
 * the few transport codes on the way up.
 */
#include "transport.h"

#include "zk/platform/clock.h"
#include "zk/platform/serial_port.h"

#include <array>

namespace drivelib {
namespace {

class SerialTransport : public Transport {
public:
    SerialTransport(std::unique_ptr<zk::SerialPort> port, std::uint32_t baudRate)
        : port_(std::move(port)), baudRate_(baudRate)
    {
    }

    TransportResult Send(const uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs) override
    {
        const zk::SerialTransfer sent = port_->Write({reinterpret_cast<const std::byte*>(bytes), size}, timeoutMs);
        return sent.result == zk::SerialResult::kOk ? TransportResult::kOk : TransportResult::kWriteFailed;
    }

    TransportResult Receive(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) override
    {
        const zk::SerialTransfer got = port_->Read({reinterpret_cast<std::byte*>(bytes), size}, timeoutMs);
        // Set before the result is judged, so the caller learns the number of bytes after a
        // timeout or a failure too.
        count = got.count;
        switch (got.result) {
        case zk::SerialResult::kOk: return TransportResult::kOk;
        case zk::SerialResult::kTimeout: return TransportResult::kTimeout;
        // Whatever is neither success nor timeout counts as a lost line.
        default: return TransportResult::kHangUp;
        }
    }

    TransportResult DiscardInput(std::uint32_t timeoutMs) override
    {
        const std::uint64_t end = zk::MonotonicTicks() + std::uint64_t{timeoutMs} * zk::kTicksPerMillisecond;
        std::array<std::byte, 256> scratch;
        for (;;) {
            // Reads with a timeout of 0, so a timeout is the normal answer once little or nothing
            // is waiting.
            const zk::SerialTransfer got = port_->Read(scratch, 0);
            if (got.result != zk::SerialResult::kOk && got.result != zk::SerialResult::kTimeout)
                return TransportResult::kHangUp;
            // A block that is not full means the input has run dry. With 300 bytes waiting, the
            // first read takes 256 and the second 44, which ends the loop.
            if (got.count < scratch.size())
                return TransportResult::kOk;
            // Looked at only after a full block, so even a timeout of 0 gets one read.
            if (zk::MonotonicTicks() >= end)
                return TransportResult::kTimeout;
        }
    }

    std::uint32_t BaudRate() const override { return baudRate_; }

private:
    std::unique_ptr<zk::SerialPort> port_;
    std::uint32_t baudRate_;
};

} // namespace

std::uint64_t Transport::Ticks() const
{
    return zk::MonotonicTicks();
}

std::uint64_t Transport::DeadlineAfter(std::uint32_t ms) const
{
    // Widened to 64 bits before the multiplication, which could overflow in 32.
    return Ticks() + std::uint64_t{ms} * zk::kTicksPerMillisecond;
}

std::uint32_t Transport::RemainingMs(std::uint64_t deadline) const
{
    const std::uint64_t now = Ticks();
    // The comparison comes first because the unsigned difference would wrap after the deadline.
    // Less than a whole millisecond rounds down to 0.
    return now >= deadline ? 0 : static_cast<std::uint32_t>((deadline - now) / zk::kTicksPerMillisecond);
}

OpenedSerial OpenSerialTransport(const std::wstring& path, std::uint32_t baudRate)
{
    auto port = std::make_unique<zk::SerialPort>();
    const zk::SerialResult result = port->OpenDevice(path, baudRate);
    if (result != zk::SerialResult::kOk)
        return {nullptr, result};
    // After a failure above, the port is released with its pointer; here its ownership moves into
    // the transport.
    return {std::make_unique<SerialTransport>(std::move(port), baudRate), result};
}

} // namespace drivelib
