/*
 * By default every name resolves to index 0 and reads as 0.0, while writes and name lookups report
 * failure.
 */
#include "zk/rpn/rpn_calc_var.h"

namespace zk {

std::int32_t RPNCalcVar::GetVariableIndex(std::string_view)
{
    return 0;
}

double RPNCalcVar::GetVariableValue(std::uint32_t)
{
    return 0.0;
}

bool RPNCalcVar::SetVariableValue(std::uint32_t, double)
{
    return false;
}

bool RPNCalcVar::GetVariableName(std::uint32_t, std::string&)
{
    return false;
}

} // namespace zk
