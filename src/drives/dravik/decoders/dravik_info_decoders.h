#pragma once

#include "drives/dravik/decoders/dravik_parameter_object_vector.h"

namespace dravik {

// The drive's operating data, identification, error history and versions
// read into a vector. Each answers false, changing nothing, for an id
// outside its group or a reply shorter than its layout.
class DravikInfoDecoders {
public:
    explicit DravikInfoDecoders(DravikParameterObjectVector& vector) : vector_(vector) {}

    bool ApplyOperatingData(ReplyBytes data, int form, ParameterObjectObserver* observer);
    bool ApplyIdentification(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyErrorChronologyEntry(NativeID id, ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyVersions(ReplyBytes data, ParameterObjectObserver* observer);
    bool ApplyErrorCounters(ReplyBytes data, ParameterObjectObserver* observer);

private:
    DravikParameterObjectVector& vector_;
};

} // namespace dravik
