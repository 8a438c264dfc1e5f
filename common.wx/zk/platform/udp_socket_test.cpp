/*
 * Sends one datagram between two sockets over the loopback and checks the sender's address, the
 * cut to the buffer size and the answers when nothing is waiting. Both sockets use ports the
 * system picks, read back through LocalPort.
 */
#include "zk/platform/udp_socket.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

using zk::platform::Readiness;
using zk::platform::UdpSocket;

constexpr std::uint32_t kLoopback = 0x7F000001;

TEST(UdpSocket, DatagramsArriveWithTheirSenderAndAreCutToTheBuffer)
{
    UdpSocket receiver;
    UdpSocket sender;
    ASSERT_EQ(receiver.Open({kLoopback, 0}), 0);
    // Bound to any address; the system fills in the loopback as source when it sends there, which
    // the check on from.address relies on.
    ASSERT_EQ(sender.Open(), 0);
    std::uint16_t receiverPort = 0;
    std::uint16_t senderPort = 0;
    ASSERT_EQ(receiver.LocalPort(receiverPort), 0);
    ASSERT_EQ(sender.LocalPort(senderPort), 0);
    EXPECT_NE(receiverPort, 0);

    char buffer[8] = {};
    std::size_t count = 99;
    zk::platform::Ipv4Endpoint from;
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, count, from), EAGAIN) << "nothing waiting";
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(zk::platform::WaitReadable(receiver.Descriptor(), 1), Readiness::kTimedOut);

    const std::string text = "a datagram longer than the buffer";
    ASSERT_EQ(sender.SendTo({kLoopback, receiverPort}, text.data(), text.size()), 0);
    EXPECT_EQ(zk::platform::WaitReadable(receiver.Descriptor(), 60000), Readiness::kReadable);
    ASSERT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, count, from), 0);
    // The text has 33 characters and the buffer 8, so "a datagr" arrives and the other 25 are
    // dropped.
    EXPECT_EQ(std::string(buffer, count), text.substr(0, sizeof buffer));
    EXPECT_EQ(from.address, kLoopback);
    EXPECT_EQ(from.port, senderPort);
    EXPECT_EQ(receiver.ReceiveFrom(buffer, sizeof buffer, count, from), EAGAIN) << "the rest is gone";

    receiver.Close();
    EXPECT_FALSE(receiver.IsOpen());
    EXPECT_EQ(receiver.Descriptor(), zk::platform::kInvalidSocket);
}

} // namespace
