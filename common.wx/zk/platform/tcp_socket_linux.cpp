/*
 * Wraps the Linux socket calls so that errors come back as return values rather than through
 * errno. A server goes through CreateTcpSocket, BindAndListen and an accept call; a client through
 * CreateTcpSocket and ConnectWithin. Addresses are in host byte order at this interface and are
 * converted at the system calls. The calls with a time limit wait in poll. Sockets are bare
 * descriptors that the caller owns and passes to CloseSocket.
 */
#include "zk/platform/tcp_socket.h"

#include "zk/platform/ipv4_sockaddr_linux.h"
#include "zk/text_encoding/utf8.h"

#include "zk/platform/clock.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zk::platform {

int ParseIpv4Address(const std::wstring& text, std::uint32_t& address)
{
    in_addr parsed{};
    // inet_pton answers 1 only for a complete dotted address, and address keeps its old value on
    // failure.
    if (inet_pton(AF_INET, WideToUtf8(text).c_str(), &parsed) != 1)
        return EINVAL;
    address = ntohl(parsed.s_addr);
    return 0;
}

int CreateTcpSocket(int& socket)
{
    // SOCK_CLOEXEC keeps the descriptor from being inherited by programs this process starts.
    socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    return socket < 0 ? errno : 0;
}

int BindAndListen(int socket, const Ipv4Endpoint& local)
{
    // A restarted server must not wait for the old connections' TIME_WAIT.
    const int reuse = 1;
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    const sockaddr_in address = ToSockaddr(local);
    if (bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return errno;
    return listen(socket, SOMAXCONN) != 0 ? errno : 0;
}

int AcceptConnection(int socket, int& accepted, Ipv4Endpoint& peer)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    do {
        accepted = accept4(socket, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC);
    } while (accepted < 0 && errno == EINTR);
    if (accepted < 0)
        return errno;
    peer = FromSockaddr(address);
    return 0;
}

int AcceptWithin(int socket, std::uint32_t timeoutMs, int& accepted, Ipv4Endpoint& peer)
{
    // Set before waiting, so that a time-out also leaves the caller with kInvalidSocket and not a
    // stale descriptor.
    accepted = kInvalidSocket;
    pollfd ready{socket, POLLIN, 0};
    const int polled = poll(&ready, 1, static_cast<int>(timeoutMs));
    if (polled < 0)
        return errno;
    if (polled == 0)
        return ETIMEDOUT;
    return AcceptConnection(socket, accepted, peer);
}

int LocalEndpoint(int socket, Ipv4Endpoint& local)
{
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return errno;
    local = FromSockaddr(address);
    return 0;
}

int SendBytes(int socket, const void* data, std::size_t size, std::size_t& count)
{
    count = 0;
    ssize_t sent;
    do {
        // A peer that has gone must give an error, not kill the process with SIGPIPE.
        sent = send(socket, data, size, MSG_NOSIGNAL);
    } while (sent < 0 && errno == EINTR);
    if (sent < 0)
        return errno;
    // One send may accept fewer bytes than asked for, so callers must compare count with size.
    count = static_cast<std::size_t>(sent);
    return 0;
}

int SetSendAndReceiveTimeout(int socket, std::uint32_t milliseconds)
{
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(milliseconds / 1000);
    // The microseconds must stay below one million, hence the split: 1500 ms becomes 1 s and
    // 500000 µs. A value of 0 means no time limit to the system.
    timeout.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    if (setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        return errno;
    return setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ? errno : 0;
}

int ResolveIpv4Host(const std::wstring& host, std::uint32_t& address)
{
    if (ParseIpv4Address(host, address) == 0)
        return 0;
    addrinfo hints{};
    // Asking for AF_INET alone is what makes the cast to sockaddr_in below valid.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(WideToUtf8(host).c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
        return EHOSTUNREACH;
    // The address must be copied out before freeaddrinfo releases the list.
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return 0;
}

int ConnectWithin(int socket, const Ipv4Endpoint& remote, std::uint32_t timeoutMs)
{
    // The flags are kept so that they can be put back after the connect. Non-blocking mode is
    // needed because a blocking connect would not return to be timed.
    const int flags = fcntl(socket, F_GETFL);
    if (flags < 0 || fcntl(socket, F_SETFL, flags | O_NONBLOCK) != 0)
        return errno;
    const sockaddr_in address = ToSockaddr(remote);
    int error = 0;
    if (connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        error = errno;
        if (error == EINPROGRESS) {
            // The socket becomes writable when the attempt ends, whether it succeeded or failed.
            // SO_ERROR then gives the outcome and replaces EINPROGRESS in error, with 0 for
            // success.
            pollfd ready{socket, POLLOUT, 0};
            int polled;
            do {
                polled = poll(&ready, 1, static_cast<int>(timeoutMs));
            } while (polled < 0 && errno == EINTR);
            socklen_t length = sizeof error;
            if (polled == 0)
                error = ETIMEDOUT;
            else if (polled < 0)
                error = errno;
            else if (getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &length) != 0)
                error = errno;
        }
    }
    // Reached on success and on failure alike. The result is already in error, so this call cannot
    // disturb it through errno.
    fcntl(socket, F_SETFL, flags);
    return error;
}

int DisableSendDelay(int socket)
{
    const int on = 1;
    return setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on) != 0 ? errno : 0;
}

int ReceiveWithin(int socket, void* data, std::size_t size, std::uint32_t timeoutMs, std::size_t& count)
{
    count = 0;
    // One fixed deadline for the whole call, so data trickling in does not extend the wait.
    const std::uint64_t deadline = MonotonicTicks() + std::uint64_t{timeoutMs} * kTicksPerMillisecond;
    while (count < size) {
        const std::uint64_t now = MonotonicTicks();
        // Rounds up: a single remaining tick becomes 1 ms, where rounding down would give 0 and
        // end the wait early. Past the deadline the wait is 0, which still picks up bytes that
        // have already arrived.
        const int waitMs = now >= deadline ? 0
            : static_cast<int>((deadline - now + kTicksPerMillisecond - 1) / kTicksPerMillisecond);
        pollfd ready{socket, POLLIN, 0};
        const int polled = poll(&ready, 1, waitMs);
        if (polled < 0 && errno != EINTR)
            return errno;
        if (polled == 0)
            return 0;
        if (polled < 0)
            continue;
        // poll can report data that is then not there. MSG_DONTWAIT turns that case into EAGAIN
        // and another wait instead of a block beyond the deadline.
        const ssize_t received = recv(socket, static_cast<char*>(data) + count, size - count, MSG_DONTWAIT);
        // At least one byte is requested here, so 0 can only mean that the peer has closed its
        // side.
        if (received == 0)
            return ECONNRESET;
        if (received < 0) {
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return errno;
        }
        count += static_cast<std::size_t>(received);
    }
    return 0;
}

void CloseSocket(int socket)
{
    if (socket != kInvalidSocket)
        close(socket);
}

} // namespace zk::platform
