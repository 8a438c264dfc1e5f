#pragma once

#include "zk/rpn/rpn_calc_var.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zk {

// Formula variables over a table of parameter properties, named the way the
// parameter model names them: a parameter id in C notation (decimal, "0x"
// hexadecimal or octal with a leading "0"), optionally ":" and a property key
// ("value" when there is none). Tests and tools use it where no parameter
// vector exists. Writes succeed only for parameters the table holds.
class RPNVariableTable : public RPNCalcVar {
public:
    struct Variable {
        std::uint32_t id;
        std::string key;
    };

    // Splits a variable name into id and key; none when the id part is not
    // one unsigned 32-bit number.
    static std::optional<Variable> ParseName(std::string_view name);

    void SetProperty(std::uint32_t id, const std::string& key, double value);
    std::optional<double> GetProperty(std::uint32_t id, const std::string& key) const;

    // A name whose parameter id the list holds already gets that entry's
    // index, whatever its key.
    std::int32_t GetVariableIndex(std::string_view name) override;
    double GetVariableValue(std::uint32_t index) override;
    bool SetVariableValue(std::uint32_t index, double value) override;

    const std::vector<Variable>& Variables() const { return variables_; }

private:
    std::map<std::pair<std::uint32_t, std::string>, double> properties_;
    std::vector<Variable> variables_;
};

} // namespace zk
