#pragma once

#include "model/parameter_object_filter.h"

namespace zkx {

// Parameters whose "filter_group" (default 9999) is 31 or 63: the groups
// that hold the names of other parameters.
class ParameterGroupNameFilter : public ParameterObjectFilter {
public:
    bool Accept(const ParameterObject& object) const override;
    std::unique_ptr<ParameterObjectFilter> Clone() const override;
};

} // namespace zkx
