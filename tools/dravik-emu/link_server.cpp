#include "link_server.h"

#include "zk/platform/clock.h"
#include "zk/platform/stop_signal.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace dravik_emu {
namespace {

constexpr std::uint32_t kPollMs = 50;
constexpr std::uint64_t kStaleFrameMs = 100;
constexpr std::uint64_t kStaleFrameBytes = 20;
constexpr std::uint64_t kTicksPerSecond = 1000 * zk::kTicksPerMillisecond;
constexpr std::uint64_t kBitsPerByte = 10;
constexpr std::size_t kFloodChunk = 256;

std::string Hex(std::span<const uint8_t> bytes)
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

} // namespace

LinkServer::LinkServer(DriveModel& model, std::uint32_t baudRate, LinkFaults faults, std::FILE* log)
    : model_(model), baudRate_(baudRate), faults_(faults), log_(log), started_(zk::MonotonicTicks())
{
}

std::uint64_t LinkServer::ByteTicks() const
{
    return baudRate_ == 0 ? 0 : kBitsPerByte * kTicksPerSecond / baudRate_;
}

LinkEnd LinkServer::Serve(ByteLink& link)
{
    std::array<uint8_t, ziv_link::kMaxRequestFrame> buffer;
    std::size_t have = 0;
    std::uint64_t firstByte = 0;
    std::uint64_t lastByte = 0;
    const std::uint64_t staleTicks = kStaleFrameMs * zk::kTicksPerMillisecond + kStaleFrameBytes * ByteTicks();
    ziv_link::Request request;
    while (!zk::platform::StopRequested()) {
        const ziv_link::Scan scan = ziv_link::ScanRequest({buffer.data(), have}, request);
        if (scan.status == ziv_link::ScanStatus::kNeedMore) {
            std::size_t count = 0;
            const LinkRead read = link.Read(buffer.data() + have, scan.needed, kPollMs, count);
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
        if (scan.status != ziv_link::ScanStatus::kSkipped) {
            const bool bad = scan.status == ziv_link::ScanStatus::kBadCrc;
            const After after = HandleFrame(link, request, bad, scan.consumed, firstByte);
            if (after == After::kDrop) {
                if (link.ClosesOnDrop())
                    return LinkEnd::kDropped;
                silent_ = true;
            }
            if (after == After::kFlood && !Flood(link) && link.ClosesOnDrop())
                return LinkEnd::kClosed;
        }
        std::memmove(buffer.data(), buffer.data() + scan.consumed, have - scan.consumed);
        have -= scan.consumed;
        if (have > 0)
            firstByte = zk::MonotonicTicks();
    }
    return LinkEnd::kStopped;
}

LinkServer::After LinkServer::HandleFrame(ByteLink& link, const ziv_link::Request& request, bool badChecksum,
                                          std::size_t frameSize, std::uint64_t firstByte)
{
    LogRequest(firstByte, request, badChecksum);
    const bool online = request.service == static_cast<uint8_t>(ziv_link::Service::kOnline);
    if (stalled_ || (silent_ && (!online || badChecksum || IsLinkDown())))
        return After::kGoOn;

    std::optional<ziv_link::Answer> answer;
    if (badChecksum) {
        answer.emplace();
        answer->busAddress = request.busAddress;
        answer->service = request.service;
        answer->sequence = request.sequence;
        answer->result = kChecksumError;
    } else {
        answer = model_.Handle(request);
    }
    if (!answer)
        return After::kGoOn;
    if (silent_) {
        silent_ = false;
        model_.OnReconnect();
    }

    ++answered_;
    std::array<uint8_t, ziv_link::kMaxAnswerFrame> frame;
    const std::size_t size = ziv_link::EncodeAnswer(*answer, frame.data());
    if ((faults_.badCrcAt && answered_ == *faults_.badCrcAt) || IsBadCrcRecord(request))
        frame[size - 1] ^= 0xFF;
    // The request is on the wire until its last byte has come.
    const std::uint64_t earliest = firstByte + frameSize * ByteTicks();
    const bool slow = !faults_.slowAnswers || answered_ <= *faults_.slowAnswers;
    const std::uint64_t start = std::max(zk::MonotonicTicks(), earliest) +
                                (slow ? std::uint64_t{faults_.slowMs} * zk::kTicksPerMillisecond : 0);
    if (!SendPaced(link, frame.data(), size, start))
        return After::kDrop;
    LogAnswer(zk::MonotonicTicks(), *answer);

    bool drop = model_.TakeRestart();
    if (faults_.dropAfter && !dropped_ && answered_ >= *faults_.dropAfter) {
        dropped_ = true;
        drop = true;
        downUntil_ = zk::MonotonicTicks() + std::uint64_t{faults_.dropMs} * zk::kTicksPerMillisecond;
    }
    if (faults_.stallAfter && answered_ >= *faults_.stallAfter)
        stalled_ = true;
    if (drop)
        return After::kDrop;
    return faults_.floodAfter && answered_ == *faults_.floodAfter ? After::kFlood : After::kGoOn;
}

bool LinkServer::IsBadCrcRecord(const ziv_link::Request& request) const
{
    return faults_.badCrcRecord && request.table == 9 && RecordReadIndex(request) == faults_.badCrcRecord;
}

bool LinkServer::IsLinkDown() const
{
    return zk::MonotonicTicks() < downUntil_;
}

bool LinkServer::Flood(ByteLink& link)
{
    // Zeros: no frame starts with one.
    constexpr std::array<uint8_t, kFloodChunk> kNoise{};
    const std::uint64_t byteTicks = ByteTicks();
    const std::uint64_t end = zk::MonotonicTicks() + std::uint64_t{faults_.floodMs} * zk::kTicksPerMillisecond;
    LogEvent("flood start");
    // At the line's pace; without one as fast as the link takes them, so
    // the peer never finds its input empty.
    for (std::uint64_t next = zk::MonotonicTicks(); zk::MonotonicTicks() < end && !zk::platform::StopRequested();) {
        if (!link.Write(kNoise.data(), kNoise.size())) {
            LogEvent("flood cut: the link failed");
            return false;
        }
        if (byteTicks != 0) {
            next += kNoise.size() * byteTicks;
            zk::SleepUntilMonotonic(next);
        }
    }
    LogEvent("flood over");
    return true;
}

bool LinkServer::SendPaced(ByteLink& link, const uint8_t* frame, std::size_t size, std::uint64_t start)
{
    const std::uint64_t byteTicks = ByteTicks();
    zk::SleepUntilMonotonic(start);
    if (byteTicks == 0)
        return link.Write(frame, size);
    for (std::size_t i = 0; i < size; ++i) {
        zk::SleepUntilMonotonic(start + i * byteTicks);
        if (!link.Write(frame + i, 1))
            return false;
    }
    // The last byte has left once its stop bit has.
    zk::SleepUntilMonotonic(start + size * byteTicks);
    return true;
}

void LinkServer::LogRequest(std::uint64_t when, const ziv_link::Request& request, bool badChecksum)
{
    if (!log_)
        return;
    std::fprintf(log_, "%.1f > %u %s seq=%u table=%u address=%u mode=%u wanted=%u len=%u %s%s\n",
                 static_cast<double>(when - started_) / zk::kTicksPerMillisecond, request.busAddress,
                 std::string(ziv_link::ServiceLogName(request.service)).c_str(), request.sequence, request.table,
                 request.address, request.mode, request.wanted, request.length, Hex(request.Payload()).c_str(),
                 badChecksum ? " bad-crc" : "");
    std::fflush(log_);
}

void LinkServer::LogAnswer(std::uint64_t when, const ziv_link::Answer& answer)
{
    if (!log_)
        return;
    std::fprintf(log_, "%.1f < %u %s result=%u len=%u %s\n",
                 static_cast<double>(when - started_) / zk::kTicksPerMillisecond, answer.busAddress,
                 std::string(ziv_link::ServiceLogName(answer.service)).c_str(), answer.result, answer.length,
                 Hex(answer.Payload()).c_str());
    std::fflush(log_);
}

void LinkServer::LogEvent(const char* what)
{
    if (!log_)
        return;
    std::fprintf(log_, "%.1f %s\n", static_cast<double>(zk::MonotonicTicks() - started_) / zk::kTicksPerMillisecond,
                 what);
    std::fflush(log_);
}

} // namespace dravik_emu
