/*
 * Guards one integer with a critical section and draws command ids by incrementing a shared
 * instance of it.
 */
#include "zkx/threads/guarded_value.h"

namespace zkx {

std::int32_t GuardedValue::Get() const
{
    wxCriticalSectionLocker lock(guard_);
    return value_;
}

std::int32_t GuardedValue::Set(std::int32_t value)
{
    wxCriticalSectionLocker lock(guard_);
    const std::int32_t previous = value_;
    value_ = value;
    return previous;
}

std::int32_t GuardedValue::Increment()
{
    wxCriticalSectionLocker lock(guard_);
    // Unsigned arithmetic wraps where signed overflow would be undefined.
    value_ = static_cast<std::int32_t>(static_cast<std::uint32_t>(value_) + 1U);
    return value_;
}

GuardedValue& CommandIdCounter()
{
    // A function-local static is built once even when several threads make the first call
    // together.
    static GuardedValue counter;
    return counter;
}

std::int32_t NextCommandId()
{
    return CommandIdCounter().Increment();
}

} // namespace zkx
