#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace zkx {
class InverterParameterObjectVector;
class ParameterObjectObserver;
} // namespace zkx

namespace drives {

// Milliseconds since 1970 UTC for the timestamps of value replies; tests
// put their own clock in place (an empty function restores the system's).
using TimestampClock = uint64_t (*)();
void SetTimestampClock(TimestampClock clock);
uint64_t CurrentTimestampMs();

// Stamps a value the drive just answered with the current time and tells
// the observer, also when the value repeats: every reply counts.
void StampAndNotify(zkx::InverterParameterObjectVector& vector, zkx::NativeID id,
                    zkx::ParameterObjectObserver* observer);

} // namespace drives
