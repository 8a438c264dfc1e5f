/*
 * Checks the TFTP client's write side: the request it builds, its settings, option negotiation,
 * block transfer, resending, errors and aborts. A typical test queues the server's answers, then
 * calls SendWriteRequest, Write and Finish, which run those answers inside their own waits. It
 * then compares the return values and the failure with the datagrams the server logged. Once the
 * script is used up the server stays silent, so an extra sending shows up as more log entries or a
 * time-out. Tests with several cases build a new client for each, because a client carries out one
 * transfer.
 */
#include "tftp/scripted_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace tftptest {
namespace {

using namespace std::string_literals;
using Failure = TFTP::Failure;
using Outcome = zk::DescriptorWaiter::Outcome;

// Takes a std::string so that zero bytes inside survive; literals that contain them need the s
// suffix.
Bytes Text(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// The payload counts up from first and wraps after 255, the same pattern as FileBytes. Block 2 of
// a file sent in 512-byte blocks starts at offset 512, a multiple of 256, so it begins with 0
// again.
Bytes Data(std::uint16_t block, std::size_t size, std::uint8_t first = 0)
{
    Bytes packet = Packet(3, block);
    for (std::size_t i = 0; i < size; ++i)
        packet.push_back(static_cast<std::uint8_t>(first + i));
    return packet;
}

Bytes FileBytes(std::size_t size)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), std::uint8_t{0});
    return bytes;
}

std::vector<std::string> Sent(ScriptedServer& server)
{
    std::vector<std::string> lines;
    for (const auto& received : server.Log())
        lines.push_back(Describe(received.packet));
    return lines;
}

// A server that answers the request with ACK 0 and acknowledges every block.
void AcceptAll(ScriptedServer& server, int blocks)
{
    // With blocks at 0 only the request is answered, and the next step a test adds meets block 1.
    server.Then(AnswerWith(Ack(0)));
    for (int block = 1; block <= blocks; ++block)
        server.Then(AnswerWith(Ack(static_cast<std::uint16_t>(block))));
}

// The whole request is compared byte for byte, so the order blksize, timeout, tsize is fixed too.
// A transfer size of 0 is a real size and is sent; only -1 leaves tsize out.
TEST(TftpRequest, OptionsGoOutOnlyWhenTheyDifferFromTheDefaults)
{
    struct Case {
        std::uint32_t blockSize;
        std::uint32_t timeout;
        std::int64_t transferSize;
        TFTP::Mode mode;
        std::string expected;
    };
    // The literals are split after a zero byte that a digit follows, because an octal escape takes
    // up to three digits: "\01024" would be read as "\010" and "24".
    const Case cases[] = {
        {512, 1, -1, TFTP::TFTP_OCTET, "\0\2F.BIN\0octet\0"s},
        {512, 1, 0, TFTP::TFTP_OCTET, "\0\2F.BIN\0octet\0tsize\0" "0\0"s},
        {1024, 5, 1153434, TFTP::TFTP_OCTET,
         "\0\2F.BIN\0octet\0blksize\0" "1024\0timeout\0" "5\0tsize\0" "1153434\0"s},
        {8, 255, -1, TFTP::TFTP_NETASCII, "\0\2F.BIN\0netascii\0blksize\0" "8\0timeout\0" "255\0"s},
    };
    for (const Case& c : cases) {
        TFTP client;
        ASSERT_TRUE(client.SetBlockSize(c.blockSize));
        ASSERT_TRUE(client.SetTimeout(c.timeout));
        ASSERT_TRUE(client.SetTransferSize(c.transferSize));
        ASSERT_TRUE(client.SetMode(c.mode));
        EXPECT_EQ(client.BuildRequest(TFTP::Opcode::kWriteRequest, "F.BIN"), Text(c.expected))
            << c.blockSize << " " << c.timeout << " " << c.transferSize;
    }
}

