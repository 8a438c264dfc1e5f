/*
 * Runs servers and clients against each other on the loopback, in one thread. That works because a
 * listening socket completes a connection in its backlog, so Connect returns before Accept is
 * called. Servers ask for port 0 and the tests read the real port back, which avoids clashes over
 * a fixed number.
 */
#include "zk/net/win_sock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace zk {
namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;

TEST(WinSock, ServerAndClientExchangeBytesOnTheLoopback)
{
    zWinSockServer server;
    ASSERT_TRUE(server.Create(L"127.0.0.1", 0)) << server.GetLastError();
    ASSERT_NE(server.GetPort(), 0);

    zWinSockClient client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", server.GetPort())) << client.GetLastError();
    std::unique_ptr<zWinSock> peer = server.Accept();
    ASSERT_TRUE(peer);
    EXPECT_EQ(peer->GetPeerAddress(), kLoopback);
    EXPECT_NE(peer->GetPeerPort(), 0);
    EXPECT_EQ(client.GetPeerPort(), server.GetPort());

    // Seven bytes with the closing zero; the zero in the middle shows that the data is not cut
    // like a string.
    const char message[] = "ping\0\xFF";
    ASSERT_TRUE(client.Send(message, sizeof message));
    EXPECT_EQ(client.GetLastCount(), sizeof message);

    char received[sizeof message] = {};
    std::size_t total = 0;
    // TCP keeps no message borders, so one receive may bring only part of the seven bytes. The
    // count check inside stops the loop if the peer has closed, which would otherwise repeat
    // forever.
    while (total < sizeof message) {
        ASSERT_TRUE(peer->Receive(received + total, sizeof message - total));
        ASSERT_GT(peer->GetLastCount(), 0u);
        total += peer->GetLastCount();
    }
    EXPECT_EQ(std::memcmp(received, message, sizeof message), 0);

    // The peer closing reads as a successful receive of nothing.
    client.Close();
    EXPECT_TRUE(peer->Receive(received, sizeof received));
    EXPECT_EQ(peer->GetLastCount(), 0u);
}

TEST(WinSock, ReceiveTimesOutWithAnErrorAndNoCount)
{
    zWinSockServer server;
    ASSERT_TRUE(server.Create(L"127.0.0.1", 0));
    zWinSockClient client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", server.GetPort()));
    // Set after Connect, because the timeout belongs to the socket and Connect makes a new one.
    ASSERT_TRUE(client.SetTimeout(0, 50));

    char byte = 0;
    EXPECT_FALSE(client.Receive(&byte, 1));
    EXPECT_TRUE(client.GetLastError() == EAGAIN || client.GetLastError() == EWOULDBLOCK);
    EXPECT_EQ(client.GetLastCount(), 0u);
}

TEST(WinSock, FailuresLeaveNoSocketAndRecordTheError)
{
    zWinSockClient client;
    EXPECT_FALSE(client.Connect(L"not an address", 80));
    EXPECT_EQ(client.GetLastError(), EINVAL);
    EXPECT_FALSE(client.IsOpen());

    // A port that was just free refuses the connection.
    std::uint16_t freePort = 0;
    {
        zWinSockServer probe;
        ASSERT_TRUE(probe.Create(L"127.0.0.1", 0));
        freePort = probe.GetPort();
    }
    EXPECT_FALSE(client.Connect(L"127.0.0.1", freePort));
    EXPECT_EQ(client.GetLastError(), ECONNREFUSED);
    EXPECT_FALSE(client.IsOpen());

    zWinSockServer first;
    ASSERT_TRUE(first.Create(L"127.0.0.1", 0));
    zWinSockServer second;
    // The first server must still be alive here, as its listening socket is what occupies the
    // port.
    EXPECT_FALSE(second.Create(L"127.0.0.1", first.GetPort()));
    EXPECT_EQ(second.GetLastError(), EADDRINUSE);
    EXPECT_FALSE(second.IsOpen());

    // Never opened, so it still holds the invalid descriptor.
    zWinSock closed;
    char byte = 0;
    EXPECT_FALSE(closed.Send(&byte, 1));
    EXPECT_EQ(closed.GetLastError(), EBADF);
    EXPECT_EQ(closed.GetLastCount(), 0u);
}

TEST(WinSock, ConnectingAgainReplacesTheOldConnection)
{
    zWinSockServer server;
    ASSERT_TRUE(server.Create(L"127.0.0.1", 0));
    zWinSockClient client;
    ASSERT_TRUE(client.Connect(L"127.0.0.1", server.GetPort()));
    std::unique_ptr<zWinSock> firstPeer = server.Accept();
    ASSERT_TRUE(client.Connect(L"127.0.0.1", server.GetPort()));
    std::unique_ptr<zWinSock> secondPeer = server.Accept();
    ASSERT_TRUE(firstPeer && secondPeer);

    // Starts at 0 and stays so through the empty receive, so the x at the end can only have come
    // over the second connection.
    char byte = 0;
    EXPECT_TRUE(firstPeer->Receive(&byte, 1));
    EXPECT_EQ(firstPeer->GetLastCount(), 0u);   // the first socket was closed
    ASSERT_TRUE(client.Send("x", 1));
    EXPECT_TRUE(secondPeer->Receive(&byte, 1));
    EXPECT_EQ(byte, 'x');
}

} // namespace
} // namespace zk
