#pragma once

#include "model/native_id.h"

namespace zkx {

// Pseudo ids of group 1 that documents post to value listeners in place of
// a parameter id; listeners subscribe to them like to any id.
namespace document_notification {
// The link came up, went down or was lent: the values may have turned
// stale or live (InverterDocumentCore::AreValuesStale).
inline constexpr NativeID kCommunicationState = 0x10007;
inline constexpr NativeID kScalingOrLimits = 0x10008;
inline constexpr NativeID kCompareValuesOrDataSet = 0x10009;
inline constexpr NativeID kNamesOrParameterSet = 0x1000A;
inline constexpr NativeID kInternalScopeState = 0x1000C;
inline constexpr NativeID kInternalScopePage = 0x1000D;
} // namespace document_notification

} // namespace zkx
