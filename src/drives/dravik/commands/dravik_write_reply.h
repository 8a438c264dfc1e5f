#pragma once

// The reply of every write: DravikParameterSetWxEvent with the write's kind,
// the id written, its result, what the drive holds afterwards and the
// command's write token.

#include "model/native_id.h"

#include <cstddef>
#include <cstdint>

namespace ZIV {

class DravikComThread;
class DravikCommandProcessor;

// Kinds of a write reply besides the record write modes 0 to 2.
inline constexpr int32_t kZivNameWriteKind = 3;

// data may be null for a reply without data.
void PostWriteReply(const DravikCommandProcessor& command, const DravikComThread& thread, int32_t kind,
                    zkx::NativeID id, int32_t result, const void* data = nullptr, size_t size = 0);

} // namespace ZIV