TEST(TftpSettings, RangesDefaultsAndReset)
{
    TFTP client;
    EXPECT_EQ(client.GetBlockSize(), 512u);
    EXPECT_EQ(client.GetTimeout(), 1u);
    EXPECT_EQ(client.GetTransferSize(), -1);
    EXPECT_EQ(client.GetMode(), TFTP::TFTP_OCTET);
    // The values just outside each range are refused: 7 and 65465 for the block size, 0 and 256
    // for the time-out, -2 for the transfer size.
    EXPECT_FALSE(client.SetBlockSize(7));
    EXPECT_FALSE(client.SetBlockSize(65465));
    EXPECT_TRUE(client.SetBlockSize(65464));
    EXPECT_FALSE(client.SetTimeout(0));
    EXPECT_FALSE(client.SetTimeout(256));
    EXPECT_TRUE(client.SetTimeout(255));
    EXPECT_FALSE(client.SetTransferSize(-2));
    EXPECT_TRUE(client.SetTransferSize(7));
    EXPECT_EQ(client.GetBlockSize(), 65464u);
    client.Reset();
    EXPECT_EQ(client.GetBlockSize(), 512u);
    EXPECT_EQ(client.GetTimeout(), 1u);
    EXPECT_EQ(client.GetTransferSize(), -1);
}

TEST(TftpSettings, RefusedDuringATransfer)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    server.Then(AnswerWith(Ack(0)));
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_FALSE(client.SetBlockSize(1024));
    EXPECT_FALSE(client.SetTimeout(2));
    EXPECT_FALSE(client.SetTransferSize(5));
    EXPECT_FALSE(client.SetMode(TFTP::TFTP_NETASCII));
    // A refused setter must also leave the old value in place, as the running transfer depends on
    // it.
    EXPECT_EQ(client.GetBlockSize(), 512u);
    EXPECT_EQ(client.GetTransferSize(), -1);
    // One transfer per client.
    EXPECT_FALSE(client.SendWriteRequest(server.Address(), L"G.BIN"));
    // Had the second request gone out, it would have met the silent end of the script and failed
    // with a time-out instead.
    EXPECT_EQ(client.GetFailure(), Failure::kBusy);
}

TEST(TftpOptions, ParseSplitsAtZeroBytesAndNeedsEveryStringEnded)
{
    struct Case {
        std::string list;
        bool ok;
        TFTP::Options options;
    };
    // Names keep the spelling received, and a value may be empty as long as its own zero byte is
    // there: "x\0\0" is the pair x and "". A name without a value fails even when the name itself
    // is ended.
    const Case cases[] = {
        {"", true, {}},
        {"tsize\0" "12\0"s, true, {{"tsize", "12"}}},
        {"BLKSIZE\0" "1024\0x\0\0"s, true, {{"BLKSIZE", "1024"}, {"x", ""}}},
        {"tsize\0" "12"s, false, {}},
        {"tsize\0"s, false, {}},
        {"tsize"s, false, {}},
    };
    for (const Case& c : cases) {
        TFTP::Options options;
        const Bytes bytes = Text(c.list);
        EXPECT_EQ(TFTP::ParseOptions(bytes.data(), bytes.size(), options), c.ok) << Describe(bytes);
        // After a failed parse the contents of options are not checked, so callers should not rely
        // on them.
        if (c.ok) {
            EXPECT_EQ(options, c.options);
        }
    }
}

// 1000 bytes go out as 512 and 488. The second block is shorter than the block size, so it ends
// the file, and Finish has nothing left to send.
TEST(TftpTransfer, AckZeroThenBlocksFromOneWithTheLastOneShort)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 2);
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(1000);
    EXPECT_EQ(client.Write(file.data(), file.size()), 1000u);
    EXPECT_TRUE(client.IsComplete());
    EXPECT_TRUE(client.Finish());
    EXPECT_EQ(client.GetBlocksDelivered(), 2u);
    EXPECT_EQ(Sent(server), (std::vector<std::string>{"WRQ F.BIN octet ", "DATA 1 +512", "DATA 2 +488"}));
    EXPECT_EQ(server.Log()[2].packet, Data(2, 488, 0));
    EXPECT_EQ(server.Log()[0].to, From::kListen);
    // The request goes to the listening port, but the data must follow the port that the first
    // answer came from.
    EXPECT_EQ(server.Log()[1].to, From::kTransfer);
}

