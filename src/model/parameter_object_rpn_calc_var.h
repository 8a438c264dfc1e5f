#pragma once

#include "model/native_id.h"
#include "zk/rpn/rpn_calc_var.h"

#include <string>
#include <vector>

namespace zkx {

class ParameterObjectVector;

// Formula variables bound to the properties of one vector's objects. A name
// is a parameter id in C notation ("0x1F", "31"), optionally ":" and
// a key ("value" when none); names of one id share one variable, whose key
// is the one named first. Variables keep no names, so formulas using them
// cannot be printed back.
class ParameterObjectRPNCalcVar : public zk::RPNCalcVar {
public:
    // The vector is not owned and must outlive this object.
    explicit ParameterObjectRPNCalcVar(ParameterObjectVector& vector) : vector_(vector) {}

    std::int32_t GetVariableIndex(std::string_view name) override;
    // 0.0 for a missing object, key or index.
    double GetVariableValue(std::uint32_t index) override;
    // Stores a double with the usual mode; false for a missing object or
    // index, a locked property or one whose kind may not change.
    bool SetVariableValue(std::uint32_t index, double value) override;
    // The id a variable reads; 0 for an unknown index.
    NativeID GetVariableId(std::uint32_t index) const;

private:
    struct Variable {
        NativeID id;
        std::wstring key;
    };

    ParameterObjectVector& vector_;
    std::vector<Variable> variables_;
};

} // namespace zkx
