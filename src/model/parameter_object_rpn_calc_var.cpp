/*
 * Lets a formula reach parameter properties by number: GetVariableIndex turns a name into an
 * index, and the other methods use that index to find the id and key to read or write in the
 * vector. An index must therefore be obtained first; entries are only appended here, so it stays
 * valid as more names arrive.
 */
#include "model/parameter_object_rpn_calc_var.h"

#include "model/parameter_object_vector.h"
#include "zk/rpn/rpn_variable_table.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>

namespace zkx {

std::int32_t ParameterObjectRPNCalcVar::GetVariableIndex(std::string_view name)
{
    const auto parsed = zk::RPNVariableTable::ParseName(name);
    if (!parsed)
        return -1;
    const auto known = std::find_if(variables_.begin(), variables_.end(),
                                    [&](const Variable& variable) { return variable.id == parsed->id; });
    if (known != variables_.end())
        return static_cast<std::int32_t>(known - variables_.begin());
    variables_.push_back({parsed->id, zk::Utf8ToWide(parsed->key)});
    return static_cast<std::int32_t>(variables_.size() - 1);
}

NativeID ParameterObjectRPNCalcVar::GetVariableId(std::uint32_t index) const
{
    // A -1 from GetVariableIndex passed on as unsigned becomes 4294967295, which fails this range
    // test and gives 0.
    return index < variables_.size() ? variables_[index].id : 0;
}

double ParameterObjectRPNCalcVar::GetVariableValue(std::uint32_t index)
{
    if (index >= variables_.size())
        return 0.0;
    // A missing property reads as 0.0, the same answer as for an index out of range.
    return vector_.GetDouble(variables_[index].id, variables_[index].key, 0.0);
}

bool ParameterObjectRPNCalcVar::SetVariableValue(std::uint32_t index, double value)
{
    if (index >= variables_.size())
        return false;
    // With no observer passed, this call notifies none of the change.
    return vector_.SetProperty(variables_[index].id, variables_[index].key, zk::VariantValue(value),
                               zk::PropertySetMode::kCreateOrStore, nullptr);
}

} // namespace zkx