TEST(TftpTransfer, OnlyAShortBlockEndsTheFile)
{
    // Sizes that fill their last block end with an empty one from Finish.
    struct Case {
        std::size_t size;
        std::uint32_t blocks;
        std::size_t lastBlock;
    };
    // The number of blocks is size / 512 + 1 and the last one holds size % 512 bytes. So 513 bytes
    // make blocks of 512 and 1, while 1024 make two full blocks and an empty third.
    const Case cases[] = {{0, 1, 0}, {1, 1, 1}, {511, 1, 511}, {512, 2, 0}, {513, 2, 1}, {1024, 3, 0}};
    for (const Case& c : cases) {
        ScriptedServer server;
        TFTP& client = server.Client();
        AcceptAll(server, static_cast<int>(c.blocks));
        ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
        const Bytes file = FileBytes(c.size);
        EXPECT_EQ(client.Write(file.data(), file.size()), c.size);
        // Write sends a short remainder at once, and that ends the file. A caller that passes the
        // file in pieces must therefore make every piece but the last a multiple of the block
        // size. After full blocks alone the transfer stays open until Finish.
        EXPECT_EQ(client.IsComplete(), c.lastBlock != 0) << c.size;
        EXPECT_TRUE(client.Finish()) << c.size;
        EXPECT_TRUE(client.IsComplete());
        EXPECT_EQ(client.GetBlocksDelivered(), c.blocks) << c.size;
        const Bytes& last = server.Log().back().packet;
        EXPECT_EQ(Describe(last), "DATA " + std::to_string(c.blocks) + " +" + std::to_string(c.lastBlock));
        EXPECT_EQ(client.Write(file.data(), file.size()), 0u) << "nothing follows the last block";
    }
}

// The 512 bytes fill block 1, so Finish has to send an empty block 2, for which the script has no
// answer. Delivered data alone is no success: without the ACK of the closing block the server may
// not know that the file is whole.
TEST(TftpTransfer, FinishFailsWithoutTheFinalAck)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(512);
    EXPECT_EQ(client.Write(file.data(), file.size()), 512u);
    EXPECT_FALSE(client.Finish());
    EXPECT_FALSE(client.IsComplete());
    EXPECT_EQ(client.GetFailure(), Failure::kTimeout);
    // The request and block 1 were sent once each, the empty block kSendings times.
    EXPECT_EQ(server.Log().size(), 2u + TFTP::kSendings);
}

// An OACK takes the place of ACK 0, so the first data block follows it directly. Option names
// match in any case, and the accepted list keeps the server's spelling.
TEST(TftpTransfer, OptionAckEchoingTsizeStartsAtBlockOne)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    ASSERT_TRUE(client.SetTransferSize(1000));
    server.Then(AnswerWith(OptionAck({{"TSIZE", "1000"}})));
    server.Then(AnswerWith(Ack(1)));
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.GetTransferSize(), 1000);
    EXPECT_EQ(client.GetAcceptedOptions(), (TFTP::Options{{"TSIZE", "1000"}}));
    const Bytes file = FileBytes(100);
    EXPECT_EQ(client.Write(file.data(), file.size()), 100u);
    EXPECT_EQ(Sent(server).back(), "DATA 1 +100");
}

TEST(TftpTransfer, OptionAckValuesAreChecked)
{
    struct Case {
        std::uint32_t askedBlockSize;
        std::uint32_t askedTimeout;
        std::vector<std::pair<std::string, std::string>> answer;
        bool accepted;
        std::uint32_t blockSize;
    };
    // A block size may be lowered, as from 1024 to 800, but not raised, and a time-out must come
    // back exactly as asked. 512 and 1 are the defaults and are not sent, so a server that answers
    // with them grants something nobody asked for. Signs, blanks, repeated options and numbers too
    // large for 64 bits are refused as well.
    const Case cases[] = {
        {1024, 1, {{"blksize", "1024"}}, true, 1024},
        {1024, 1, {{"BlkSize", "800"}}, true, 800},
        {1024, 1, {}, true, 512},
        {1024, 1, {{"blksize", "0"}}, false, 0},
        {1024, 1, {{"blksize", "7"}}, false, 0},
        {1024, 1, {{"blksize", "70000"}}, false, 0},
        {1024, 1, {{"blksize", "1025"}}, false, 0},
        {1024, 1, {{"blksize", "-8"}}, false, 0},
        {1024, 1, {{"blksize", " 800"}}, false, 0},
        {1024, 1, {{"blksize", "99999999999999999999999"}}, false, 0},
        {1024, 1, {{"blksize", "800"}, {"blksize", "900"}}, false, 0},
        {512, 1, {{"blksize", "512"}}, false, 0},
        {512, 5, {{"timeout", "5"}}, true, 512},
        {512, 5, {{"timeout", "0"}}, false, 0},
        {512, 5, {{"timeout", "1000000000"}}, false, 0},
        {512, 5, {{"timeout", "4"}}, false, 0},
        {512, 1, {{"timeout", "1"}}, false, 0},
        {512, 1, {{"tsize", "5"}}, true, 512},
        {512, 1, {{"tsize", "99999999999999999999"}}, false, 0},
        {512, 1, {{"multicast", "1"}}, false, 0},
        {512, 1, {{"tsize", "x"}}, false, 0},
    };
    for (const Case& c : cases) {
        ScriptedServer server;
        TFTP& client = server.Client();
        ASSERT_TRUE(client.SetBlockSize(c.askedBlockSize));
        ASSERT_TRUE(client.SetTimeout(c.askedTimeout));
        // Every case asks for tsize, so the answers that contain it are judged by their value and
        // not as options that were never requested.
        ASSERT_TRUE(client.SetTransferSize(5));
        const Bytes answer = OptionAck(c.answer);
        server.Then(AnswerWith(answer));
        EXPECT_EQ(client.SendWriteRequest(server.Address(), L"F.BIN"), c.accepted) << Describe(answer);
        if (c.accepted) {
            EXPECT_EQ(client.GetBlockSize(), c.blockSize) << Describe(answer);
            // An accepted OACK gets no reply of its own; the next datagram would be block 1.
            EXPECT_EQ(server.Log().size(), 1u);
        } else {
            EXPECT_EQ(client.GetFailure(), Failure::kOptionRejected) << Describe(answer);
            EXPECT_EQ(Sent(server).back(), "ERROR 8 Option negotiation failed") << Describe(answer);
            EXPECT_EQ(client.Write("x", 1), 0u);
        }
    }
}

