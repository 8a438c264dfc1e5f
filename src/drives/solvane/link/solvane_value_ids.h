#pragma once

// The ids whose replies and writes follow rules of their own, by variant:
// drive information and state, speed values and what scales them, and the
// actual values that are times, pairs, four-word values, serial numbers,
// versions or the error history.

#include "drives/solvane/link/solvane_ids.h"

#include <array>

namespace Solvane {

// Drive information: i0, the voltage class, power, phases; three words shown
// in hexadecimal (i6, i8, i10) and two versions (i7, i9).
inline constexpr zkx::NativeID kSolvaneInfoNumberId = 0x50033;
inline constexpr zkx::NativeID kSolvaneVoltageClassId = 0x50034;
inline constexpr zkx::NativeID kSolvanePowerId = 0x50035;
inline constexpr zkx::NativeID kSolvanePhasesId = 0x50037;
inline constexpr std::array<zkx::NativeID, 3> kSolvaneInfoHexIds = {0x50038, 0x5003A, 0x5003C};
inline constexpr std::array<zkx::NativeID, 2> kSolvaneInfoVersionIds = {0x50039, 0x5003B};

// Drive state: the fault number while tripped (kErrorWord2Id), the speed
// (kSolvaneDriveSpeedId), inputs and outputs.
inline constexpr std::array<zkx::NativeID, 4> kSolvaneInputIds = {0x30100, 0x30101, 0x30102, 0x30103};
inline constexpr std::array<zkx::NativeID, 2> kSolvaneOutputIds = {0x80100, 0x80101};

// Speed values, shown in Hz or min⁻¹.
inline constexpr std::array<zkx::NativeID, 8> kSolvaneStandardSpeedValueIds = {
    0x20001, 0x20002, 0x20014, 0x20015, 0x20016, 0x20017, 0x60003, kSolvaneDriveSpeedId};
inline constexpr std::array<zkx::NativeID, 23> kSolvaneESpeedValueIds = {
    0x20065, 0x20066, 0x200C9, 0x200CA, 0x200CB, 0x200CC, 0x200CD, 0x200CE, 0x200CF, 0x200D0, 0x200D1, 0x200D2,
    0x2013A, 0x2032A, 0x20331, 0x20332, 0x60004, 0x60006, 0x60007, 0x60019, 0x6003B, 0x6003F, kSolvaneDriveSpeedId};
// Above zero the display switch shows speeds in min⁻¹, scaled by the speed
// reference; the E variant's reference also sets the base scale's range.
inline constexpr zkx::NativeID kSolvaneStandardDisplaySwitchId = 0x2000A;
inline constexpr zkx::NativeID kSolvaneStandardSpeedReferenceId = 0x20009;
inline constexpr zkx::NativeID kSolvaneEDisplaySwitchId = 0x2006E;
inline constexpr zkx::NativeID kSolvaneESpeedReferenceId = 0x2006D;
// Where the drive takes its setpoint from; in a Dravik drive 0x20070
// selects its first process-data output.
inline constexpr zkx::NativeID kSolvaneStandardSetpointSourceId = 0x2000C;
inline constexpr zkx::NativeID kSolvaneESetpointSourceId = 0x20070; // number-check: second meaning
// E: these limits follow the maximum speed P1-01 (kEMaximumSpeedId).
inline constexpr std::array<zkx::NativeID, 9> kSolvaneESpeedLimitIds = {0x200C9, 0x200CA, 0x200CB, 0x200CC, 0x200CD,
                                                                       0x200CE, 0x200CF, 0x200D0, 0x2032A};

// The error history (kSolvaneErrorHistoryId) fills the entries from
// kFirstHistoryEntryId on, their times come from kSolvaneErrorTimeIds.
inline constexpr zkx::NativeID kSolvaneSerialNumberId = 0x6001E;

// Standard variant.
// Counted in 4096ths of 1000.
inline constexpr std::array<zkx::NativeID, 2> kSolvaneStandardPer4096Ids = {0x60001, 0x60002};
inline constexpr std::array<zkx::NativeID, 8> kSolvaneStandardTimeIds = {0x6000A, 0x6000B, 0x6000C, 0x6000E,
                                                                        0x60017, 0x60018, 0x6001B, 0x6002B};
inline constexpr std::array<zkx::NativeID, 2> kSolvaneStandardFourWordIds = {0x60015, 0x60016};
// Two values with one decimal; the first pair's second value has none.
inline constexpr zkx::NativeID kSolvaneStandardPairId = 0x6001A;
inline constexpr zkx::NativeID kSolvaneStandardDecimalPairId = 0x6001F;

// E variant.
inline constexpr zkx::NativeID kSolvaneEUnreadValueId = 0x60003;
// Counted in 4096ths of 1000, unsigned.
inline constexpr std::array<zkx::NativeID, 4> kSolvaneEPer4096Ids = {0x60008, 0x60009, 0x6000A, 0x6000C};
inline constexpr std::array<zkx::NativeID, 7> kSolvaneETimeIds = {0x60017, 0x60018, 0x6001F, 0x60020,
                                                                 0x60021, 0x60022, 0x60041};
inline constexpr std::array<zkx::NativeID, 8> kSolvaneEPairIds = {0x6001A, 0x6001B, 0x60023, 0x60035,
                                                                 0x60036, 0x60039, 0x6004D, 0x6004E};
inline constexpr std::array<zkx::NativeID, 2> kSolvaneEFourWordIds = {0x60033, 0x60034};
// Minutes and seconds; in a Dravik drive a frequency scaled by the maximum.
inline constexpr zkx::NativeID kSolvaneEMinutesId = 0x60049; // number-check: second meaning
// One reply, two version texts.
inline constexpr zkx::NativeID kSolvaneEVersionsId = 0x6004F;
inline constexpr std::array<zkx::NativeID, 2> kSolvaneEVersionTextIds = {0x60437, 0x6081F};

} // namespace Solvane
