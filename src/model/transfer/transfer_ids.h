#pragma once

// The Solvane ids the transfers read or write around a parameter set.

#include "model/native_id.h"

namespace zkx {

// Read before a write: the values that tell which parameters the drive
// takes, standard and E variant.
inline constexpr NativeID kSolvaneStandardPreReadFirst = 0x2000E;
inline constexpr NativeID kSolvaneStandardPreReadSecond = 0x20025;
inline constexpr NativeID kSolvaneEPreReadFirst = 0x20072;
inline constexpr NativeID kSolvaneEPreReadSecond = 0x200F0;
inline constexpr NativeID kSolvaneEPreReadThird = 0x20276;
// The read list's end marker: its reply says every value before it arrived.
inline constexpr NativeID kPreReadMarkerId = 0x1000B;

// Written first to a Solvane drive on a link of its own, standard and E.
inline constexpr NativeID kSolvaneStandardWriteFirst = 0x20009;
inline constexpr NativeID kSolvaneStandardWriteSecond = 0x2000A;
inline constexpr NativeID kSolvaneEWriteFirst = 0x2006D;
inline constexpr NativeID kSolvaneEWriteSecond = 0x2006E;

} // namespace zkx
