/*
 * Writes one typed value per call under an object's value key, creating the object when it is
 * missing. Each setter hands its argument on in its own C++ type and returns the vector's answer
 * unchanged, so the caller's choice of setter decides the type stored or converted.
 */
#include "model/parameter_value_setters.h"

#include "model/parameter_object_vector.h"

namespace zkx {

bool ParameterValueSetters::SetBoolValue(NativeID id, bool value, ParameterObjectObserver* observer)
{
    return vector_.CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool ParameterValueSetters::SetLongValue(NativeID id, int32_t value, ParameterObjectObserver* observer)
{
    return vector_.CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

// Takes values that do not fit int32_t, such as 3000000000, without turning them negative.
bool ParameterValueSetters::SetULongValue(NativeID id, uint32_t value, ParameterObjectObserver* observer)
{
    return vector_.CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool ParameterValueSetters::SetDoubleValue(NativeID id, double value, ParameterObjectObserver* observer)
{
    return vector_.CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

bool ParameterValueSetters::SetStringValue(NativeID id, const std::wstring& value, ParameterObjectObserver* observer)
{
    return vector_.CreateAndSet(id, kValueKey, value, zk::PropertySetMode::kCreateOrConvert, observer);
}

} // namespace zkx
