/*
 * Feeds the frame log reader single literal lines and checks what it makes of them: requests and
 * answers field by field, events and broken lines by their kind alone. The accepted lines show
 * which values must survive the reading, the refused ones where a line stops being a frame's. No
 * emulator runs and the tests share no state, so they can run in any order.
 */
#include "frame_log_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zkbench {
namespace {

using Kind = FrameLogLineKind;

struct RequestCase {
    const char* line;
    double milliseconds;
    uint8_t bus;
    ziv_link::Service service;
    uint8_t sequence;
    uint16_t table;
    uint32_t address;
    uint8_t mode;
    uint8_t wanted;
    std::vector<uint8_t> payload;
};

// The numbers would expose a field cut short: 513 needs more than 8 bits, 70000 more than 16, and
// 4294967295 is the largest 32-bit address. Hex digits of either case are read, as 0a1bff00 and
// BEEF show.
TEST(FrameLogLine, ReadsRequestsBackAsTheEmulatorLoggedThem)
{
    // A request without payload ends in the space before its empty hex text.
    const RequestCase cases[] = {
        {"0.4 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=4 0a1bff00", 0.4, 1, ziv_link::Service::kLogin, 1, 0,
         0, 0, 0, {0x0a, 0x1b, 0xff, 0x00}},
        {"12.9 > 1 RD_TABLE seq=255 table=513 address=70000 mode=2 wanted=40 len=0 ", 12.9, 1,
         ziv_link::Service::kReadTable, 255, 513, 70000, 2, 40, {}},
        {"1500.25 > 3 WR_RD_TABLE seq=7 table=9 address=4294967295 mode=1 wanted=8 len=2 BEEF", 1500.25, 3,
         ziv_link::Service::kWriteReadTable, 7, 9, 4294967295u, 1, 8, {0xbe, 0xef}},
    };
    for (const RequestCase& c : cases) {
        SCOPED_TRACE(c.line);
        const FrameLogLine read = ReadFrameLogLine(c.line);
        // Ends the test at the first line of another kind, since the request's fields would say
        // nothing then.
        ASSERT_EQ(read.kind, Kind::kRequest);
        EXPECT_DOUBLE_EQ(read.milliseconds, c.milliseconds);
        const ziv_link::Request& r = read.request;
        EXPECT_EQ(r.busAddress, c.bus);
        EXPECT_EQ(r.service, static_cast<uint8_t>(c.service));
        EXPECT_EQ(r.sequence, c.sequence);
        EXPECT_EQ(r.table, c.table);
        EXPECT_EQ(r.address, c.address);
        EXPECT_EQ(r.mode, c.mode);
        EXPECT_EQ(r.wanted, c.wanted);
        // Copied into a vector so that length and bytes are compared together; len=0 must give an
        // empty one.
        EXPECT_EQ(std::vector<uint8_t>(r.Payload().begin(), r.Payload().end()), c.payload);
    }
}

TEST(FrameLogLine, ReadsAnAnswersServiceResultAndLength)
{
    const FrameLogLine read = ReadFrameLogLine("13.0 < 1 RD_TABLE result=0 len=3 010203");
    ASSERT_EQ(read.kind, Kind::kAnswer);
    EXPECT_DOUBLE_EQ(read.milliseconds, 13.0);
    EXPECT_EQ(read.answer.busAddress, 1);
    EXPECT_EQ(read.answer.service, static_cast<uint8_t>(ziv_link::Service::kReadTable));
    EXPECT_EQ(read.answer.result, 0);
    EXPECT_EQ(read.answer.length, 3);
    // A nonzero result without payload is still a whole answer, not a malformed line.
    EXPECT_EQ(ReadFrameLogLine("13.0 < 2 LOGIN result=5 len=0 ").kind, Kind::kAnswer);
}

TEST(FrameLogLine, PassesOverEventsAndRefusesBrokenFrameLines)
{
    const struct {
        const char* line;
        Kind kind;
    } cases[] = {
        {"", Kind::kOther},
        {"3.1 line 38400", Kind::kOther},
        {"3.1 flood start", Kind::kOther},
        {"3.1 > 1 UNKNOWN seq=1 table=0 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 256 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=256 table=0 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 RD_TABLE seq=1 table=65536 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 RD_TABLE seq=1 table=0 address=0 mode=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 RD_TABLE seq=1 address=0 table=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 RD_TABLE seq=x table=0 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=2 0a", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=1 0a0b", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=1 0g", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=1 0a bad-crc", Kind::kMalformed},
        {"3.1 > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=251 ", Kind::kMalformed},
        {"3.1 < 1 RD_TABLE result=0 ", Kind::kMalformed},
        {"3.1 <", Kind::kMalformed},
        {"3.1x > 1 LOGIN seq=1 table=0 address=0 mode=0 wanted=0 len=0 ", Kind::kMalformed},
        {"-1 < 1 RD_TABLE result=0 len=0 ", Kind::kMalformed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(ReadFrameLogLine(c.line).kind, c.kind);
    }
}

} // namespace
} // namespace zkbench