// A plain ACK 0 means the server took none of the options, so the client has to fall back to 512
// bytes. The 600 bytes then go out as 512 and 88, which is why two blocks are acknowledged.
TEST(TftpTransfer, AckZeroDeclinesTheBlockSizeAsked)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    ASSERT_TRUE(client.SetBlockSize(1024));
    AcceptAll(server, 2);
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.GetBlockSize(), 512u);
    const Bytes file = FileBytes(600);
    EXPECT_EQ(client.Write(file.data(), file.size()), 600u);
    EXPECT_EQ(Sent(server)[1], "DATA 1 +512");
}

TEST(TftpTransfer, SixSendingsEachFollowedByAWait)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    ASSERT_TRUE(client.SetTimeout(3));
    server.ThenRepeat(TFTP::kSendings, Silence());
    const auto before = zk::DescriptorWaiter::Clock::now();
    EXPECT_FALSE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.GetFailure(), Failure::kTimeout);
    // The plain 6 pins the value of kSendings, which the script itself uses; a change to the
    // constant has to be made here too.
    EXPECT_EQ(server.Log().size(), 6u);
    ASSERT_EQ(server.Deadlines().size(), 6u);
    // Silence reports the deadline at once, so no real time passes. The deadlines handed to the
    // waiter are the only evidence that the time-out of 3 seconds was used.
    for (const auto deadline : server.Deadlines())
        EXPECT_GE(deadline - before, std::chrono::seconds(3));
    EXPECT_EQ(server.StepsLeft(), 0u);
    EXPECT_FALSE(client.IsSending());

    // The sixth sending can still be answered.
    ScriptedServer late;
    late.ThenRepeat(TFTP::kSendings - 1, Silence());
    late.Then(AnswerWith(Ack(0)));
    EXPECT_TRUE(late.Client().SendWriteRequest(late.Address(), L"F.BIN"));
}

// The 1500 bytes would need blocks of 512, 512 and 476. Only the first is acknowledged, so Write
// returns 512: it counts bytes the server confirmed, not bytes sent.
TEST(TftpTransfer, BlockGivenUpAfterSixSendingsEndsTheTransfer)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    server.ThenRepeat(TFTP::kSendings, Silence());
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(1500);
    EXPECT_EQ(client.Write(file.data(), file.size()), 512u);
    EXPECT_EQ(client.GetFailure(), Failure::kTimeout);
    const std::vector<std::string> sent = Sent(server);
    EXPECT_EQ(std::count(sent.begin(), sent.end(), "DATA 2 +512"), 6);
    // No later block may end a file that lacks this one.
    EXPECT_EQ(client.Write(file.data(), 10), 0u);
    EXPECT_FALSE(client.Finish());
}

