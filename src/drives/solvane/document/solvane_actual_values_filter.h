#pragma once

#include "model/parameter_object_filter.h"

namespace Solvane {

// The actual values of a Solvane catalogue: the objects of group 6.
class SolvaneActualValuesFilter : public zkx::ParameterObjectFilter {
public:
    bool Accept(const zkx::ParameterObject& object) const override;
    std::unique_ptr<zkx::ParameterObjectFilter> Clone() const override;
};

} // namespace Solvane
