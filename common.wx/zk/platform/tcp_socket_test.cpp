/*
 * Runs the TCP functions against each other over the loopback, within one thread. Listen and
 * Connect wrap the usual call sequences, and HeldSocket owns the descriptors so that an assertion
 * that leaves a test early still closes them. One test follows a connection from listening to the
 * peer's close; the other provokes errors and checks the codes.
 */
#include "zk/platform/tcp_socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace {

using zk::platform::Ipv4Endpoint;
using zk::platform::kInvalidSocket;

constexpr std::uint32_t kTcpLoopback = 0x7F000001;
// Far above what a loopback connection takes; only a hang runs into it.
constexpr std::uint32_t kPatienceMs = 60000;

// Closes the descriptor it holds when the case ends.
struct HeldSocket {
    int descriptor = kInvalidSocket;
    HeldSocket() = default;
    // Not copyable, because two holders would close the same descriptor number twice.
    HeldSocket(const HeldSocket&) = delete;
    HeldSocket& operator=(const HeldSocket&) = delete;
    ~HeldSocket() { zk::platform::CloseSocket(descriptor); }
    void Close()
    {
        zk::platform::CloseSocket(descriptor);
        // Without the reset the destructor would close the number again, by which time it may
        // belong to another socket.
        descriptor = kInvalidSocket;
    }
};

// A listening socket on a loopback port the system picks; 0 or the error.
int Listen(HeldSocket& server, std::uint16_t& port, std::uint16_t wanted = 0)
{
    if (const int error = zk::platform::CreateTcpSocket(server.descriptor))
        return error;
    if (const int error = zk::platform::BindAndListen(server.descriptor, {kTcpLoopback, wanted}))
        return error;
    Ipv4Endpoint local;
    // With wanted at 0 the system chooses the port, so the real number has to be read back from
    // the socket.
    const int error = zk::platform::LocalEndpoint(server.descriptor, local);
    port = local.port;
    return error;
}

int Connect(HeldSocket& client, std::uint16_t port)
{
    if (const int error = zk::platform::CreateTcpSocket(client.descriptor))
        return error;
    return zk::platform::ConnectWithin(client.descriptor, {kTcpLoopback, port}, kPatienceMs);
}

TEST(TcpSocket, BytesCrossTheLoopbackAndAClosedPeerEndsTheReceive)
{
    HeldSocket server;
    std::uint16_t port = 0;
    ASSERT_EQ(Listen(server, port), 0);
    ASSERT_NE(port, 0);

    HeldSocket client;
    // This succeeds before anyone accepts, because the system completes the handshake for a
    // listening socket. That is why one thread is enough.
    ASSERT_EQ(Connect(client, port), 0);
    EXPECT_EQ(zk::platform::DisableSendDelay(client.descriptor), 0);
    HeldSocket peer;
    Ipv4Endpoint from;
    ASSERT_EQ(zk::platform::AcceptWithin(server.descriptor, kPatienceMs, peer.descriptor, from), 0);
    EXPECT_EQ(from.address, kTcpLoopback);
    EXPECT_NE(from.port, 0);

    // Seven bytes with the terminator: four letters, a zero, 0xFF and the final zero. The zero in
    // the middle shows that the size, not a string end, decides what is sent.
    const char message[] = "ping\0\xFF";
    std::size_t count = 0;
    ASSERT_EQ(zk::platform::SendBytes(client.descriptor, message, sizeof message, count), 0);
    EXPECT_EQ(count, sizeof message);
    char received[sizeof message + 1] = {};
    ASSERT_EQ(zk::platform::ReceiveWithin(peer.descriptor, received, sizeof message, kPatienceMs, count), 0);
    ASSERT_EQ(count, sizeof message);
    EXPECT_EQ(std::memcmp(received, message, sizeof message), 0);

    // Nothing more comes: the time runs out with what came so far.
    EXPECT_EQ(zk::platform::ReceiveWithin(peer.descriptor, received, 1, 20, count), 0);
    EXPECT_EQ(count, 0u);

    client.Close();
    EXPECT_EQ(zk::platform::ReceiveWithin(peer.descriptor, received, 1, kPatienceMs, count), ECONNRESET);
    EXPECT_EQ(count, 0u);
}

TEST(TcpSocket, FailuresAnswerTheSystemsError)
{
    std::uint32_t address = 0;
    EXPECT_EQ(zk::platform::ParseIpv4Address(L"not an address", address), EINVAL);
    ASSERT_EQ(zk::platform::ParseIpv4Address(L"127.0.0.1", address), 0);
    EXPECT_EQ(address, kTcpLoopback);

    HeldSocket server;
    std::uint16_t port = 0;
    ASSERT_EQ(Listen(server, port), 0);
    HeldSocket second;
    std::uint16_t unused = 0;
    // Listen sets SO_REUSEADDR, but that does not let two sockets listen on one address and port
    // at the same time.
    EXPECT_EQ(Listen(second, unused, port), EADDRINUSE);

    HeldSocket peer;
    Ipv4Endpoint from;
    EXPECT_EQ(zk::platform::AcceptWithin(server.descriptor, 1, peer.descriptor, from), ETIMEDOUT);
    EXPECT_EQ(peer.descriptor, kInvalidSocket);

    // A port that was just free refuses the connection.
    server.Close();
    HeldSocket client;
    EXPECT_EQ(Connect(client, port), ECONNREFUSED);

    char byte = 0;
    // Starts at 99 to show that SendBytes clears the count even when it fails.
    std::size_t count = 99;
    EXPECT_EQ(zk::platform::SendBytes(kInvalidSocket, &byte, 1, count), EBADF);
    EXPECT_EQ(count, 0u);
}

} // namespace
