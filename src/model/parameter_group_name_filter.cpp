#include "model/parameter_group_name_filter.h"

#include "model/drive_numbers.h"
#include "model/parameter_object.h"

namespace zkx {

bool ParameterGroupNameFilter::Accept(const ParameterObject& object) const
{
    return IsFilterGroup31Or63(object.GetLong(L"filter_group", 9999));
}

std::unique_ptr<ParameterObjectFilter> ParameterGroupNameFilter::Clone() const
{
    return std::make_unique<ParameterGroupNameFilter>();
}

} // namespace zkx