// Block 2 is out while ACK 1, ACK 0, an OACK and finally ACK 2 arrive. Resending on an old ACK
// would draw another ACK from the server, and the doubled traffic could go on to the end of the
// file.
TEST(TftpTransfer, StaleAcksAreIgnoredWithoutResendOrNewDeadline)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    server.Then(AnswerWith(Ack(1)));  // a duplicate of the previous block's ACK
    // These steps do not call Expect: the client should have sent nothing new, and a patient read
    // would report that as a failure.
    server.Then([](ScriptedServer& s) {
        s.Send(Ack(0));
        return Outcome::kReadable;
    });
    server.Then([](ScriptedServer& s) {
        s.Send(OptionAck({}));  // a repeated OACK acknowledges block 0
        return Outcome::kReadable;
    });
    server.Then([](ScriptedServer& s) {
        s.Send(Ack(2));
        return Outcome::kReadable;
    });
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(700);
    EXPECT_EQ(client.Write(file.data(), file.size()), 700u);
    EXPECT_TRUE(client.IsComplete());
    EXPECT_EQ(Sent(server), (std::vector<std::string>{"WRQ F.BIN octet ", "DATA 1 +512", "DATA 2 +188"}));
    // Waits 0 and 1 belong to the request and block 1, waits 2 to 5 all to block 2. Their equal
    // deadlines show that stale packets cannot keep a block waiting for ever.
    const auto& deadlines = server.Deadlines();
    ASSERT_EQ(deadlines.size(), 6u);
    EXPECT_EQ(deadlines[3], deadlines[2]);
    EXPECT_EQ(deadlines[4], deadlines[2]);
    EXPECT_EQ(deadlines[5], deadlines[2]);
}

TEST(TftpTransfer, AckAheadOfTheBlockFailsIt)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 0);
    server.Then(AnswerWith(Ack(2)));
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.Write("abc", 3), 0u);
    EXPECT_EQ(client.GetFailure(), Failure::kProtocol);
    // Only the request and block 1 were sent: an ACK for a block not yet sent ends the transfer
    // without an ERROR packet.
    EXPECT_EQ(server.Log().size(), 2u);
}

TEST(TftpTransferIds, StrangersGetError5AndChangeNothing)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    // Before the first answer only the server's address counts.
    server.Then([](ScriptedServer& s) {
        s.Expect();
        s.Send(Ack(0), From::kOtherHost);
        return Outcome::kReadable;
    });
    server.Then([](ScriptedServer& s) {
        EXPECT_EQ(Describe(s.Expect()), "ERROR 5 Unknown transfer ID");
        EXPECT_EQ(s.Log().back().to, From::kOtherHost);
        s.Send(Ack(0));
        return Outcome::kReadable;
    });
    // After it only the port the server answered from.
    for (const Bytes& stranger : {Ack(1), ErrorPacket(0, "end"), Packet(9, 0)}) {
        server.Then([stranger](ScriptedServer& s) {
            s.Send(stranger, From::kStranger);
            return Outcome::kReadable;
        });
    }
    // Its Expect finally reads block 1, which the steps before left unread. The three replies to
    // the stranger are picked up by Log below.
    server.Then(AnswerWith(Ack(1)));
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.Write("abc", 3), 3u);
    EXPECT_TRUE(client.IsComplete());
    std::vector<std::string> toStranger;
    for (const auto& received : server.Log()) {
        if (received.to == From::kStranger)
            toStranger.push_back(Describe(received.packet));
    }
    EXPECT_EQ(toStranger, std::vector<std::string>(3, "ERROR 5 Unknown transfer ID"));
}

