/*
 * Lets a parameter object pass by a single attribute and keeps no state, so a clone is simply a
 * new filter.
 */
#include "model/parameter_group_name_filter.h"

#include "model/drive_numbers.h"
#include "model/parameter_attribute_names.h"
#include "model/parameter_object.h"

namespace zkx {

namespace names = zkx::ParameterAttributeNames;

bool ParameterGroupNameFilter::Accept(const ParameterObject& object) const
{
    // 9999 is neither 31 nor 63, so an object without the attribute is rejected.
    return IsFilterGroup31Or63(object.GetLong(names::kFilterGroup, 9999));
}

std::unique_ptr<ParameterObjectFilter> ParameterGroupNameFilter::Clone() const
{
    return std::make_unique<ParameterGroupNameFilter>();
}

} // namespace zkx
