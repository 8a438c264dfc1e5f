#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zk::platform {

inline constexpr int kInvalidSocket = -1;

struct Ipv4Endpoint {
    std::uint32_t address = 0; // host byte order
    std::uint16_t port = 0;
};

// Every call answers 0 on success or the system error code; sockets are
// plain descriptors, kInvalidSocket when there is none.
int ParseIpv4Address(const std::wstring& text, std::uint32_t& address);
int CreateTcpSocket(int& socket);
int BindAndListen(int socket, const Ipv4Endpoint& local);
int AcceptConnection(int socket, int& accepted, Ipv4Endpoint& peer);
// As AcceptConnection, giving up after timeoutMs with ETIMEDOUT.
int AcceptWithin(int socket, std::uint32_t timeoutMs, int& accepted, Ipv4Endpoint& peer);
int LocalEndpoint(int socket, Ipv4Endpoint& local);
// The bytes sent go to count.
int SendBytes(int socket, const void* data, std::size_t size, std::size_t& count);
int SetSendAndReceiveTimeout(int socket, std::uint32_t milliseconds);

// The first IPv4 address of a host name or a dotted address; EHOSTUNREACH
// when the name has none.
int ResolveIpv4Host(const std::wstring& host, std::uint32_t& address);
// Connects, giving up after timeoutMs with ETIMEDOUT; the socket stays
// blocking afterwards.
int ConnectWithin(int socket, const Ipv4Endpoint& remote, std::uint32_t timeoutMs);
// Small frames leave at once instead of waiting for more to send.
int DisableSendDelay(int socket);
// Gathers bytes until size have come or timeoutMs has passed: 0 with count
// below size on a time-out, ECONNRESET (count as far as it got) when the
// peer has closed.
int ReceiveWithin(int socket, void* data, std::size_t size, std::uint32_t timeoutMs, std::size_t& count);
void CloseSocket(int socket);

} // namespace zk::platform
