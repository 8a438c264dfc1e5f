/*
 * Answers request frames on a link and injects faults into the traffic. Each frame is logged, then
 * dropped in silence, refused for its checksum or handed to the drive model, and the answer goes
 * out at the line's pace. The count of answers sent decides when most faults strike. HandleFrame
 * reports what should follow, and FollowUp turns that into going on, falling silent or ending the
 * link.
 */
#include "link_server.h"

#include "zk/platform/clock.h"
#include "zk/platform/stop_signal.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace dravik_emu {
namespace {

constexpr std::size_t kFloodChunk = 256;

} // namespace

LinkServer::LinkServer(DriveModel& model, emu_host::LinePace pace, LinkFaults faults, std::FILE* log)
    : model_(model), pace_(pace), faults_(faults), log_(log), started_(zk::MonotonicTicks())
{
}

// The answer count and the fault flags belong to the server, not to the link, so they carry over
// to the next Serve call.
LinkEnd LinkServer::Serve(ByteLink& link)
{
    ziv_link::Request request;
    return emu_host::ReadFrames(link, pace_, ziv_link::kMaxRequestFrame, request, ziv_link::ScanRequest,
                                [&](const ziv_link::Request& frame, bool bad, std::size_t size, std::uint64_t first) {
                                    return FollowUp(link, HandleFrame(link, frame, bad, size, first));
                                });
}

std::optional<LinkEnd> LinkServer::FollowUp(ByteLink& link, After after)
{
    if (after == After::kDrop) {
        if (link.ClosesOnDrop())
            return LinkEnd::kDropped;
        // A link that does not close on a drop plays it by staying mute until a valid online
        // request arrives after the down time.
        silent_ = true;
    }
    // The flood runs as part of this condition. If it fails on a link that does not close on
    // drops, serving goes on.
    if (after == After::kFlood && !Flood(link) && link.ClosesOnDrop())
        return LinkEnd::kClosed;
    return std::nullopt;
}

LinkServer::After LinkServer::HandleFrame(ByteLink& link, const ziv_link::Request& request, bool badChecksum,
                                          std::size_t frameSize, std::uint64_t firstByte)
{
    // Logged before the silence checks, so requests that get no answer still appear in the log.
    LogRequest(firstByte, request, badChecksum, link.LineSpeed());
    const bool online = request.service == static_cast<uint8_t>(ziv_link::Service::kOnline);
    // A stall is permanent, since nothing resets stalled_. Silence ends only with an intact online
    // request once the link is no longer down.
    if (stalled_ || (silent_ && (!online || badChecksum || IsLinkDown())))
        return After::kGoOn;

    std::optional<ziv_link::Answer> answer;
    if (badChecksum) {
        answer.emplace();
        // The model never sees a damaged request; the error answer repeats its address, service
        // and sequence.
        answer->busAddress = request.busAddress;
        answer->service = request.service;
        answer->sequence = request.sequence;
        answer->result = kChecksumError;
    } else {
        // The model's clock is brought up to date before the request, in milliseconds since the
        // server was built.
        model_.AdvanceTo((zk::MonotonicTicks() - started_) / zk::kTicksPerMillisecond);
        model_.SetLineSpeed(link.LineSpeed());
        answer = model_.Handle(request);
        for (const std::string& event : model_.TakeEvents())
            log_.Event(event);
    }
    // Without an answer the count stays put and a silent link remains silent.
    if (!answer)
        return After::kGoOn;
    if (silent_) {
        silent_ = false;
        model_.OnReconnect();
    }

    // Counted before sending, so the first answer is number 1. Checksum errors count too.
    ++answered_;
    std::array<uint8_t, ziv_link::kMaxAnswerFrame> frame;
    const std::size_t size = ziv_link::EncodeAnswer(*answer, frame.data());
    if ((faults_.badCrcAt && answered_ == *faults_.badCrcAt) || IsBadCrcRecord(request))
        frame[size - 1] ^= 0xFF;
    // With slowAnswers at 3, answers 1 to 3 are slow; left unset, all are.
    const bool slow = !faults_.slowAnswers || answered_ <= *faults_.slowAnswers;
    const bool page = request.service == static_cast<uint8_t>(ziv_link::Service::kReadPage);
    // The delays add up: slowMs 200 and slowPagesMs 50 start a page answer 250 ms later.
    const std::uint64_t start = pace_.AnswerStart(firstByte, frameSize,
                                                  (slow ? faults_.slowMs : 0) + (page ? faults_.slowPagesMs : 0));
    if (!pace_.SendPaced(link, frame.data(), size, start))
        return After::kDrop;
    LogAnswer(zk::MonotonicTicks(), *answer);

    // Asked only after sending, so the request that caused the restart still gets its answer.
    bool drop = model_.TakeRestart();
    // A drive with a loader takes its time to come up again.
    if (drop && model_.RestartMs() > 0)
        downUntil_ = zk::MonotonicTicks() + std::uint64_t{model_.RestartMs()} * zk::kTicksPerMillisecond;
    // The count stays at or above the limit afterwards, so dropped_ is what makes this happen
    // once.
    if (faults_.dropAfter && !dropped_ && answered_ >= *faults_.dropAfter) {
        dropped_ = true;
        drop = true;
        downUntil_ = zk::MonotonicTicks() + std::uint64_t{faults_.dropMs} * zk::kTicksPerMillisecond;
    }
    if (faults_.stallAfter && answered_ >= *faults_.stallAfter)
        stalled_ = true;
    if (drop)
        return After::kDrop;
    // Equality makes the flood strike once. A drop at the same answer wins, and the flood is then
    // passed over.
    return faults_.floodAfter && answered_ == *faults_.floodAfter ? After::kFlood : After::kGoOn;
}

