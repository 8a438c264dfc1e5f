#pragma once

#include "model/native_id.h"
#include "model/parameter_object_vector.h"
#include "zk/property/property_map.h"

#include <utility>
#include <vector>

namespace zkx {

// The objects of a vector and their properties at one moment, so that
// changes made for a file that then could not be written are taken back
// whole: objects created since are removed, and every property map of the
// moment comes back with its order, kinds and states. Objects removed since
// are not brought back; the changes it serves never remove any.
class ParameterVectorSnapshot {
public:
    explicit ParameterVectorSnapshot(const ParameterObjectVector& vector);

    void Restore(ParameterObjectVector& vector) const;

private:
    std::vector<std::pair<NativeID, zk::PropertyMap>> objects_;
};

} // namespace zkx
