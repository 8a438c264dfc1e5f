#pragma once

// The ids a transfer reads around a parameter set beside the Solvane access
// levels of model/document_ids.h, which it reads before a write.

#include "model/native_id.h"

namespace zkx {

// The read list's end marker: its reply says every value before it arrived.
inline constexpr NativeID kPreReadMarkerId = 0x1000B;

} // namespace zkx
