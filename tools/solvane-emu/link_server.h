#pragma once

// Serves the drives over the line: reads requests, answers them through
// the drive model at the line's pace, plays the link faults and logs each
// frame.

#include "drive_model.h"
#include "line_pace.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>

namespace solvane_emu {

struct LinkFaults {
    std::optional<std::uint64_t> silentAfter;
    // How long the line stays silent after silentAfter answers; none: for good.
    std::optional<std::uint32_t> silentForMs;
    // Drive address to how long from start it stays silent (0: always).
    std::map<uint8_t, std::uint32_t> silentAddresses;
    std::optional<std::uint64_t> badCrcAt;
    std::uint32_t slowMs = 0;
    std::optional<std::uint64_t> slowAnswers;
};

class LinkServer {
public:
    // log may be null.
    LinkServer(DriveModel& model, std::uint32_t baudRate, LinkFaults faults, std::FILE* log);

    // Serves until a stop signal or the line closing.
    emu_host::LinkEnd Serve(emu_host::ByteLink& link);

private:
    std::optional<emu_host::LinkEnd> HandleFrame(emu_host::ByteLink& link, const ds_link::Request& request,
                                                 bool badChecksum, std::size_t frameSize, std::uint64_t firstByte);
    std::optional<ds_link::Answer> AnswerOf(const ds_link::Request& request, bool badChecksum, std::uint64_t nowMs);
    bool IsSilent(uint8_t address, std::uint64_t nowMs);
    std::uint64_t MsSinceStart(std::uint64_t ticks) const;

    DriveModel& model_;
    emu_host::LinePace pace_;
    LinkFaults faults_;
    emu_host::FrameLog log_;
    std::uint64_t started_;
    std::uint64_t answered_ = 0;
    // When the line fell silent after its count of answers.
    std::optional<std::uint64_t> silentSinceMs_;
    // Of the last request, whatever its address: 1 after anything but 0
    // starts a new opening of the line.
    std::optional<uint8_t> lastSequence_;
};

} // namespace solvane_emu