TEST(TftpTransfer, UnexpectedPacketsAreAnsweredWithError4AndEndTheTransfer)
{
    struct Case {
        Bytes packet;
        std::string reply;
    };
    // Each packet arrives while block 1 waits for its ACK. 0x104 has the low byte of an ACK, so
    // both opcode bytes must be checked. An ERROR without the zero byte that ends its message
    // counts as malformed and not as a server error, and an OACK is refused when its option list
    // is broken.
    const Case cases[] = {
        {Packet(9, 0), "ERROR 4 Opcode not recognized"},
        {Packet(0x104, 1), "ERROR 4 Opcode not recognized"},  // high byte set
        {Bytes{0, 4, 0}, "ERROR 4 Opcode not recognized"},   // ACK too short
        {Bytes{0}, "ERROR 4 Opcode not recognized"},
        {Bytes{}, "ERROR 4 Opcode not recognized"},
        {Packet(5, 1, "no end"), "ERROR 4 Opcode not recognized"},
        {Packet(5, 1), "ERROR 4 Opcode not recognized"},
        {Bytes{0, 6, 'x'}, "ERROR 4 Opcode not recognized"},
        {Data(1, 10), "ERROR 4 Data not expected"},
        {Text("\0\2X\0octet\0"s), "ERROR 4 Request not expected"},
        {Text("\0\1X\0octet\0"s), "ERROR 4 Request not expected"},
    };
    for (const Case& c : cases) {
        ScriptedServer server;
        TFTP& client = server.Client();
        AcceptAll(server, 0);
        server.Then(AnswerWith(c.packet));
        ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
        EXPECT_EQ(client.Write("abc", 3), 0u) << Describe(c.packet);
        EXPECT_EQ(client.GetFailure(), Failure::kProtocol);
        EXPECT_EQ(Sent(server).back(), c.reply) << Describe(c.packet);
        // The three are the request, block 1 and the ERROR reply.
        EXPECT_EQ(server.Log().size(), 3u) << "nothing resent";
        EXPECT_EQ(client.Write("abc", 3), 0u);
    }
}

TEST(TftpTransfer, FirstAnswerMustBeAckZeroOrOptionAck)
{
    struct Case {
        Bytes answer;
        Failure failure;
        std::string reply;
    };
    // Here an ACK with the wrong number is answered with ERROR 4, unlike one that runs ahead
    // during the data blocks. An ERROR from the server gets no reply, so the request stays the
    // last datagram sent.
    const Case cases[] = {
        {Ack(1), Failure::kProtocol, "ERROR 4 ACK not expected"},
        {Data(1, 4), Failure::kProtocol, "ERROR 4 Data not expected"},
        {Packet(9, 0), Failure::kProtocol, "ERROR 4 Opcode not recognized"},
        {ErrorPacket(2, "Access violation"), Failure::kServerError, ""},
    };
    for (const Case& c : cases) {
        ScriptedServer server;
        TFTP& client = server.Client();
        server.Then(AnswerWith(c.answer));
        EXPECT_FALSE(client.SendWriteRequest(server.Address(), L"F.BIN")) << Describe(c.answer);
        EXPECT_EQ(client.GetFailure(), c.failure) << Describe(c.answer);
        EXPECT_EQ(Sent(server).back(), c.reply.empty() ? "WRQ F.BIN octet " : c.reply);
        EXPECT_EQ(client.Write("abc", 3), 0u);
    }
}

// Block 1 is confirmed and block 2 refused, so Write returns 512 of the 2000 bytes. The ERROR is
// final: the log holds the request and two blocks, with no resend and no reply. Code and message
// stay readable afterwards, the message without its closing zero byte.
TEST(TftpTransfer, ServerErrorEndsTheTransferWithoutResend)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    server.Then(AnswerWith(ErrorPacket(3, "Disk full or allocation exceeded")));
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(2000);
    EXPECT_EQ(client.Write(file.data(), file.size()), 512u);
    EXPECT_EQ(client.GetFailure(), Failure::kServerError);
    EXPECT_EQ(client.GetServerErrorCode(), 3);
    EXPECT_EQ(client.GetServerErrorMessage(), "Disk full or allocation exceeded");
    EXPECT_EQ(server.Log().size(), 3u);
    EXPECT_EQ(client.Write(file.data(), file.size()), 0u);
    EXPECT_FALSE(client.Finish());
}

TEST(TftpAbort, WhileIdleSendsNothing)
{
    ScriptedServer server;
    EXPECT_TRUE(server.Client().Abort());
    EXPECT_TRUE(server.Expect(false).empty());
}

TEST(TftpAbort, DuringATransferTellsTheServerAndResets)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    ASSERT_TRUE(client.SetTimeout(4));
    AcceptAll(server, 1);
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    // A full block keeps the transfer open, so Abort still has something to end; a shorter one
    // would have completed the file.
    const Bytes file = FileBytes(512);
    EXPECT_EQ(client.Write(file.data(), file.size()), 512u);
    EXPECT_TRUE(client.Abort());
    EXPECT_EQ(Sent(server).back(), "ERROR 0 Aborted by user");
    // Back at the default after the 4 set above: Abort also resets the settings.
    EXPECT_EQ(client.GetTimeout(), 1u);
    EXPECT_FALSE(client.IsSending());
    EXPECT_EQ(client.Write(file.data(), file.size()), 0u);
}

