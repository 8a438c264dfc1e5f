#pragma once

#include "zk/rpn/rpn_program.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zk {

// One formula: parsed once, then evaluated as often as needed with the input
// x in register 0.
class RPNCalculator {
public:
    // Appends the formula's operations; a refused text adds none and leaves
    // the calculator refusing to evaluate until Clear.
    bool Parse(const char* formula, RPNCalcVar* resolver);
    // The resolver may be absent when the formula has no variables, the
    // spline set when it has no "spline".
    RPNResult Evaluate(RPNCalcVar* resolver, SplineSet* splines);
    void SetInput(double x) { program_.registers[0] = x; }
    bool IsEmpty() const { return program_.operations.empty(); }

    // Append the variable indices that "pushvar" reads (or "popvar" writes)
    // and the list does not hold yet, in program order; answer how many.
    std::uint32_t GetReadVariables(std::vector<std::uint32_t>& indices) const;
    std::uint32_t GetWrittenVariables(std::vector<std::uint32_t>& indices) const;

    double GetRegister(std::uint32_t index, double defaultValue) const;
    std::int32_t GetErrorColumn() const { return program_.errorColumn; }
    std::int32_t GetErrorLine() const { return program_.errorLine; }
    // Empties the operations; registers and the error position stay.
    void Clear();

    // The formula as text into a NUL-terminated buffer, cut to its size;
    // false without a buffer or a separator.
    bool Print(char* buffer, std::size_t size, RPNCalcVar* resolver, const char* separator) const;

    const RPNProgram& Program() const { return program_; }

private:
    std::uint32_t CollectVariables(RPNOpcode opcode, std::vector<std::uint32_t>& indices) const;

    RPNProgram program_;
};

} // namespace zk
