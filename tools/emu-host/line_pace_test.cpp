// The line's pace: an answer's bytes arrive whole, none before its wire
// time, in a few bursts rather than a write per byte.

#include "line_pace.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace emu_host {
namespace {

// Records each write: when it came and how many bytes it carried.
class RecordingLink : public ByteLink {
public:
    struct Burst {
        std::uint64_t ticks;
        std::size_t first;
        std::size_t count;
    };

    LinkRead Read(uint8_t*, std::size_t, std::uint32_t, std::size_t& count) override
    {
        count = 0;
        return LinkRead::kTimeout;
    }
    bool Write(const uint8_t* bytes, std::size_t size) override
    {
        writes.push_back({zk::MonotonicTicks(), received.size(), size});
        received.insert(received.end(), bytes, bytes + size);
        return failAfter-- > 0;
    }
    bool ClosesOnDrop() const override { return false; }

    std::vector<Burst> writes;
    std::vector<uint8_t> received;
    int failAfter = 1'000'000;
};

std::vector<uint8_t> Answer(std::size_t size)
{
    std::vector<uint8_t> bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

TEST(LinePaceTest, PacedBytesArriveWholeInBurstsAndNoneBeforeItsTime)
{
    const LinePace pace(38400);
    const std::vector<uint8_t> answer = Answer(200); // about 52 ms of wire time
    RecordingLink link;
    const std::uint64_t start = zk::MonotonicTicks() + 5 * zk::kTicksPerMillisecond;

    ASSERT_TRUE(pace.SendPaced(link, answer.data(), answer.size(), start));

    EXPECT_EQ(link.received, answer);
    EXPECT_GE(zk::MonotonicTicks(), start + answer.size() * pace.ByteTicks()) << "returned before the stop bit";
    for (const RecordingLink::Burst& write : link.writes) {
        const std::size_t last = write.first + write.count - 1;
        EXPECT_GE(write.ticks, start + last * pace.ByteTicks()) << "byte " << last << " left early";
    }
    // A burst every 2 ms carries several bytes at this rate; a slow machine
    // only makes the bursts bigger.
    EXPECT_LT(link.writes.size(), answer.size() / 3);
}

// A burst waits for the bytes of the next 2 ms; a line byte by byte sends
// each at its own time, however late the last write was.
TEST(LinePaceTest, TheNextWriteGoesAtItsBytesTimeOrWithTheNextBurst)
{
    constexpr std::uint64_t kMs = zk::kTicksPerMillisecond;
    const LinePace bursts(38400);
    const LinePace bytes(38400, PaceStyle::kByteByByte);
    const std::uint64_t byte = bursts.ByteTicks();
    struct Case {
        const LinePace& pace;
        std::size_t sent;
        std::uint64_t now;
        std::uint64_t next;
    };
    const Case cases[] = {
        {bursts, 1, 0, 2 * kMs},
        {bursts, 20, 0, 20 * byte},
        {bursts, 1, 10 * kMs, 12 * kMs},
        {bytes, 1, 0, byte},
        {bytes, 20, 0, 20 * byte},
        {bytes, 1, 10 * kMs, byte},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.pace.NextWrite(0, c.sent, c.now), c.next) << c.sent << " sent at " << c.now;
}

TEST(LinePaceTest, UnpacedBytesLeaveInOneWrite)
{
    const LinePace pace(0);
    const std::vector<uint8_t> answer = Answer(64);
    RecordingLink link;

    ASSERT_TRUE(pace.SendPaced(link, answer.data(), answer.size(), zk::MonotonicTicks()));

    ASSERT_EQ(link.writes.size(), 1u);
    EXPECT_EQ(link.received, answer);
}

TEST(LinePaceTest, AFailedWriteEndsTheAnswer)
{
    const LinePace pace(38400);
    const std::vector<uint8_t> answer = Answer(100);
    RecordingLink link;
    link.failAfter = 0;

    EXPECT_FALSE(pace.SendPaced(link, answer.data(), answer.size(), zk::MonotonicTicks()));
    EXPECT_EQ(link.writes.size(), 1u);
}

} // namespace
} // namespace emu_host
