#pragma once

#include "model/native_id.h"

namespace zkx {

// Pseudo ids of group 1 that documents post to value listeners in place of
// a parameter id; listeners subscribe to them like to any id. Every
// family's documents post these same ids.
namespace document_notification {

// The marker a run of reads ends with: the reply for it tells the document
// the initial read is done.
inline constexpr NativeID kReadEnd = 0x10001;
// The one pseudo id a drive answers: its drive id. The side bar requests it
// last in each refresh cycle, so its reply closes the cycle.
inline constexpr NativeID kDriveIdValue = 0x10002;
// The operating-panel records were read to their end.
inline constexpr NativeID kPanelRecordsRead = 0x10006;
// The link came up, went down or was lent: the values may have turned
// stale or live (DocumentConnection::AreValuesStale).
inline constexpr NativeID kCommunicationState = 0x10007;
inline constexpr NativeID kScalingOrLimits = 0x10008;
inline constexpr NativeID kCompareValuesOrDataSet = 0x10009;
inline constexpr NativeID kNamesOrParameterSet = 0x1000A;
inline constexpr NativeID kInternalScopeState = 0x1000C;
inline constexpr NativeID kInternalScopePage = 0x1000D;
} // namespace document_notification

} // namespace zkx
