/*
 * Turns the error codes of the platform socket calls into true or false and keeps the last code
 * for the caller. Create and Connect both start with Open, which drops the old socket and makes a
 * new one, and they close it again when a later step fails. Accept moves each new descriptor into
 * an object of its own, whose destructor closes it.
 */
#include "zk/net/win_sock.h"

#include "zk/platform/tcp_socket.h"

namespace zk {

zWinSock::~zWinSock()
{
    Close();
}

bool zWinSock::IsOpen() const
{
    return socket_ != platform::kInvalidSocket;
}

void zWinSock::Close()
{
    platform::CloseSocket(socket_);
    // Without this the destructor would close the same number again, which may by then belong to
    // another descriptor.
    socket_ = platform::kInvalidSocket;
}

bool zWinSock::Fail(int error)
{
    // Records 0 as well, so a success clears an earlier error.
    lastError_ = error;
    return error == 0;
}

bool zWinSock::Send(const void* data, std::size_t size)
{
    return Fail(platform::SendBytes(socket_, data, size, lastCount_));
}

bool zWinSock::Receive(void* buffer, std::size_t size)
{
    return Fail(platform::ReceiveBytes(socket_, buffer, size, lastCount_));
}

bool zWinSock::SetTimeout(std::uint32_t seconds, std::uint32_t milliseconds)
{
    return Fail(platform::SetSendAndReceiveTimeout(socket_, seconds * 1000 + milliseconds));
}

bool zWinSock::Open(const std::wstring& address, std::uint16_t port)
{
    // Done before the parse, so a bad address also ends the old connection.
    Close();
    std::uint32_t parsed = 0;
    if (!Fail(platform::ParseIpv4Address(address, parsed)))
        return false;
    address_ = parsed;
    port_ = port;
    return Fail(platform::CreateTcpSocket(socket_));
}

bool zWinSockServer::Create(const std::wstring& address, std::uint16_t port)
{
    if (!Open(address, port))
        return false;
    platform::Ipv4Endpoint bound;
    if (!Fail(platform::BindAndListen(socket_, {address_, port_})) ||
        !Fail(platform::LocalEndpoint(socket_, bound))) {
        // Close leaves lastError_ alone, so the cause of the failure stays readable.
        Close();
        return false;
    }
    port_ = bound.port;
    return true;
}

std::unique_ptr<zWinSock> zWinSockServer::Accept()
{
    int accepted = platform::kInvalidSocket;
    platform::Ipv4Endpoint peer;
    if (!Fail(platform::AcceptConnection(socket_, accepted, peer)))
        return nullptr;
    auto connection = std::make_unique<zWinSock>();
    connection->socket_ = accepted;
    connection->address_ = address_;
    connection->port_ = port_;
    connection->peerAddress_ = peer.address;
    connection->peerPort_ = peer.port;
    return connection;
}

bool zWinSockClient::Connect(const std::wstring& address, std::uint16_t port)
{
    if (!Open(address, port))
        return false;
    if (!Fail(platform::ConnectTo(socket_, {address_, port_}))) {
        Close();
        return false;
    }
    // On a client address_ and port_ hold the target, not the local end, so both pairs of getters
    // agree.
    peerAddress_ = address_;
    peerPort_ = port_;
    return true;
}

} // namespace zk
