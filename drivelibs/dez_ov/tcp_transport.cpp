/*
 * Carries a drive's bytes over a TCP socket. Opening resolves the host, connects, and only then
 * wraps the socket in a transport object, which closes it when destroyed; a failed step gives a
 * null transport and kPortNotAvailable instead. From then on socket errors and short reads reach
 * the caller only as TransportResult values.
 */
#include "link_result.h"
#include "tcp_transport.h"

#include "zk/platform/clock.h"
#include "zk/platform/tcp_socket.h"

#include <array>
#include <cerrno>

namespace dez_ov {
namespace {

namespace platform = zk::platform;
using drivelib::TransportResult;

class TcpTransport : public drivelib::Transport {
public:
    explicit TcpTransport(int socket) : socket_(socket) {}
    ~TcpTransport() override { platform::CloseSocket(socket_); }

    TransportResult Send(const uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs) override
    {
        // 0 is raised to 1 ms because a socket timeout of 0 conventionally means no limit at all.
        platform::SetSendAndReceiveTimeout(socket_, timeoutMs == 0 ? 1 : timeoutMs);
        std::size_t done = 0;
        while (done < size) {
            std::size_t count = 0;
            const int error = platform::SendBytes(socket_, bytes + done, size - done, count);
            if (error == EPIPE || error == ECONNRESET)
                return TransportResult::kHangUp;
            if (error != 0)
                return TransportResult::kWriteFailed;
            // A send may take only part: if 6 of 10 bytes went, the next turn sends 4 from offset
            // 6.
            done += count;
        }
        return TransportResult::kOk;
    }

    TransportResult Receive(uint8_t* bytes, std::size_t size, std::uint32_t timeoutMs, std::size_t& count) override
    {
        const int error = platform::ReceiveWithin(socket_, bytes, size, timeoutMs, count);
        if (error != 0)
            return TransportResult::kHangUp;
        // Silence is not an error here; a short count alone marks the timeout.
        return count == size ? TransportResult::kOk : TransportResult::kTimeout;
    }

    TransportResult DiscardInput(std::uint32_t timeoutMs) override
    {
        const std::uint64_t end = zk::MonotonicTicks() + std::uint64_t{timeoutMs} * zk::kTicksPerMillisecond;
        std::array<uint8_t, 256> scratch;
        for (;;) {
            std::size_t count = 0;
            if (platform::ReceiveWithin(socket_, scratch.data(), scratch.size(), 0, count) != 0)
                return TransportResult::kHangUp;
            // A read that does not fill the buffer has emptied the input: 600 waiting bytes go as
            // 256, 256 and 88.
            if (count < scratch.size())
                return TransportResult::kOk;
            // Looked at only after a full read, so even a timeoutMs of 0 makes one pass.
            if (zk::MonotonicTicks() >= end)
                return TransportResult::kTimeout;
        }
    }

    std::uint32_t BaudRate() const override { return 0; }

private:
    int socket_;
};

} // namespace

OpenedTransport OpenTcpTransport(const std::wstring& host, std::uint16_t port, std::uint32_t timeoutMs)
{
    std::uint32_t address = 0;
    if (platform::ResolveIpv4Host(host, address) != 0)
        return {nullptr, kPortNotAvailable};
    int socket = platform::kInvalidSocket;
    if (platform::CreateTcpSocket(socket) != 0)
        return {nullptr, kPortNotAvailable};
    if (platform::ConnectWithin(socket, {address, port}, timeoutMs) != 0) {
        // No TcpTransport owns the socket yet, so it has to be closed here.
        platform::CloseSocket(socket);
        return {nullptr, kPortNotAvailable};
    }
    platform::DisableSendDelay(socket);
    return {std::make_unique<TcpTransport>(socket), kLinkOk};
}

} // namespace dez_ov
