/*
 * Stamps a parameter object with the time in milliseconds and tells an observer. The time comes
 * from one replaceable clock shared by the whole program.
 */
#include "drives/common/value_timestamps.h"

#include "model/inverter_parameter_object_vector.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object_observer.h"

#include <chrono>

namespace drives {
namespace {

uint64_t SystemTimestampMs()
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}

TimestampClock& ClockInUse()
{
    // Returned by reference, so SetTimestampClock can replace the function that CurrentTimestampMs
    // calls.
    static TimestampClock clock = &SystemTimestampMs;
    return clock;
}

} // namespace

void SetTimestampClock(TimestampClock clock)
{
    // Null brings back the system clock, so the stored pointer can be called without a check.
    ClockInUse() = clock != nullptr ? clock : &SystemTimestampMs;
}

uint64_t CurrentTimestampMs()
{
    return ClockInUse()();
}

void StampAndNotify(zkx::InverterParameterObjectVector& vector, zkx::NativeID id,
                    zkx::ParameterObjectObserver* observer)
{
    // Stored before the observer is told, so an observer that reads the object finds the new
    // stamp.
    vector.SetProperty(id, zkx::ParameterAttributeNames::kTimestamp, CurrentTimestampMs(),
                       zk::PropertySetMode::kCreateOrStore, nullptr);
    if (observer != nullptr)
        observer->OnChanged(id, nullptr);
}

} // namespace drives
