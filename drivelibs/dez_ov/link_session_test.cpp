// A session against a drive played in the test on a pseudo-terminal: what it
// does with stale, corrupt, split, oversized, missing and hung-up answers.

#include "link_result.h"
#include "link_session.h"

#include "zk/platform/clock.h"
#include "zk/platform/pseudo_terminal.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace dez_ov {
namespace {

using ziv_link::Answer;
using ziv_link::Request;
using Bytes = std::vector<uint8_t>;

// The drive's side of the line: reads one request, then does what a case says.
class PlayedDrive {
public:
    PlayedDrive() { opened_ = terminal_.Open(); }
    bool Opened() const { return opened_; }
    // In UTF-8, the form SetDevicePath takes.
    std::string Path() const { return zk::WideToUtf8(terminal_.FarEndPath()); }
    zk::PseudoTerminal& Terminal() { return terminal_; }

    // Collects bytes until a scan finds a whole request. A read that brings nothing within its
    // time limit ends the wait with an empty Request, so the player thread finishes and can be
    // joined.
    Request ReadRequest()
    {
        Bytes buffer;
        Request request;
        for (;;) {
            const ziv_link::Scan scan = ziv_link::ScanRequest(buffer, request);
            if (scan.status == ziv_link::ScanStatus::kFrame)
                return request;
            std::vector<std::byte> more(scan.needed == 0 ? 1 : scan.needed);
            const zk::SerialTransfer got = terminal_.Read(more, 2000);
            if (got.count == 0)
                return {};
            for (std::size_t i = 0; i < got.count; ++i)
                buffer.push_back(static_cast<uint8_t>(more[i]));
        }
    }

