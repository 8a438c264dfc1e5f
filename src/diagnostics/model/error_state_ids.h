#pragma once

// The drive values the error state reads.

#include "drives/common/drive_ids.h"
#include "model/document_ids.h"
#include "model/native_id.h"

#include <cstdint>

#include <array>

namespace diagnostics {

using zkx::NativeID;

// The error history: entry n is the object kFirstHistoryEntryId + n.
using zkx::kFirstHistoryEntryId;
inline constexpr NativeID kLastHistoryEntryId = 0xB0013;
// The error number of an entry that holds no error.
inline constexpr uint32_t kEmptyHistoryEntryNumber = 0xFFFFFFFF;
// Its existence says the drive counts its errors; it is error 0's counter.
inline constexpr NativeID kErrorCountersId = 0x130001;
// The counters of the error numbers 1 to 62.
inline constexpr NativeID kFirstErrorCounterId = 0x130002;
inline constexpr NativeID kLastErrorCounterId = 0x13003F;
// Asking for it reads the counters.
inline constexpr NativeID kErrorCounterRequestId = 0x130000;
// The error word the state item shows, and the words asked for with it.
using drives::kErrorWord2Id;
inline constexpr std::array<NativeID, 4> kErrorStateRequestIds = {drives::kWarningWord1Id, drives::kWarningWord2Id,
                                                                  drives::kErrorWord1Id, kErrorWord2Id};
// An operating-data value beside the history title.
inline constexpr NativeID kOperatingDataId = 0x40001;
// Asked for last: its report means the cycle's values are in.
inline constexpr NativeID kErrorCycleEndId = 0x10003;
// Its report changes the drive state text.
using zkx::kDriveStateId;

// The firmware versions of the vendor that shows hidden entries to all.
inline constexpr uint32_t kVendorHiddenEntriesFirst = 0x10017;
inline constexpr uint32_t kVendorHiddenEntriesLast = 0x1001D;

// A recorded value of an error history entry: the key the entry holds it
// under and the live value that lends it label, unit and precision.
struct RecordedValueCandidate {
    const wchar_t* key;
    NativeID id;
    bool needsExtendedHistory;
};
inline constexpr std::array<RecordedValueCandidate, 12> kRecordedValueCandidates = {{
    {L"f_soll", 0x6004E, false},
    {L"f_soll_ramp", 0x60068, true},
    {L"f_mech_filter", 0x60049, false},
    {L"i_motor", 0x6004B, false},
    {L"u_motor", 0x6004A, false},
    {L"u_zk", 0x6004D, false},
    {L"p_zk", 0x60061, false},
    {L"u_netz", 0x60060, false},
    {L"n_act", 0x6009E, true},
    {L"torque", 0x60065, true},
    {L"igbt_temp", 0x6004C, false},
    {L"innentemp", 0x60066, false},
}};

} // namespace diagnostics
