#pragma once

#include <wx/thread.h>

#include <cstdint>

namespace zkx {

// A 32-bit value whose read-modify-write operations are atomic.
class GuardedValue {
public:
    explicit GuardedValue(std::int32_t value = 0) : value_(value) {}
    GuardedValue(const GuardedValue&) = delete;
    GuardedValue& operator=(const GuardedValue&) = delete;

    std::int32_t Get() const;
    // Returns the previous value.
    std::int32_t Set(std::int32_t value);
    // Returns the new value; the largest value is followed by the smallest.
    std::int32_t Increment();

private:
    mutable wxCriticalSection guard_;
    std::int32_t value_;
};

// The process-wide counter of command ids, made on first use so that a
// command built during static initialisation still finds it.
GuardedValue& CommandIdCounter();

// Increments the counter and returns the new value: the first id is 1.
std::int32_t NextCommandId();

} // namespace zkx
