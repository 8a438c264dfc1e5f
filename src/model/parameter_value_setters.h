#pragma once

#include "model/native_id.h"

#include <cstdint>
#include <string>

namespace zkx {

class ParameterObjectObserver;
class ParameterObjectVector;

// The typed setters of a parameter's "value": mode 0, so that a present
// value of another kind takes the converted value; each answers whether the
// object was new.
class ParameterValueSetters {
public:
    explicit ParameterValueSetters(ParameterObjectVector& vector) : vector_(vector) {}

    bool SetBoolValue(NativeID id, bool value, ParameterObjectObserver* observer);
    bool SetLongValue(NativeID id, int32_t value, ParameterObjectObserver* observer);
    bool SetULongValue(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    bool SetDoubleValue(NativeID id, double value, ParameterObjectObserver* observer);
    bool SetStringValue(NativeID id, const std::wstring& value, ParameterObjectObserver* observer);

private:
    ParameterObjectVector& vector_;
};

} // namespace zkx
