#pragma once

// The Control window as a person operates a Dravik drive from it: where its
// items are clicked, and what the emulator logs of the PC's writes.

#include <string>
#include <vector>

namespace zktest::control_sheet {

// A fixed sheet that cannot be resized: where a person clicks, from its
// top-left corner.
struct Place {
    int x;
    int y;
};
inline constexpr Place kRemoteSetpointBox{31, 90};
inline constexpr Place kSliderKnob{178, 130};
inline constexpr Place kRemoteEnableBox{31, 227};
inline constexpr Place kStart{122, 267};
inline constexpr Place kStop{235, 267};

// The setpoint as a float percentage (table 108), the on/off as 1118 plus
// the run state (table 186).
inline const std::vector<std::string> kSetpointZero = {"> 0 WR_TABLE", "table=108 ", "len=4 00000000"};
inline const std::vector<std::string> kSetpointFull = {"> 0 WR_TABLE", "table=108 ", "len=4 0000c842"};
inline const std::vector<std::string> kEnabledStopped = {"> 0 WR_TABLE", "table=186 ", "len=4 5e040000"};
inline const std::vector<std::string> kEnabledStarted = {"> 0 WR_TABLE", "table=186 ", "len=4 5f040000"};
inline const std::vector<std::string> kOnOffOff = {"> 0 WR_TABLE", "table=186 ", "len=4 00000000"};

} // namespace zktest::control_sheet
