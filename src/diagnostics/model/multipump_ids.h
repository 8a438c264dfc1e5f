#pragma once

// The drive values the multi-pump windows read. The pump table of group 32
// holds one entry per pump k (0 for the master, 1 for the second master or
// the first slave); its error words have room for ten pumps, the grid shows
// six.

#include "model/native_id.h"

#include <cstdint>

namespace diagnostics {

using zkx::NativeID;

// The drive's operating mode; kMultiPumpMode when it runs in a pump group.
inline constexpr NativeID kOperatingModeId = 0x20008;
inline constexpr uint32_t kMultiPumpMode = 4;
// This drive's function in the group: kMasterFunction, kSlaveFunction,
// anything else counts as a slave.
inline constexpr NativeID kPumpFunctionId = 0x20063;
inline constexpr uint32_t kMasterFunction = 1;
inline constexpr uint32_t kSlaveFunction = 2;
// 1 or 3: a second master is configured; 2 or 3: emergency mode.
inline constexpr NativeID kSecondMasterSettingId = 0x200D9;
inline constexpr NativeID kPumpCountId = 0x200D5;

// Where the pressures come from; the sources without a sensor show percent.
inline constexpr NativeID kPressureSourceId = 0x20006;
inline constexpr NativeID kTargetPressureId = 0x6008B;
inline constexpr NativeID kActualPressureId = 0x6008A;
inline constexpr NativeID kFirstSensorId = 0x90005;
inline constexpr NativeID kSecondSensorId = 0x90006;
inline constexpr NativeID kThirdSensorId = 0x90009;
struct PressureSensor {
    uint32_t source;
    NativeID value;
    NativeID rangeLow;
    NativeID rangeHigh;
};
inline constexpr PressureSensor kPressureSensors[] = {
    {0, kFirstSensorId, 0x20068, 0x20069},
    {1, kSecondSensorId, 0x2006B, 0x2006C},
    {4, kThirdSensorId, 0x200F6, 0x200F7},
};

// The target speed every pump shows, in whose unit all speeds are given;
// this drive's own motor current, the family's, decides its running state.
inline constexpr NativeID kTargetSpeedId = 0x6004E;

// Reading it reads the whole pump table.
inline constexpr NativeID kPumpTableId = 0x200000;
// Seconds.
inline constexpr NativeID kFirstOperatingTimeId = 0x200001;
inline constexpr NativeID kFirstPumpStateId = 0x20000B;
// 1: pump 0 (master view) or pump 1 (second-master view) leads the group.
inline constexpr NativeID kMasterLeadsId = 0x200029;
inline constexpr NativeID kSecondMasterLeadsId = 0x20002A;
inline constexpr NativeID kFirstErrorFlagId = 0x200033;
inline constexpr NativeID kFirstErrorWordId = 0x20003D;
inline constexpr NativeID kFirstSecondErrorWordId = 0x200047;
inline constexpr NativeID kFirstPumpSpeedId = 0x200051;
// Entries per kind in the error words.
inline constexpr uint32_t kErrorWordEntries = 10;

} // namespace diagnostics
