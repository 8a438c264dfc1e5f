#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace zk {

// A blocking IPv4 TCP socket. Send and receive record the system error code
// (0 on success) and the byte count (0 on error) of the last transfer.
class zWinSock {
public:
    zWinSock() = default;
    zWinSock(const zWinSock&) = delete;
    zWinSock& operator=(const zWinSock&) = delete;
    virtual ~zWinSock();

    bool IsOpen() const;
    void Close();

    bool Send(const void* data, std::size_t size);
    // A count of 0 without an error means the peer closed the connection.
    bool Receive(void* buffer, std::size_t size);
    // Applied to sending and receiving alike.
    bool SetTimeout(std::uint32_t seconds, std::uint32_t milliseconds);

    int GetLastError() const { return m_lastError; }
    std::size_t GetLastCount() const { return m_lastCount; }
    std::uint32_t GetAddress() const { return m_address; }
    // The bound port, which the system picks when 0 was asked for.
    std::uint16_t GetPort() const { return m_port; }
    std::uint32_t GetPeerAddress() const { return m_peerAddress; }
    std::uint16_t GetPeerPort() const { return m_peerPort; }

protected:
    // Resolves the address text and replaces any socket held by a new one.
    bool Open(const std::wstring& address, std::uint16_t port);
    bool Fail(int error);

    int m_socket = -1;
    std::uint32_t m_address = 0;
    std::uint16_t m_port = 0;
    std::uint32_t m_peerAddress = 0;
    std::uint16_t m_peerPort = 0;
    int m_lastError = 0;
    std::size_t m_lastCount = 0;

    friend class zWinSockServer;
};

class zWinSockServer : public zWinSock {
public:
    // Binds to the address and port and listens with the largest backlog.
    bool Create(const std::wstring& address, std::uint16_t port);
    // The connected peer, or none on error.
    std::unique_ptr<zWinSock> Accept();
};

class zWinSockClient : public zWinSock {
public:
    bool Connect(const std::wstring& address, std::uint16_t port);
};

} // namespace zk
