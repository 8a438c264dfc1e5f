#pragma once

// Conversions between the endpoint type and the system's address record,
// shared by the socket sources of this folder.

#include "zk/platform/tcp_socket.h"

#include <arpa/inet.h>
#include <netinet/in.h>

namespace zk::platform {

inline sockaddr_in ToSockaddr(const Ipv4Endpoint& endpoint)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(endpoint.address);
    address.sin_port = htons(endpoint.port);
    return address;
}

inline Ipv4Endpoint FromSockaddr(const sockaddr_in& address)
{
    return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

} // namespace zk::platform
