#include "line_pace.h"

#include <algorithm>

namespace emu_host {
namespace {

constexpr std::uint64_t kStaleFrameMs = 100;
constexpr std::uint64_t kStaleFrameBytes = 20;
constexpr std::uint64_t kTicksPerSecond = 1000 * zk::kTicksPerMillisecond;
constexpr std::uint64_t kBitsPerByte = 10;
// Bursts leave this far apart: one write per byte time costs the emulator,
// a socat pair between and the reader a few system calls for every byte.
constexpr std::uint64_t kBurstTicks = 2 * zk::kTicksPerMillisecond;

} // namespace

std::uint64_t LinePace::ByteTicks() const
{
    return baudRate_ == 0 ? 0 : kBitsPerByte * kTicksPerSecond / baudRate_;
}

std::uint64_t LinePace::StaleFrameTicks() const
{
    return kStaleFrameMs * zk::kTicksPerMillisecond + kStaleFrameBytes * ByteTicks();
}

std::uint64_t LinePace::AnswerStart(std::uint64_t firstByte, std::size_t requestSize, std::uint32_t delayMs) const
{
    const std::uint64_t earliest = firstByte + requestSize * ByteTicks();
    return std::max(zk::MonotonicTicks(), earliest) + std::uint64_t{delayMs} * zk::kTicksPerMillisecond;
}

bool LinePace::SendPaced(ByteLink& link, const uint8_t* bytes, std::size_t size, std::uint64_t start) const
{
    const std::uint64_t byteTicks = ByteTicks();
    // An answer due already goes at once, without a sleep call that returns
    // at once: on an unpaced line that call is a good part of a round trip.
    if (start > zk::MonotonicTicks())
        zk::SleepUntilMonotonic(start);
    if (byteTicks == 0)
        return link.Write(bytes, size);
    // Each burst is every byte whose time has come, never one before it.
    std::size_t sent = 0;
    while (sent < size) {
        const std::uint64_t now = zk::MonotonicTicks();
        const std::size_t due = std::clamp<std::uint64_t>((now - start) / byteTicks + 1, sent + 1, size);
        if (!link.Write(bytes + sent, due - sent))
            return false;
        sent = due;
        if (sent < size)
            zk::SleepUntilMonotonic(NextWrite(start, sent, now));
    }
    // The last byte has left once its stop bit has.
    zk::SleepUntilMonotonic(start + size * byteTicks);
    return true;
}

std::uint64_t LinePace::NextWrite(std::uint64_t start, std::size_t sent, std::uint64_t now) const
{
    const std::uint64_t due = start + sent * ByteTicks();
    return style_ == PaceStyle::kBursts ? std::max(due, now + kBurstTicks) : due;
}

std::string HexText(std::span<const uint8_t> bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}

void FrameLog::Line(std::uint64_t when, const std::string& text)
{
    if (!file_)
        return;
    std::fprintf(file_, "%.*f %s\n", decimals_, static_cast<double>(when - started_) / zk::kTicksPerMillisecond,
                 text.c_str());
    std::fflush(file_);
}

} // namespace emu_host
