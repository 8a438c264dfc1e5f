#include "zk/platform/tcp_socket.h"

#include "zk/platform/ipv4_sockaddr_linux.h"
#include "zk/text_encoding/utf8.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zk::platform {

int ParseIpv4Address(const std::wstring& text, std::uint32_t& address)
{
    in_addr parsed{};
    if (inet_pton(AF_INET, WideToUtf8(text).c_str(), &parsed) != 1)
        return EINVAL;
    address = ntohl(parsed.s_addr);
    return 0;
}

int CreateTcpSocket(int& socket)
{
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

int ConnectTo(int socket, const Ipv4Endpoint& remote)
{
    const sockaddr_in address = ToSockaddr(remote);
    return connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ? errno : 0;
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
    count = static_cast<std::size_t>(sent);
    return 0;
}

int ReceiveBytes(int socket, void* data, std::size_t size, std::size_t& count)
{
    count = 0;
    ssize_t received;
    do {
        received = recv(socket, data, size, 0);
    } while (received < 0 && errno == EINTR);
    if (received < 0)
        return errno;
    count = static_cast<std::size_t>(received);
    return 0;
}

int SetSendAndReceiveTimeout(int socket, std::uint32_t milliseconds)
{
    timeval timeout{};
    timeout.tv_sec = static_cast<time_t>(milliseconds / 1000);
    timeout.tv_usec = static_cast<suseconds_t>((milliseconds % 1000) * 1000);
    if (setsockopt(socket, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0)
        return errno;
    return setsockopt(socket, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout) != 0 ? errno : 0;
}

void CloseSocket(int socket)
{
    if (socket != kInvalidSocket)
        close(socket);
}

} // namespace zk::platform
