#pragma once

// What an emulator's link server shares whatever its protocol: the line's
// pace, the frame reader with its stale-frame timer, and the frame log.

#include "byte_link.h"

#include "zk/platform/clock.h"
#include "zk/platform/stop_signal.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace emu_host {

enum class LinkEnd { kStopped, kClosed, kDropped };

// How paced bytes leave: in bursts a couple of milliseconds apart, as a USB
// serial adapter hands them on, or each at its own time, as a plain line.
enum class PaceStyle { kBursts, kByteByByte };

// The wire time of bytes at a baud rate; rate 0 means no timing.
class LinePace {
public:
    explicit LinePace(std::uint32_t baudRate, PaceStyle style = PaceStyle::kBursts)
        : baudRate_(baudRate), style_(style)
    {
    }

    std::uint32_t BaudRate() const { return baudRate_; }
    // Ticks of one byte's 10 bits; 0 without timing.
    std::uint64_t ByteTicks() const;
    // How long a partial frame may wait for its next byte before it is
    // dropped, so the next request starts clean.
    std::uint64_t StaleFrameTicks() const;
    // When an answer may start: not before the request's last byte has
    // come (its first at firstByte), nor before now, then delayMs later.
    std::uint64_t AnswerStart(std::uint64_t firstByte, std::size_t requestSize, std::uint32_t delayMs) const;
    // Sends the bytes from start on at one per byte time, in the style's
    // writes; false when the link failed.
    bool SendPaced(ByteLink& link, const uint8_t* bytes, std::size_t size, std::uint64_t start) const;
    // When the next write may go, sent bytes of an answer that started at
    // start having left by now.
    std::uint64_t NextWrite(std::uint64_t start, std::size_t sent, std::uint64_t now) const;

private:
    std::uint32_t baudRate_;
    PaceStyle style_;
};

// The hexadecimal digits of bytes, two a byte, lower case.
std::string HexText(std::span<const uint8_t> bytes);

// A line per frame or event, each headed by the milliseconds since start.
class FrameLog {
public:
    // file may be null: nothing is written. The milliseconds show with
    // that many decimals.
    explicit FrameLog(std::FILE* file, int decimals = 1)
        : file_(file), decimals_(decimals), started_(zk::MonotonicTicks())
    {
    }

    bool IsOn() const { return file_ != nullptr; }
    void Line(std::uint64_t when, const std::string& text);
    void Event(const std::string& text) { Line(zk::MonotonicTicks(), text); }

private:
    std::FILE* file_;
    int decimals_;
    std::uint64_t started_;
};

// Reads frames from the link until a stop signal, the peer closing, or
// onFrame ending the service. scan is the protocol's frame scanner (its
// Scan has status, consumed and needed); onFrame(frame, badChecksum, size,
// firstByteTicks) answers an end or nothing to go on. A frame left partial
// for the stale time is dropped.
template <class Frame, class Scanner, class OnFrame>
LinkEnd ReadFrames(ByteLink& link, const LinePace& pace, std::size_t maxFrame, Frame& frame, Scanner scan,
                   OnFrame onFrame)
{
    constexpr std::uint32_t kPollMs = 50;
    std::vector<uint8_t> buffer(maxFrame);
    std::size_t have = 0;
    std::uint64_t firstByte = 0;
    std::uint64_t lastByte = 0;
    const std::uint64_t staleTicks = pace.StaleFrameTicks();
    while (!zk::platform::StopRequested()) {
        const auto result = scan(std::span<const uint8_t>(buffer.data(), have), frame);
        using Status = decltype(result.status);
        if (result.status == Status::kNeedMore) {
            std::size_t count = 0;
            const LinkRead read = link.Read(buffer.data() + have, result.needed, kPollMs, count);
            const std::uint64_t now = zk::MonotonicTicks();
            if (count > 0) {
                if (have == 0)
                    firstByte = now;
                lastByte = now;
                have += count;
            } else if (have > 0 && now - lastByte > staleTicks) {
                have = 0; // a frame that never ended
            }
            if (read == LinkRead::kClosed)
                return LinkEnd::kClosed;
            continue;
        }
        if (result.status != Status::kSkipped) {
            const std::optional<LinkEnd> end =
                onFrame(frame, result.status == Status::kBadCrc, result.consumed, firstByte);
            if (end)
                return *end;
        }
        std::memmove(buffer.data(), buffer.data() + result.consumed, have - result.consumed);
        have -= result.consumed;
        if (have > 0)
            firstByte = zk::MonotonicTicks();
    }
    return LinkEnd::kStopped;
}

} // namespace emu_host
