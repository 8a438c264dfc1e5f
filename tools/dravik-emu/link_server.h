#pragma once

// Serves the drives over one link: reads requests, answers them through the
// drive model at the line's pace, and plays the link faults.

#include "drive_model.h"
#include "line_pace.h"

#include <cstdint>
#include <cstdio>
#include <optional>

namespace dravik_emu {

inline constexpr std::uint32_t kDefaultFloodMs = 5000;

struct LinkFaults {
    std::optional<std::uint64_t> dropAfter;
    // How long a drop keeps the link down, so a person or a test sees the
    // program offline before it reconnects.
    std::uint32_t dropMs = 0;
    // A flood: after N answers the drive sends bytes that start no frame
    // for floodMs, reading nothing meanwhile, then serves on.
    std::optional<std::uint64_t> floodAfter;
    std::uint32_t floodMs = kDefaultFloodMs;
    std::optional<std::uint64_t> stallAfter;
    std::optional<std::uint64_t> badCrcAt;
    // Every answer to a read of this parameter record (table 9) carries a
    // wrong checksum: a parameter the program can never read.
    std::optional<std::uint16_t> badCrcRecord;
    std::uint32_t slowMs = 0;
    // Only the first answers are slow, so a test can stretch a connect
    // without stretching the reads that follow it.
    std::optional<std::uint64_t> slowAnswers;
    // Every answer to a page read starts this much later: a test can hold
    // a transfer of pages without stretching anything else.
    std::uint32_t slowPagesMs = 0;
};

using emu_host::ByteLink;
using emu_host::LinkEnd;

class LinkServer {
public:
    // log may be null.
    LinkServer(DriveModel& model, emu_host::LinePace pace, LinkFaults faults, std::FILE* log);

    // Serves until a stop signal, the peer closing or a drop.
    LinkEnd Serve(ByteLink& link);
    // Whether a drop still keeps the link down: a TCP connection made now
    // is closed at once.
    bool IsLinkDown() const;

private:
    // What to do with the link after a frame was handled.
    enum class After { kGoOn, kDrop, kFlood };

    After HandleFrame(ByteLink& link, const ziv_link::Request& request, bool badChecksum, std::size_t frameSize,
                      std::uint64_t firstByte);
    // What the link does after a frame: nothing to go on, or its end.
    std::optional<LinkEnd> FollowUp(ByteLink& link, After after);
    // False when the link failed before the flood's time was up.
    bool Flood(ByteLink& link);
    bool IsBadCrcRecord(const ziv_link::Request& request) const;
    // With a loader, a line of its own names each new line speed.
    void LogRequest(std::uint64_t when, const ziv_link::Request& request, bool badChecksum,
                    std::optional<std::uint32_t> lineSpeed);
    void LogAnswer(std::uint64_t when, const ziv_link::Answer& answer);

    DriveModel& model_;
    emu_host::LinePace pace_;
    LinkFaults faults_;
    emu_host::FrameLog log_;
    std::uint64_t answered_ = 0;
    bool dropped_ = false;
    bool stalled_ = false;
    bool silent_ = false;
    std::uint64_t downUntil_ = 0;
    std::uint64_t started_;
    std::optional<std::uint32_t> loggedSpeed_;
};

} // namespace dravik_emu
