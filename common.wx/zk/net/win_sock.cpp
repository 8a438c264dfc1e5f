#include "zk/net/win_sock.h"

#include "zk/platform/tcp_socket.h"

namespace zk {

zWinSock::~zWinSock()
{
    Close();
}

bool zWinSock::IsOpen() const
{
    return m_socket != platform::kInvalidSocket;
}

void zWinSock::Close()
{
    platform::CloseSocket(m_socket);
    m_socket = platform::kInvalidSocket;
}

bool zWinSock::Fail(int error)
{
    m_lastError = error;
    return error == 0;
}

bool zWinSock::Send(const void* data, std::size_t size)
{
    return Fail(platform::SendBytes(m_socket, data, size, m_lastCount));
}

bool zWinSock::Receive(void* buffer, std::size_t size)
{
    return Fail(platform::ReceiveBytes(m_socket, buffer, size, m_lastCount));
}

bool zWinSock::SetTimeout(std::uint32_t seconds, std::uint32_t milliseconds)
{
    return Fail(platform::SetSendAndReceiveTimeout(m_socket, seconds * 1000 + milliseconds));
}

bool zWinSock::Open(const std::wstring& address, std::uint16_t port)
{
    Close();
    std::uint32_t parsed = 0;
    if (!Fail(platform::ParseIpv4Address(address, parsed)))
        return false;
    m_address = parsed;
    m_port = port;
    return Fail(platform::CreateTcpSocket(m_socket));
}

bool zWinSockServer::Create(const std::wstring& address, std::uint16_t port)
{
    if (!Open(address, port))
        return false;
    platform::Ipv4Endpoint bound;
    if (!Fail(platform::BindAndListen(m_socket, {m_address, m_port})) ||
        !Fail(platform::LocalEndpoint(m_socket, bound))) {
        Close();
        return false;
    }
    m_port = bound.port;
    return true;
}

std::unique_ptr<zWinSock> zWinSockServer::Accept()
{
    int accepted = platform::kInvalidSocket;
    platform::Ipv4Endpoint peer;
    if (!Fail(platform::AcceptConnection(m_socket, accepted, peer)))
        return nullptr;
    auto connection = std::make_unique<zWinSock>();
    connection->m_socket = accepted;
    connection->m_address = m_address;
    connection->m_port = m_port;
    connection->m_peerAddress = peer.address;
    connection->m_peerPort = peer.port;
    return connection;
}

bool zWinSockClient::Connect(const std::wstring& address, std::uint16_t port)
{
    if (!Open(address, port))
        return false;
    if (!Fail(platform::ConnectTo(m_socket, {m_address, m_port}))) {
        Close();
        return false;
    }
    m_peerAddress = m_address;
    m_peerPort = m_port;
    return true;
}

} // namespace zk
