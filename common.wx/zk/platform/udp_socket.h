#pragma once

#include "zk/platform/tcp_socket.h"

#include <cstddef>
#include <cstdint>

namespace zk::platform {

// A non-blocking IPv4 datagram socket bound to a port the system picks.
// Every call answers 0 on success or the system error code.
class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Binds to the local endpoint, by default any address and a port the
    // system picks; a socket already open is closed first.
    int Open(const Ipv4Endpoint& local = {});
    void Close();
    bool IsOpen() const { return socket_ != kInvalidSocket; }
    // For waiting on readiness; kInvalidSocket while closed.
    int Descriptor() const { return socket_; }
    int LocalPort(std::uint16_t& port) const;

    int SendTo(const Ipv4Endpoint& to, const void* data, std::size_t size);
    // Reads one datagram; a longer one is cut to size. EAGAIN when none is
    // waiting, so a false readiness report never blocks the caller.
    int ReceiveFrom(void* data, std::size_t size, std::size_t& count, Ipv4Endpoint& from);

private:
    int socket_ = kInvalidSocket;
};

enum class Readiness { kReadable, kTimedOut, kFailed };

// Waits until the descriptor has something to read or the milliseconds have
// passed; a signal does not cut the wait short.
Readiness WaitReadable(int descriptor, std::uint32_t milliseconds);

} // namespace zk::platform
