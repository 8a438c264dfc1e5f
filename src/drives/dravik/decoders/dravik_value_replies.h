#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

#include <cstdint>
#include <string>

namespace dravik {

// A single number the drive answered, read into a vector.
class DravikValueDecoder {
public:
    explicit DravikValueDecoder(DravikParameterObjectVector& vector) : vector_(vector) {}

    // "value", then "timestamp", then OnChanged even for an unchanged value.
    bool ApplyUnsignedValue(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    bool ApplySignedValue(NativeID id, int32_t value, ParameterObjectObserver* observer);
    bool ApplyFloatValue(NativeID id, double value, ParameterObjectObserver* observer);
    // Sets "unscaled_value" and, with a slope, "value"; true when the id
    // drives a second value (the analog inputs' raw floats) and it was set.
    bool ApplyScaledValue(double raw, NativeID id, ParameterObjectObserver* observer);

private:
    DravikParameterObjectVector& vector_;
};

// The EtherCAT data type its "ethercat_data_types" table gives the value of
// id; defaultText without the table or an entry for the value.
std::wstring GetEtherCatDataTypeText(const DravikParameterObjectVector& vector, NativeID id,
                                     const std::wstring& defaultText);

} // namespace dravik
