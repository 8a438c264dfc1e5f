/*
 * Resolves variable names to indices for the parser and serves their values when a program runs. A
 * name holds a numeric id and an optional key; the index is the entry's position in variables_,
 * which the code here only appends to, so indices stored in a program stay valid. The values live
 * apart, in properties_, under id and key.
 */
#include "zk/rpn/rpn_variable_table.h"

#include "zk/value/number_scan.h"

#include <algorithm>

namespace zk {
namespace {

// A C literal: "0x" hexadecimal, a leading "0" octal, else decimal; digits
// only, no blanks or sign, up to 32 bits.
std::optional<std::uint32_t> ReadCUnsigned(std::string_view text)
{
    if (text.empty() || text[0] < '0' || text[0] > '9')
        return std::nullopt;
    const char* end = text.data() + text.size();
    const IntegerScan<char> scan = ScanInteger(text.data(), end, UnsignedRules(0));
    // The digits must fill the whole text, so "12a" is refused rather than read as 12.
    if (scan.status != IntegerScanStatus::Ok || scan.end != end || scan.bits > UINT32_MAX)
        return std::nullopt;
    return static_cast<std::uint32_t>(scan.bits);
}

} // namespace

std::optional<RPNVariableTable::Variable> RPNVariableTable::ParseName(std::string_view name)
{
    const size_t colon = name.find(':');
    // Without a colon the whole name is the id and the key is "value"; "5:max" gives id 5 and key
    // "max", and "5:" an empty key.
    const auto id = ReadCUnsigned(name.substr(0, colon));
    if (!id)
        return std::nullopt;
    return Variable{*id, colon == std::string_view::npos ? std::string("value") : std::string(name.substr(colon + 1))};
}

void RPNVariableTable::SetProperty(std::uint32_t id, const std::string& key, double value)
{
    properties_[{id, key}] = value;
}

std::optional<double> RPNVariableTable::GetProperty(std::uint32_t id, const std::string& key) const
{
    const auto found = properties_.find({id, key});
    if (found == properties_.end())
        return std::nullopt;
    return found->second;
}

std::int32_t RPNVariableTable::GetVariableIndex(std::string_view name)
{
    auto variable = ParseName(name);
    // The negative index makes the parser refuse the statement at the name.
    if (!variable)
        return -1;
    const auto known = std::find_if(variables_.begin(), variables_.end(),
                                    [&](const Variable& entry) { return entry.id == variable->id; });
    if (known != variables_.end())
        return static_cast<std::int32_t>(known - variables_.begin());
    variables_.push_back(std::move(*variable));
    return static_cast<std::int32_t>(variables_.size() - 1);
}

double RPNVariableTable::GetVariableValue(std::uint32_t index)
{
    // An unknown index reads as 0, just like a variable with no stored value.
    if (index >= variables_.size())
        return 0.0;
    return GetProperty(variables_[index].id, variables_[index].key).value_or(0.0);
}

bool RPNVariableTable::SetVariableValue(std::uint32_t index, double value)
{
    if (index >= variables_.size())
        return false;
    const Variable& variable = variables_[index];
    // Any property of the id is enough, whatever its key: once 5 has "value", a write to "5:max"
    // is accepted and creates that entry.
    const bool parameterKnown = std::any_of(properties_.begin(), properties_.end(),
                                            [&](const auto& entry) { return entry.first.first == variable.id; });
    if (!parameterKnown)
        return false;
    properties_[{variable.id, variable.key}] = value;
    return true;
}

} // namespace zk
