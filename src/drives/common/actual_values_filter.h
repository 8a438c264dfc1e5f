#pragma once

#include "model/parameter_object_filter.h"

#include <cstdint>
#include <limits>

namespace zk {
class PropertyMap;
}

namespace zkx {

// A firmware version (major << 16 | minor) that lets every window pass.
inline constexpr uint32_t kAnyFirmwareVersion = std::numeric_limits<uint32_t>::max();

// Whether an object's "min_version_number" to "max_version_number" window
// holds the version; an object without a window holds every version.
bool InFirmwareWindow(const zk::PropertyMap& properties, uint32_t version);

// Actual values (group 6; groups 7 and 36 when they have "group_index")
// whose firmware window holds the version. Both families' catalogues
// choose their actual values with it.
class DravikActualValuesFilter : public ParameterObjectFilter {
public:
    explicit DravikActualValuesFilter(uint32_t version) : version_(version) {}

    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;

private:
    uint32_t version_;
};

} // namespace zkx
