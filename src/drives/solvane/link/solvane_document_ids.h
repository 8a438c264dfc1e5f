#pragma once

// The parameters a Solvane document reads or writes by number: those whose
// values bound, scale or lock others, and those of its own operations.

#include "model/document_ids.h"
#include "model/native_id.h"

#include <array>
#include <cstdint>

namespace Solvane {

using zkx::NativeID;
// The access levels of both variants, which the transfers name too.
using zkx::kSolvaneELevelAId;
using zkx::kSolvaneELevelBId;
using zkx::kSolvaneELevelCId;
using zkx::kSolvaneStandardLevelAId;
using zkx::kSolvaneStandardLevelBId;

// Each rule's first id bounds the second from below; the second bounds the
// first from above.
struct LimitPair {
    NativeID lower;
    NativeID upper;
};
inline constexpr std::array<LimitPair, 4> kELimitPairs = {
    {{0x200D8, 0x200D9}, {0x200DB, 0x200DC}, {0x20133, 0x20134}, {0x20331, 0x20332}}};

// E variant.
inline constexpr NativeID kEMaximumSpeedId = 0x20065;
inline constexpr NativeID kEMinimumSpeedId = 0x20066;
inline constexpr std::array<NativeID, 4> kEMaximumBoundIds = {0x20066, 0x200D1, 0x200D2, 0x2013A};
inline constexpr NativeID kEMinimumBoundId = 0x200D1;
inline constexpr NativeID kERatedCurrentId = 0x2006B;
inline constexpr NativeID kECurrentValueId = 0x6000B;
inline constexpr NativeID kERatedStateId = 0x2006C;

// Standard variant. The Dravik family numbers its parameters apart: there
// 0x20001 is the maximum frequency, 0x20007 the command source and 0x20008
// the operating mode.
inline constexpr NativeID kMaximumSpeedId = 0x20001; // number-check: second meaning
inline constexpr NativeID kMinimumSpeedId = 0x20002;
inline constexpr std::array<NativeID, 4> kMaximumBoundIds = {0x20002, 0x2001A, 0x2001B, 0x2003A};
inline constexpr NativeID kRatedCurrentId = 0x20007; // number-check: second meaning
inline constexpr NativeID kCurrentValueId = 0x60007;
inline constexpr NativeID kCurrentBoundId = 0x2001C;
inline constexpr NativeID kRatedStateId = 0x20008; // number-check: second meaning
inline constexpr NativeID kSpeedReferenceBoundId = 0x2001D;

// The values the self-commissioning wizard reads besides the parameters.
inline constexpr NativeID kStandardExtraIds[] = {0x20037, 0x20038, 0x20039};
inline constexpr NativeID kEExtraId = 0x60011;
// Written with 1 to start the self-commissioning.
inline constexpr NativeID kStandardSelfCommissioningId = 0x20034;
inline constexpr NativeID kESelfCommissioningId = 0x20192;
// How long a connect may take before the timer runs out.
inline constexpr uint32_t kSolvaneConnectTimerMs = 5000;

} // namespace Solvane