bool LinkServer::IsBadCrcRecord(const ziv_link::Request& request) const
{
    // Checked first, so an unset fault matches no request, whatever RecordReadIndex gives.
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
    const std::uint64_t byteTicks = pace_.ByteTicks();
    const std::uint64_t end = zk::MonotonicTicks() + std::uint64_t{faults_.floodMs} * zk::kTicksPerMillisecond;
    log_.Event("flood start");
    // At the line's pace; without one as fast as the link takes them, so
    // the peer never finds its input empty.
    for (std::uint64_t next = zk::MonotonicTicks(); zk::MonotonicTicks() < end && !zk::platform::StopRequested();) {
        if (!link.Write(kNoise.data(), kNoise.size())) {
            log_.Event("flood cut: the link failed");
            return false;
        }
        if (byteTicks != 0) {
            // The next time builds on the planned one, not on the current clock, so late wake-ups
            // do not add up.
            next += kNoise.size() * byteTicks;
            zk::SleepUntilMonotonic(next);
        }
    }
    log_.Event("flood over");
    return true;
}

void LinkServer::LogRequest(std::uint64_t when, const ziv_link::Request& request, bool badChecksum,
                            std::optional<std::uint32_t> lineSpeed)
{
    if (!log_.IsOn())
        return;
    // Only a speed different from the last one logged gets a line.
    if (model_.IsLoaderEnabled() && lineSpeed && lineSpeed != loggedSpeed_) {
        loggedSpeed_ = lineSpeed;
        log_.Event("line " + std::to_string(*lineSpeed));
    }
    char head[160];
    // The temporary string lives until the call ends, which keeps c_str() valid. The payload is
    // appended outside the fixed buffer, so its length is not bound by it.
    std::snprintf(head, sizeof head, "> %u %s seq=%u table=%u address=%u mode=%u wanted=%u len=%u ",
                  request.busAddress, std::string(ziv_link::ServiceLogName(request.service)).c_str(),
                  request.sequence, request.table, request.address, request.mode, request.wanted, request.length);
    log_.Line(when, head + emu_host::HexText(request.Payload()) + (badChecksum ? " bad-crc" : ""));
}

void LinkServer::LogAnswer(std::uint64_t when, const ziv_link::Answer& answer)
{
    if (!log_.IsOn())
        return;
    char head[96];
    std::snprintf(head, sizeof head, "< %u %s result=%u len=%u ", answer.busAddress,
                  std::string(ziv_link::ServiceLogName(answer.service)).c_str(), answer.result, answer.length);
    log_.Line(when, head + emu_host::HexText(answer.Payload()));
}

} // namespace dravik_emu
