/*
 * Runs the request loop of the emulated line. Serve stays in ReadFrames, which calls HandleFrame
 * for each request; that logs it, gets an answer from AnswerOf, plays the faults and sends at the
 * line's pace. The count of answers, answered_, ties the faults together: silence, the spoiled
 * checksum and the slow answers all go by it.
 */
#include "link_server.h"

#include "frame/ds_codes.h"
#include "frame_text.h"

#include "zk/platform/clock.h"

#include <algorithm>
#include <array>

namespace solvane_emu {

LinkServer::LinkServer(DriveModel& model, std::uint32_t baudRate, LinkFaults faults, std::FILE* log)
    : model_(model), pace_(baudRate), faults_(std::move(faults)), log_(log, 3), started_(zk::MonotonicTicks())
{
}

// Drops part milliseconds. The subtraction is unsigned, so ticks must not be earlier than
// started_.
std::uint64_t LinkServer::MsSinceStart(std::uint64_t ticks) const
{
    return (ticks - started_) / zk::kTicksPerMillisecond;
}

emu_host::LinkEnd LinkServer::Serve(emu_host::ByteLink& link)
{
    ds_link::Request request;
    return emu_host::ReadFrames(link, pace_, ds_link::kMaxRequestFrame, request, ds_link::ScanRequest,
                                [&](const ds_link::Request& frame, bool bad, std::size_t size, std::uint64_t first) {
                                    return HandleFrame(link, frame, bad, size, first);
                                });
}

// Changes state: the silence after silentAfter answers begins at the first request that meets it,
// not at the last answer. With 5 answers and 2000 ms, a sixth request at 10000 ms starts it, and
// requests from 12000 ms on are served again. The start is set once, so this silence does not come
// back.
bool LinkServer::IsSilent(uint8_t address, std::uint64_t nowMs)
{
    if (faults_.silentAfter && answered_ >= *faults_.silentAfter) {
        if (!silentSinceMs_)
            silentSinceMs_ = nowMs;
        if (!faults_.silentForMs || nowMs < *silentSinceMs_ + *faults_.silentForMs)
            return true;
    }
    const auto silent = faults_.silentAddresses.find(address);
    return silent != faults_.silentAddresses.end() && (silent->second == 0 || nowMs < silent->second);
}

std::optional<ds_link::Answer> LinkServer::AnswerOf(const ds_link::Request& request, bool badChecksum,
                                                    std::uint64_t nowMs)
{
    // An address without a drive is tested first, so a request to it cannot start the silence.
    if (!model_.HasDrive(request.address) || IsSilent(request.address, nowMs))
        return std::nullopt;
    if (!badChecksum)
        return model_.Handle(request, nowMs);
    // The model never sees a damaged request, so it cannot change a drive.
    return ds_link::AnswerTo(request, ds_link::kBadChecksum);
}

std::optional<emu_host::LinkEnd> LinkServer::HandleFrame(emu_host::ByteLink& link, const ds_link::Request& request,
                                                         bool badChecksum, std::size_t frameSize,
                                                         std::uint64_t firstByte)
{
    // lastSequence_ is empty before the first request and an empty optional differs from 0, so a
    // first request with sequence 1 is logged as an opening too.
    if (request.sequence == 1 && lastSequence_ != uint8_t{0})
        log_.Line(firstByte, "line opened");
    lastSequence_ = request.sequence;
    log_.Line(firstByte, "> " + RequestText(request, badChecksum));
    const std::optional<ds_link::Answer> answer = AnswerOf(request, badChecksum, MsSinceStart(zk::MonotonicTicks()));
    if (!answer)
        return std::nullopt;
    // Counted before sending, so an answer lost on the way counts as well. Counting starts at 1:
    // badCrcAt = 3 spoils the third answer.
    ++answered_;
    std::array<uint8_t, ds_link::kMaxAnswerFrame> frame;
    const std::size_t size = ds_link::EncodeAnswer(*answer, frame.data());
    if (faults_.badCrcAt && answered_ == *faults_.badCrcAt)
        frame[size - 1] ^= 0xFF;
    // Without slowAnswers every answer is delayed by slowMs; with slowAnswers = 2 only the first
    // two are.
    const bool slow = !faults_.slowAnswers || answered_ <= *faults_.slowAnswers;
    const std::uint64_t start = pace_.AnswerStart(firstByte, frameSize, slow ? faults_.slowMs : 0);
    // A line whose far end is closed loses the answer; the program opens
    // it again later, so the server goes on.
    if (!pace_.SendPaced(link, frame.data(), size, start))
        log_.Event("answer lost: the link failed");
    else
        log_.Line(zk::MonotonicTicks(), "< " + AnswerText(request, *answer));
    return std::nullopt;
}

} // namespace solvane_emu
