#pragma once

// dravik-emu's frame log read back, so a bare peer can send a logged round's
// requests again and check that each answer is the one the round had.

#include "frame/ziv_frame.h"

#include <cstdint>
#include <string_view>

namespace zkbench {

enum class FrameLogLineKind {
    kRequest,
    kAnswer,
    kOther,     // an event or a blank line
    kMalformed, // a frame's line with a field missing, out of range or left over
};

// What an answer's line says beside its payload. Values that follow the
// drive's clock may differ between rounds, so the payload is not kept.
struct LoggedAnswer {
    uint8_t busAddress = 0;
    uint8_t service = 0;
    uint8_t result = 0;
    uint8_t length = 0;
};

struct FrameLogLine {
    FrameLogLineKind kind = FrameLogLineKind::kOther;
    double milliseconds = 0;   // of a frame's line: since the emulator started
    ziv_link::Request request; // of kRequest
    LoggedAnswer answer;       // of kAnswer
};

// One line as the emulator writes it, without its line break:
//   MS > BUS SERVICE seq=N table=N address=N mode=N wanted=N len=N HEX
//   MS < BUS SERVICE result=N len=N HEX
// A request the emulator marked "bad-crc" is malformed: it cannot be sent
// again as it was.
FrameLogLine ReadFrameLogLine(std::string_view line);

} // namespace zkbench