TEST(TftpAbort, FromAHandlerDuringTheWaitEndsTheWait)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    // Abort runs here inside the client's own Write, as a handler called during the wait would do
    // it. ACK 2 would confirm block 2, yet Write must notice the abort first and report only the
    // 512 bytes of block 1. The step also relies on the client keeping its socket after Abort,
    // since Send asks for its port and RunStep then waits on its descriptor.
    server.Then([&client](ScriptedServer& s) {
        s.Expect();
        client.Abort();
        // The waiter still reports the datagram that came meanwhile.
        s.Send(Ack(2));
        return Outcome::kReadable;
    });
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    const Bytes file = FileBytes(2000);
    EXPECT_EQ(client.Write(file.data(), file.size()), 512u);
    EXPECT_EQ(client.GetFailure(), Failure::kAborted);
    EXPECT_EQ(Sent(server).back(), "ERROR 0 Aborted by user");
    // The request, two blocks and the abort's ERROR; the late ACK draws no further datagram.
    EXPECT_EQ(server.Log().size(), 4u);
}

TEST(TftpAbort, AfterCompletionSendsNothing)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    AcceptAll(server, 1);
    ASSERT_TRUE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(client.Write("abc", 3), 3u);
    EXPECT_TRUE(client.Abort());
    // The 3 bytes were a short block and completed the file, so the log still holds just the
    // request and that block.
    EXPECT_EQ(server.Log().size(), 2u);
    EXPECT_TRUE(server.Expect(false).empty());
}

TEST(TftpLimits, FilesBeyondTheBlockNumbersAreRefusedBeforeSending)
{
    struct Case {
        std::uint32_t blockSize;
        std::int64_t size;
        bool refused;
    };
    // Block numbers have 16 bits and start at 1, so a file may take 65535 blocks, the closing
    // short one included. 65534 * 512 + 511 bytes need exactly that many. One byte more fills the
    // last block and calls for an empty block 65536. The same size at 1024 bytes a block needs
    // only 32768.
    const Case cases[] = {
        {512, 65534LL * 512 + 511, false},
        {512, 65535LL * 512, true},
        {1024, 65535LL * 512, false},
        {65464, 65535LL * 65464, true},
    };
    for (const Case& c : cases) {
        ScriptedServer server;
        TFTP& client = server.Client();
        ASSERT_TRUE(client.SetBlockSize(c.blockSize));
        ASSERT_TRUE(client.SetTransferSize(c.size));
        // A refused case leaves this step unused, as the size set beforehand lets the client fail
        // before it sends the request.
        server.Then(AnswerWith(c.blockSize == 512 ? Ack(0) : OptionAck({{"blksize", std::to_string(c.blockSize)}})));
        EXPECT_EQ(client.SendWriteRequest(server.Address(), L"F.BIN"), !c.refused) << c.size;
        if (c.refused) {
            EXPECT_EQ(client.GetFailure(), Failure::kTooManyBlocks);
            EXPECT_TRUE(server.Log().empty());
        }
    }
}

// 33553920 bytes fit when 1024 is asked for, so the request goes out. At the 512 the server grants
// they would need 65536 blocks, so the limit has to be checked again with the negotiated size.
TEST(TftpLimits, BlockSizeCutByTheServerMustStillFit)
{
    ScriptedServer server;
    TFTP& client = server.Client();
    ASSERT_TRUE(client.SetBlockSize(1024));
    ASSERT_TRUE(client.SetTransferSize(65535LL * 512));
    server.Then(AnswerWith(OptionAck({{"blksize", "512"}, {"tsize", "33553920"}})));
    EXPECT_FALSE(client.SendWriteRequest(server.Address(), L"F.BIN"));
    EXPECT_EQ(Sent(server).back(), "ERROR 8 Option negotiation failed");
}

TEST(TftpRequest, FileNamesArePrintableAscii)
{
    // An empty name, a letter outside ASCII and a control character. No step is queued, because
    // the name is checked before anything is sent.
    for (const std::wstring_view name : {L"", L"A\u00e4.BIN", L"A\nB"}) {
        ScriptedServer server;
        EXPECT_FALSE(server.Client().SendWriteRequest(server.Address(), name));
        EXPECT_EQ(server.Client().GetFailure(), Failure::kBadName);
        EXPECT_TRUE(server.Log().empty());
    }
}

} // namespace

} // namespace tftptest
