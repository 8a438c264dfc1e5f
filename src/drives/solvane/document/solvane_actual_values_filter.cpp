/*
 * Accepts an object by the group in its id alone, so its value and attributes play no part; with
 * no state to copy, a clone is simply a new filter.
 */
#include "drives/solvane/document/solvane_actual_values_filter.h"

#include "drives/solvane/link/solvane_id_functions.h"
#include "model/parameter_object.h"

namespace Solvane {

bool SolvaneActualValuesFilter::Accept(const zkx::ParameterObject& object) const
{
    return zkx::NativeIdGroup(object.GetId()) == zkx::kActualValueGroup;
}

std::unique_ptr<zkx::ParameterObjectFilter> SolvaneActualValuesFilter::Clone() const
{
    return std::make_unique<SolvaneActualValuesFilter>();
}

} // namespace Solvane
