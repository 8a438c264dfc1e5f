// A session against a drive played in the test on a pseudo-terminal: what
// it makes of good, stale, corrupt, misshapen, refused and missing answers,
// of list pages, and of a device that is missing or held.

#include "ds_session.h"
#include "frame/ds_codes.h"

#include "zk/platform/clock.h"
#include "zk/platform/pseudo_terminal.h"
#include "zk/platform/serial_port.h"
#include "zk/text_encoding/utf8.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace ds_link {
namespace {

using Bytes = std::vector<uint8_t>;
// What the played drive sends for a request: frames and bytes, back to back.
using Reply = std::function<Bytes(const Request&)>;

// Encodes into a buffer of the largest size, then cuts it to the length EncodeAnswer returns.
Bytes Frame(Answer answer)
{
    Bytes frame(kMaxAnswerFrame);
    frame.resize(EncodeAnswer(answer, frame.data()));
    return frame;
}

Answer WithPayload(Answer answer, const Bytes& payload)
{
    PutBytes(answer, payload);
    return answer;
}

// The drive's side of the line: answers each request it reads with the
// next reply, until the replies run out.
class PlayedDrive {
public:
    // ASSERT_TRUE cannot be used in a constructor, so the outcome is kept for the test to check
    // through Opened.
    PlayedDrive() { opened_ = terminal_.Open(); }
    ~PlayedDrive()
    {
        // A failed ASSERT leaves the test before Finish, and destroying a thread that is still
        // joinable would end the whole program.
        if (thread_.joinable())
            thread_.join();
    }
    bool Opened() const { return opened_; }
    // The end that the session opens as its serial device, while this class reads and writes the
    // other one.
    std::string Path() const { return zk::WideToUtf8(terminal_.FarEndPath()); }

    void Play(std::vector<Reply> replies)
    {
        // The thread uses this object's terminal, so the object must stay in place until the
        // thread is joined.
        thread_ = std::thread([this, replies = std::move(replies)] {
            for (const Reply& reply : replies) {
                const Request request = ReadRequest();
                // An empty reply sends nothing, which is how a silent drive is played.
                const Bytes bytes = reply(request);
                terminal_.Write({reinterpret_cast<const std::byte*>(bytes.data()), bytes.size()}, 1000);
            }
        });
    }

    // Valid only after Play, and once: joining a thread that is not running throws.
    void Finish() { thread_.join(); }

private:
    // Gathers bytes until they scan as one whole request. The buffer only grows and is scanned
    // from its start after each read.
    Request ReadRequest()
    {
        Bytes buffer;
        Request request;
        for (;;) {
            const Scan scan = ScanRequest(buffer, request);
            if (scan.status == ScanStatus::kFrame)
                return request;
            // Asks for at least one byte, so that a read can always make progress.
            std::vector<std::byte> more(scan.needed == 0 ? 1 : scan.needed);
            const zk::SerialTransfer got = terminal_.Read(more, 3000);
            // After 3 seconds of silence an empty request is returned, so the thread moves on and
            // ends instead of hanging the test.
            if (got.count == 0)
                return {};
            for (std::size_t i = 0; i < got.count; ++i)
                buffer.push_back(static_cast<uint8_t>(more[i]));
        }
    }

