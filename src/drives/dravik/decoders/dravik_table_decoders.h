#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

namespace dravik {

// The drive's tables read whole (lookup table, table 40, pulse map,
// utilisation, table 203, compare values) into a vector; the cells the
// drive lets level 2 write get "pwl_wr" 2. Each answers false, changing
// nothing, for an id outside its group or a reply shorter than its layout.
class DravikTableDecoders {
public:
    explicit DravikTableDecoders(DravikParameterObjectVector& vector) : vector_(vector) {}

    bool ApplyLutHeader(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyLutData(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyTable40Values(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyPulseMap(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyUtilisationRecord(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyTable203Record(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyCompareValues(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);

private:
    void SetValueWriteLevel(NativeID id, ParameterObjectObserver* observer);
    void SetULongValueCreated(NativeID id, uint32_t value, ParameterObjectObserver* observer);
    void SetDoubleValueCreated(NativeID id, double value, ParameterObjectObserver* observer);

    DravikParameterObjectVector& vector_;
};

} // namespace dravik
