#pragma once

#include <cstdint>
#include <string>

namespace ZIV {

// The device kind byte of the identification record: 1 and 255 "M", 2 "MP",
// 3 "MPM", 4 "MPP", 5 "MC1", anything else "???".
std::wstring GetDeviceKindText(uint8_t kind);
// 0 for kinds 0 to 2, 1 for 3 and 4, 2 from 5 on.
int GetDeviceKindClass(uint8_t kind);

// The number (0 to 13) of the drive's application board, as table 179 gives it.
using ApplBoardType = uint32_t;

// Whether the board's bit is set in the mask of boards that have a feature.
// A board number beyond the known ones keeps every feature, and is reported
// once per number in a run, however often the decoders ask.
bool HasApplBoardFeature(ApplBoardType board, uint32_t mask);

} // namespace ZIV