    void Send(const Bytes& bytes)
    {
        terminal_.Write({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()}, 1000);
    }

private:
    zk::PseudoTerminal terminal_;
    bool opened_ = false;
};

// Builds the answer frame that matches request, with two ways to spoil the match: sequenceShift
// moves the number, wrapping as a byte (0 shifted by -1 is 255), and a service other than 0
// replaces the request's.
Bytes AnswerTo(const Request& request, uint8_t result, const Bytes& payload, int sequenceShift = 0,
               uint8_t service = 0)
{
    Answer answer;
    answer.busAddress = request.busAddress;
    answer.service = service != 0 ? service : request.service;
    answer.sequence = static_cast<uint8_t>(request.sequence + sequenceShift);
    answer.result = result;
    answer.length = static_cast<uint8_t>(payload.size());
    std::copy(payload.begin(), payload.end(), answer.payload.begin());
    Bytes frame(ziv_link::kMaxAnswerFrame);
    frame.resize(ziv_link::EncodeAnswer(answer, frame.data()));
    return frame;
}

// result is what Call returns, or the drive's result when Call succeeds; payload is compared only
// when that is kLinkOk.
struct Case {
    const char* what;
    std::function<void(PlayedDrive&, const Request&)> drive;
    uint8_t result;
    Bytes payload;
};

TEST(LinkSession, AnswersAsTheyComeOnTheLine)
{
    const Bytes value = {1, 2, 3, 4};
    const Case cases[] = {
        {"a plain answer", [&](PlayedDrive& d, const Request& r) { d.Send(AnswerTo(r, 0, value)); }, kLinkOk, value},
        {"a drive result", [&](PlayedDrive& d, const Request& r) { d.Send(AnswerTo(r, 40, {})); }, 40, {}},
        {"a stale answer first",
         [&](PlayedDrive& d, const Request& r) {
             // The first call has sequence number 0, so this answer carries 255 and the session
             // has to pass over it. Its payload of 9 must not come out.
             d.Send(AnswerTo(r, 0, {9}, -1));
             d.Send(AnswerTo(r, 0, value));
         },
         kLinkOk, value},
        {"another service's answer first",
         [&](PlayedDrive& d, const Request& r) {
             // The right sequence number, but service 7 where the request has 3.
             d.Send(AnswerTo(r, 0, {9}, 0, 7));
             d.Send(AnswerTo(r, 0, value));
         },
         kLinkOk, value},
        {"garbage first",
         [&](PlayedDrive& d, const Request& r) {
             // None of these is the answer start byte 5A. A5 starts a request, so on this side it
             // is garbage as well.
             d.Send({0x00, 0x13, 0xA5, 0xFF});
             d.Send(AnswerTo(r, 0, value));
         },
         kLinkOk, value},
        {"an answer in pieces",
         [&](PlayedDrive& d, const Request& r) {
             const Bytes frame = AnswerTo(r, 0, value);
             // The frame is 6 + 4 + 2 = 12 bytes, so the pauses ask for 60 ms in all, well within
             // the call's 1000.
             for (uint8_t byte : frame) {
                 d.Send({byte});
                 std::this_thread::sleep_for(std::chrono::milliseconds(5));
             }
         },
         kLinkOk, value},
        {"a corrupt answer",
         [&](PlayedDrive& d, const Request& r) {
             Bytes frame = AnswerTo(r, 0, value);
             // Byte 7 is the second payload byte, after 6 of header: 02 becomes 12 hex while the
             // checksum stays as it was.
             frame[7] ^= 0x10;
             d.Send(frame);
         },
         kAnswerChecksum, {}},
        {"an answer of 251 bytes", [&](PlayedDrive& d, const Request& r) { d.Send(AnswerTo(r, 0, Bytes(251, 1))); },
         kAnswerLength, {}},
        {"no answer", [](PlayedDrive&, const Request&) {}, kNoAnswer, {}},
        {"only a stale answer", [&](PlayedDrive& d, const Request& r) { d.Send(AnswerTo(r, 0, value, -3)); },
         kNoAnswer, {}},
        {"the line hangs up", [](PlayedDrive& d, const Request&) { d.Terminal().Close(); }, kLinkOffline, {}},
    };
    // A new line and session for each case, so the sequence number starts at 0 again and no bytes
    // are left over.
    for (const Case& c : cases) {
        PlayedDrive drive;
        ASSERT_TRUE(drive.Opened());
        LinkSession session;
        ASSERT_EQ(session.SetDevicePath(4, drive.Path().c_str()), kLinkOk);
        ASSERT_EQ(session.SelectSerial(4, 115200), kLinkOk) << c.what;

        // Call blocks until it has a result, so the drive has to run beside it. The lambda refers
        // to locals of this turn, so the thread must be joined before the turn ends, with no early
        // return between.
        std::thread player([&] {
            const Request request = drive.ReadRequest();
            c.drive(drive, request);
        });
        Request request;
        request.service = static_cast<uint8_t>(ziv_link::Service::kReadTable);
        request.table = 88;
        Answer answer;
        const auto started = std::chrono::steady_clock::now();
        uint8_t result = session.Call(request, answer);
        const auto took = std::chrono::steady_clock::now() - started;
        player.join();
        // Call's own result covers the link; a drive result such as 40 is in the answer.
        if (result == kLinkOk)
            result = answer.result;
        EXPECT_EQ(result, c.result) << c.what;
        if (result == kLinkOk) {
            EXPECT_EQ(Bytes(answer.Payload().begin(), answer.Payload().end()), c.payload) << c.what;
        }
        // At 115200 baud a call gets 1000 ms; the other 500 are slack for threads and scheduling.
        EXPECT_LT(took, std::chrono::milliseconds(1500)) << c.what << ": within the time-out";
    }
}

TEST(LinkSession, SelectingAndAddressing)
{
    LinkSession session;
    Request request;
    Answer answer;
    EXPECT_EQ(session.Call(request, answer), kLinkOffline) << "nothing selected";
    // In range, but no path was set for it and the port map is expected to have none.
    EXPECT_EQ(session.SelectSerial(60000, 38400), kPortUnknown);
    // The path is stored without being opened, so a bad one shows at SelectSerial.
    EXPECT_EQ(session.SetDevicePath(5, "/nonexistent/tty"), kLinkOk);
    EXPECT_EQ(session.SelectSerial(5, 38400), kPortNotAvailable);
    EXPECT_EQ(session.SetDevicePath(5, nullptr), kLinkOk);
    EXPECT_EQ(session.SetDevicePath(0, "/dev/null"), kInvalidParameter);
    EXPECT_EQ(session.SelectTcp(80, nullptr), kInvalidParameter);
    EXPECT_EQ(session.SelectTcp(0, "127.0.0.1"), kInvalidParameter);
    EXPECT_EQ(session.SetTcpServicePort(70000), kInvalidParameter);
    const uint8_t block[4] = {2, 0, 0, 0};
    EXPECT_EQ(session.SetBusAddress(1, block), kLinkOk);
    EXPECT_EQ(session.SetBusAddress(1, nullptr), kInvalidParameter);
    EXPECT_EQ(session.SetBusAddress(2, block), kInvalidParameter);
    EXPECT_EQ(session.SetBusAddress(0, nullptr), kLinkOk);

    PlayedDrive drive;
    ASSERT_TRUE(drive.Opened());
    ASSERT_EQ(session.SetDevicePath(4, drive.Path().c_str()), kLinkOk);
    EXPECT_EQ(session.SelectSerial(4, 12345), kInvalidParameter) << "no such baud rate";
    // Selecting puts the bus address back to 0, so SetBusAddress has to follow it.
    ASSERT_EQ(session.SelectSerial(4, 38400), kLinkOk);
    ASSERT_EQ(session.SetBusAddress(1, block), kLinkOk);
    std::vector<uint8_t> seen;
    // Serves three requests, one for each call below. seen is read after the join, so it needs no
    // lock.
    std::thread player([&] {
        for (int i = 0; i < 3; ++i) {
            const Request r = drive.ReadRequest();
            seen.push_back(r.busAddress);
            seen.push_back(r.sequence);
            drive.Send(AnswerTo(r, 0, {}));
        }
    });
    EXPECT_EQ(session.Online(), kLinkOk);
    // This request has service 0, which the played drive copies back, so the answer still matches.
    EXPECT_EQ(session.Call(request, answer), kLinkOk);
    EXPECT_EQ(session.Online(), kLinkOk);
    player.join();
    // Pairs of address and sequence number. The last 0 shows the reset: without it the third frame
    // would carry 2.
    EXPECT_EQ(seen, (std::vector<uint8_t>{2, 0, 2, 1, 2, 0})) << "the address on every frame; Online starts at 0";
}

} // namespace

} // namespace dez_ov
