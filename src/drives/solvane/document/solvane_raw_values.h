#pragma once

#include "model/native_id.h"

#include <cstdint>

namespace Solvane {

class SolvaneParameterObjectVector;

// The 16-bit word written to the drive for a parameter of the vector.
class SolvaneRawValues {
public:
    explicit SolvaneRawValues(const SolvaneParameterObjectVector& vector) : vector_(vector) {}

    // False, with raw 0, for an id outside group 2, a value that is not a
    // finite number or whose word does not fit 16 bits (-32768 to 65535), a
    // packed parameter with a field that has no value, and a field of a
    // parameter that is not packed; the caller then sends nothing.
    bool GetRawValue(zkx::NativeID id, uint16_t& raw) const;

private:
    // The standard variant's packed parameters from their fields; false for
    // any other id or a field without a value.
    bool PackStandardParameter(zkx::NativeID id, uint16_t& raw) const;
    // The word of one parameter or packed field.
    bool GetPlainRawValue(zkx::NativeID id, uint16_t& raw) const;

    const SolvaneParameterObjectVector& vector_;
};

} // namespace Solvane
