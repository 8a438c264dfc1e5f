#pragma once

// The drive values the error list, the time graph and the actual values
// watch.

#include "drives/common/drive_ids.h"
#include "model/native_id.h"

#include <array>

namespace panels {

using zkx::NativeID;

// The four drive-state words of the error list, in the order the item
// listens to and asks for them.
using drives::kErrorWord1Id;
using drives::kErrorWord2Id;
using drives::kWarningWord1Id;
using drives::kWarningWord2Id;
inline constexpr std::array<NativeID, 4> kErrorStateIds = {kWarningWord1Id, kErrorWord1Id, kWarningWord2Id,
                                                           kErrorWord2Id};

// Asked for last in a graph's cycle: its report means the cycle's values
// are in.
inline constexpr NativeID kGraphCycleEndId = 0x10013;
// Asked for last in the actual values' refresh; its report blinks the
// status bar.
inline constexpr NativeID kActualValuesCycleEndId = 0x10004;
// A multi-pump drive has it read twice per refresh.
inline constexpr NativeID kPumpValueId = 0x150011;

// The fixed columns of the actual values; 0 is an empty space.
inline constexpr NativeID kColumnGap = 0;
inline constexpr std::array<NativeID, 34> kFixedColumn1 = {
    0x30005, 0x30001, 0x30002, 0x30003, 0x30004, 0x3000F, 0x30010, 0x30006, 0x30007, 0x30008, 0x30009, 0x150011,
    0x150012, 0x30100, 0x30101, 0x30102, 0x30103, 0x30104, 0x30105, 0x30106, 0x30107, kColumnGap, 0x80001, 0x80002,
    0x80007, 0x80003, 0x80004, 0x80005, 0x80006, 0x80100, 0x80101, 0x80102, 0x80103, 0x80104};
inline constexpr NativeID kFixedColumn2Top = 0x30023;
// Each of these brings its companion when the document has it.
struct ValueWithCompanion {
    NativeID id;
    NativeID companion;
};
inline constexpr std::array<ValueWithCompanion, 3> kFixedColumn2Pairs = {
    ValueWithCompanion{0x90001, 0x60090}, ValueWithCompanion{0x90002, 0x60091},
    ValueWithCompanion{0x90007, 0x600EB}};
inline constexpr std::array<NativeID, 5> kFixedColumn2Rest = {0x90005, 0x90006, 0x90009, kColumnGap, 0x90003};

} // namespace panels
