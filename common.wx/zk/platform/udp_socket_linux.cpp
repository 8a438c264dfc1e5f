/*
 * Implements a datagram socket whose descriptor is non-blocking, together with the wait that goes
 * with it. A receiver calls WaitReadable on Descriptor() and then ReceiveFrom, which answers
 * EAGAIN if nothing is there after all. Descriptor closing and endpoint lookup are shared with the
 * TCP functions.
 */
#include "zk/platform/udp_socket.h"

#include "zk/platform/ipv4_sockaddr_linux.h"

#include <cerrno>
#include <algorithm>
#include <chrono>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zk::platform {

UdpSocket::~UdpSocket()
{
    Close();
}

int UdpSocket::Open(const Ipv4Endpoint& local)
{
    Close();
    const int created = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, IPPROTO_UDP);
    if (created < 0)
        return errno;
    const sockaddr_in address = ToSockaddr(local);
    if (bind(created, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        close(created);
        return error;
    }
    // Stored only after bind has succeeded, so an open object is a bound one.
    socket_ = created;
    return 0;
}

void UdpSocket::Close()
{
    // CloseSocket ignores kInvalidSocket, so closing twice, or destroying a closed object, does no
    // harm.
    CloseSocket(socket_);
    socket_ = kInvalidSocket;
}

int UdpSocket::LocalPort(std::uint16_t& port) const
{
    Ipv4Endpoint local;
    const int error = LocalEndpoint(socket_, local);
    port = local.port;
    return error;
}

int UdpSocket::SendTo(const Ipv4Endpoint& to, const void* data, std::size_t size)
{
    const sockaddr_in address = ToSockaddr(to);
    ssize_t sent;
    do {
        sent = sendto(socket_, data, size, 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (sent < 0 && errno == EINTR);
    return sent < 0 ? errno : 0;
}

int UdpSocket::ReceiveFrom(void* data, std::size_t size, std::size_t& count, Ipv4Endpoint& from)
{
    count = 0;
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ssize_t received;
    do {
        received = recvfrom(socket_, data, size, 0, reinterpret_cast<sockaddr*>(&address), &length);
    } while (received < 0 && errno == EINTR);
    if (received < 0)
        return errno;
    count = static_cast<std::size_t>(received);
    from = FromSockaddr(address);
    return 0;
}

Readiness WaitReadable(int descriptor, std::uint32_t milliseconds)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    pollfd entry{descriptor, POLLIN, 0};
    for (;;) {
        // Worked out anew after a signal, so interruptions do not lengthen the wait. Rounding up
        // turns 0.4 ms into 1 ms, where 0 would time out early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        // Held at 0 or above, since poll takes a negative time as waiting without end.
        const int ready = poll(&entry, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        if (ready > 0)
            return Readiness::kReadable;
        if (ready == 0)
            return Readiness::kTimedOut;
        if (errno != EINTR)
            return Readiness::kFailed;
    }
}

} // namespace zk::platform