    zk::PseudoTerminal terminal_;
    std::thread thread_;
    bool opened_ = false;
};

// All cases share one session and one line, so each also shows that the case before it left the
// line usable. The table's order is the order in which the drive replies.
TEST(DsSession, EachAnswerGivesItsCode)
{
    const Bytes status(kAreaSize, 0x11);
    const struct {
        const char* what;
        Service service;
        Reply reply;
        uint8_t code;
        bool answered;
    } cases[] = {
        {"a good area", Service::kStatus, [&](const Request& r) { return Frame(WithPayload(AnswerTo(r, 0), status)); },
         kCodeOk, true},
        {"a stale answer first", Service::kStatus,
         [&](const Request& r) {
             Request earlier = r;
             // The same service and address with the previous number: only the sequence tells this
             // answer from the right one. Its area is filled with 0x22, so taking it by mistake
             // would fail the payload check below.
             --earlier.sequence;
             Bytes bytes = Frame(WithPayload(AnswerTo(earlier, 0), Bytes(kAreaSize, 0x22)));
             const Bytes ours = Frame(WithPayload(AnswerTo(r, 0), status));
             bytes.insert(bytes.end(), ours.begin(), ours.end());
             return bytes;
         },
         kCodeOk, true},
        {"noise, then the answer", Service::kStatus,
         [&](const Request& r) {
             // The session has to step over these bytes and still find the whole frame behind
             // them.
             Bytes bytes = {0x00, 0xB7, 0x01, 0x04, 0x00, 0x00, 0xFF, 0xFF};
             const Bytes ours = Frame(WithPayload(AnswerTo(r, 0), status));
             bytes.insert(bytes.end(), ours.begin(), ours.end());
             return bytes;
         },
         kCodeOk, true},
        {"a broken checksum", Service::kStatus,
         [&](const Request& r) {
             Bytes bytes = Frame(WithPayload(AnswerTo(r, 0), status));
             // One flipped bit in the last byte is enough. The call ends at once with answered
             // false, as nothing in such a frame can be relied on.
             bytes.back() ^= 0x01;
             return bytes;
         },
         kBadChecksum, false},
        {"an area short of a byte", Service::kStatus,
         [&](const Request& r) { return Frame(WithPayload(AnswerTo(r, 0), Bytes(kAreaSize - 1))); }, kBadFrame, true},
        {"a failing code with a payload", Service::kStatus,
         [&](const Request& r) { return Frame(WithPayload(AnswerTo(r, kDriveTripped), Bytes(1))); }, kBadFrame, true},
        {"the drive's code", Service::kRun, [](const Request& r) { return Frame(AnswerTo(r, kDriveTripped)); },
         kDriveTripped, true},
        {"a refused write", Service::kWrite, [](const Request& r) { return Frame(AnswerTo(r, kWriteRefused)); },
         kWriteRefused, true},
        {"no answer", Service::kWrite, [](const Request&) { return Bytes{}; }, kNoAnswer, false},
    };
    // Declared after status and cases, so it is destroyed, and its thread joined, before them; the
    // replies refer to status.
    PlayedDrive drive;
    ASSERT_TRUE(drive.Opened());
    std::vector<Reply> replies;
    for (const auto& c : cases)
        replies.push_back(c.reply);
    drive.Play(replies);

    Session session;
    // "COM7" is only a name here: the stored path leads it to the pseudo-terminal, whatever ports
    // the machine has.
    ASSERT_EQ(session.SetDevicePath("COM7", (drive.Path() + "@115200").c_str()), kCodeOk);
    ASSERT_EQ(session.Initialize("COM7", false), kCodeOk);
    for (const auto& c : cases) {
        Request request = MakeRequest(4, c.service, {.type = 2});
        Answer answer;
        const CallResult result = session.Call(request, answer);
        EXPECT_EQ(result.code, c.code) << c.what;
        EXPECT_EQ(result.answered, c.answered) << c.what;
        // The successful cases are all status reads, so one expected area serves them. The failing
        // ones are judged by code and answered alone.
        if (c.code == kCodeOk) {
            EXPECT_EQ(Bytes(answer.payload.begin(), answer.payload.begin() + answer.length), status) << c.what;
        }
    }
    drive.Finish();
}

// total is what the page claims and count is how many pairs it really carries, so the two can be
// made to disagree.
Reply ListPageReply(uint16_t total, std::size_t count)
{
    return [total, count](const Request& r) {
        // Taken from the request, so a session asking for the wrong page gets numbers that break
        // the order check.
        const uint16_t page = ReadRequestFields(r)->page;
        std::vector<ListPair> pairs;
        // The first numbers run on across pages: with 64 pairs a page, pair 5 of page 1 is 69. The
        // second numbers alternate between 0 and 1.
        for (std::size_t i = 0; i < count; ++i)
            pairs.emplace_back(static_cast<int32_t>(page * kListPagePairs + i), static_cast<int32_t>(i % 2));
        Answer answer = AnswerTo(r, 0);
        PutListPage(answer, total, pairs);
        return Frame(answer);
    };
}

// In the changing-total case 7 pairs are the right number for a total of 71, so only the
// comparison with the first page's 70 can refuse it. Its good first page must not be delivered
// either.
TEST(DsSession, AListComesWholeOrNotAtAll)
{
    const struct {
        const char* what;
        std::vector<Reply> pages;
        uint8_t code;
        std::size_t delivered;
    } cases[] = {
        {"two pages", {ListPageReply(70, 64), ListPageReply(70, 6)}, kCodeOk, 70},
        {"an empty list", {ListPageReply(0, 0)}, kCodeOk, 0},
        {"a total that changes", {ListPageReply(70, 64), ListPageReply(71, 7)}, kBadFrame, 0},
        {"a page short of a pair", {ListPageReply(70, 63)}, kBadFrame, 0},
    };
    // A new drive and session each time, so no sequence number, leftover byte or progress carries
    // over.
    for (const auto& c : cases) {
        PlayedDrive drive;
        ASSERT_TRUE(drive.Opened());
        drive.Play(c.pages);
        Session session;
        // Without "@BAUD" the line opens at kDefaultBaud.
        ASSERT_EQ(session.SetDevicePath("COM2", drive.Path().c_str()), kCodeOk);
        ASSERT_EQ(session.Initialize("COM2", false), kCodeOk);
        std::vector<ListPair> got;
        EXPECT_EQ(session.ReadList(1, 2, [&](int32_t first, int32_t second) { got.emplace_back(first, second); }),
                  c.code)
            << c.what;
        EXPECT_EQ(got.size(), c.delivered) << c.what;
        // Each pair's first number is its place in the list, so a swapped or repeated page shows
        // up here.
        for (std::size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ(got[i].first, static_cast<int32_t>(i)) << c.what << ": in list order";
        // Holds for the failed reads too, since ReadList sets 100 on each way out.
        EXPECT_EQ(session.Progress(), 100) << c.what;
        // Each case lists as many pages as ReadList asks for. One too many would hold this join
        // for the 3000 ms of the drive's read.
        drive.Finish();
    }
}

// A line that keeps its own time, as a played line does: it answers the
// request it was sent with the reply's bytes one at a time, and its clock
// moves on by a step at each one; the machine may stall before the first.
class ClockedLine : public drivelib::Transport {
public:
    ClockedLine(Reply reply, std::uint32_t stepMs, std::chrono::milliseconds stall)
        : reply_(std::move(reply)), stepMs_(stepMs), stall_(stall)
    {
    }

    drivelib::TransportResult Send(const uint8_t* bytes, std::size_t size, std::uint32_t) override
    {
        Request request;
        // Without a whole request there is no answer, and Receive then reports a hang-up.
        if (ScanRequest({bytes, size}, request).status == ScanStatus::kFrame)
            answer_ = reply_(request);
        return drivelib::TransportResult::kOk;
    }
    drivelib::TransportResult Receive(uint8_t* bytes, std::size_t size, std::uint32_t, std::size_t& count) override
    {
        // Stalls in real time only while no byte has been handed out; the line's own clock does
        // not move meanwhile.
        if (at_ == 0)
            std::this_thread::sleep_for(stall_);
        count = 0;
        for (; count < size && at_ < answer_.size(); ++count) {
            ticks_ += std::uint64_t{stepMs_} * zk::kTicksPerMillisecond;
            bytes[count] = answer_[at_++];
        }
        // No more bytes will ever come, so running short is a hang-up and not a timeout. A session
        // that reads too far gets kPortMissing.
        return count == size ? drivelib::TransportResult::kOk : drivelib::TransportResult::kHangUp;
    }
    drivelib::TransportResult DiscardInput(std::uint32_t) override { return drivelib::TransportResult::kOk; }
    // With no baud rate the call gets the bare margin, 300 ms without Bluetooth, which the test's
    // numbers rely on.
    std::uint32_t BaudRate() const override { return 0; }
    std::uint64_t Ticks() const override { return ticks_; }

private:
    Reply reply_;
    std::uint32_t stepMs_;
    std::chrono::milliseconds stall_;
    Bytes answer_;
    // Not set back by Send, so one line serves one exchange.
    std::size_t at_ = 0;
    std::uint64_t ticks_ = 0;
};

// The call's time is the line's: a machine that stalls longer than the
// whole call costs nothing on a line whose clock stands still, and a line
// whose clock runs out ends the call however fast the machine is.
TEST(DsSession, ACallRunsOnItsLinesClock)
{
    const Bytes status(kAreaSize, 0x11);
    const Reply good = [&](const Request& r) { return Frame(WithPayload(AnswerTo(r, 0), status)); };
    const Reply noiseFirst = [&](const Request& r) {
        // At 1 ms a byte these 400 bytes use up the call's 300 ms before the good frame behind
        // them begins.
        Bytes bytes(400, 0x00);
        const Bytes ours = Frame(WithPayload(AnswerTo(r, 0), status));
        bytes.insert(bytes.end(), ours.begin(), ours.end());
        return bytes;
    };
    const struct {
        const char* what;
        Reply reply;
        std::uint32_t stepMs;
        std::chrono::milliseconds stall;
        uint8_t code;
    } cases[] = {
        {"a stalled machine, a line whose clock stands still", good, 0, std::chrono::milliseconds(400), kCodeOk},
        {"a line whose clock runs past the call's time", noiseFirst, 1, std::chrono::milliseconds(0), kNoAnswer},
    };
    for (const auto& c : cases) {
        Session session;
        // The session is never initialised, so it cannot replace this line by opening a device.
        session.UseTransport(std::make_unique<ClockedLine>(c.reply, c.stepMs, c.stall), false);
        Request request = MakeRequest(4, Service::kStatus, {.type = 2});
        Answer answer;
        EXPECT_EQ(session.Call(request, answer).code, c.code) << c.what;
    }
}

TEST(DsSession, AMissingOrHeldDeviceSaysSo)
{
    Session session;
    ASSERT_EQ(session.SetDevicePath("COM7", "/nonexistent/tty-for-a-test"), kCodeOk);
    EXPECT_EQ(session.Initialize("COM7", false), kPortMissing);
    // The text after '@' is not a number, so the path is refused before any device is tried.
    EXPECT_EQ(session.SetDevicePath("COM7", "/dev/null@abc"), kUnknownRequest);

    PlayedDrive drive;
    ASSERT_TRUE(drive.Opened());
    // Holds the drive's device open, so the session finds it present but in use and must report
    // kPortHeld, not kPortMissing.
    zk::SerialPort holder;
    ASSERT_EQ(holder.OpenDevice(zk::Utf8ToWide(drive.Path()), 19200), zk::SerialResult::kOk);
    ASSERT_EQ(session.SetDevicePath("COM7", drive.Path().c_str()), kCodeOk);
    EXPECT_EQ(session.Initialize("COM7", false), kPortHeld);
    holder.Close();
    // Works because the failed Initialize still kept the port name, so Enable has something to
    // open.
    EXPECT_EQ(session.Enable(), kCodeOk) << "the next call opens it";
}

} // namespace

} // namespace ds_link
