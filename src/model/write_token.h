#pragma once

// Pairs a write a document queued with its reply. The document numbers, in
// order, every write a window may wait for, also each one queued while none
// waits; the command carries the number and its reply returns it, so a reply
// answers only those who wait for that very write, never those of an earlier
// or later write of the same id.

#include "model/document_shell.h"
#include "model/native_id.h"

#include <cstdint>

namespace zkx {

using WriteToken = std::uint64_t;
// The token of a write no document numbered: its reply answers nobody.
inline constexpr WriteToken kNoWriteToken = 0;

// One who waits for the result of a write of an id: the handler gets an
// event with this id when the reply of the write with the token comes.
struct PendingWrite {
    ListenerHandle handler = nullptr;
    int32_t eventId = 0;
    NativeID id = 0;
    WriteToken token = kNoWriteToken;
    friend bool operator==(const PendingWrite&, const PendingWrite&) = default;
};

// Which pending writes of the id a reply answers: those of its own write, or
// also those of earlier writes its command took the place of.
enum class WriteMatch { kOwn, kOwnAndEarlier };

} // namespace zkx
