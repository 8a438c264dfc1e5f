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

    int GetLastError() const { return lastError_; }
    std::size_t GetLastCount() const { return lastCount_; }
    std::uint32_t GetAddress() const { return address_; }
    // The bound port, which the system picks when 0 was asked for.
    std::uint16_t GetPort() const { return port_; }
    std::uint32_t GetPeerAddress() const { return peerAddress_; }
    std::uint16_t GetPeerPort() const { return peerPort_; }

protected:
    // Resolves the address text and replaces any socket held by a new one.
    bool Open(const std::wstring& address, std::uint16_t port);
    bool Fail(int error);

    int socket_ = -1;
    std::uint32_t address_ = 0;
    std::uint16_t port_ = 0;
    std::uint32_t peerAddress_ = 0;
    std::uint16_t peerPort_ = 0;
    int lastError_ = 0;
    std::size_t lastCount_ = 0;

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
