#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zk {

// How formulas reach their variables: a name becomes an index when the
// formula is parsed, and the program reads and writes by that index. Every
// operation has a harmless default, so a resolver overrides only what it
// supports.
class RPNCalcVar {
public:
    virtual ~RPNCalcVar() = default;

    // A negative index means the name names no variable.
    virtual std::int32_t GetVariableIndex(std::string_view name);
    virtual double GetVariableValue(std::uint32_t index);
    // True when the value was written.
    virtual bool SetVariableValue(std::uint32_t index, double value);
    // True when the resolver knows the variable's name.
    virtual bool GetVariableName(std::uint32_t index, std::string& name);
};

} // namespace zk
