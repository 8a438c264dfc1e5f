/*
 * Keeps one program and hands parsing, evaluation and printing to the free functions that work on
 * it. Registers are part of that program, so what a run stores there is still present in the next
 * run.
 */
#include "zk/rpn/rpn_calculator.h"

#include "zk/bytes/narrow_text.h"

#include <algorithm>

namespace zk {

bool RPNCalculator::Parse(const char* formula, RPNCalcVar* resolver)
{
    return ParseRPNProgram(program_, formula, resolver);
}

RPNResult RPNCalculator::Evaluate(RPNCalcVar* resolver, SplineSet* splines)
{
    return EvaluateRPNProgram(program_, resolver, splines);
}

std::uint32_t RPNCalculator::CollectVariables(RPNOpcode opcode, std::vector<std::uint32_t>& indices) const
{
    std::uint32_t added = 0;
    for (const RPNOperation& operation : program_.operations) {
        // Searches the whole list, including entries the caller put there, so an index is neither
        // added nor counted twice.
        if (operation.opcode == opcode && std::find(indices.begin(), indices.end(), operation.index) == indices.end()) {
            indices.push_back(operation.index);
            ++added;
        }
    }
    return added;
}

std::uint32_t RPNCalculator::GetReadVariables(std::vector<std::uint32_t>& indices) const
{
    return CollectVariables(RPNOpcode::PushVariable, indices);
}

std::uint32_t RPNCalculator::GetWrittenVariables(std::vector<std::uint32_t>& indices) const
{
    return CollectVariables(RPNOpcode::PopVariable, indices);
}

double RPNCalculator::GetRegister(std::uint32_t index, double defaultValue) const
{
    // An index past the last register gives the caller's default instead of reading beyond the
    // array.
    return index < kRPNRegisterCount ? program_.registers[index] : defaultValue;
}

void RPNCalculator::Clear()
{
    program_.operations.clear();
    // Both flags describe the operations just removed. A stale stackSafe would let the next
    // program run without stack checks.
    program_.refused = false;
    program_.stackSafe = false;
}

bool RPNCalculator::Print(char* buffer, std::size_t size, RPNCalcVar* resolver, const char* separator) const
{
    // A size of 0 leaves no room even for the terminating NUL.
    if (buffer == nullptr || separator == nullptr || size == 0)
        return false;
    // Text that does not fit is cut; the program still printed.
    CopyBounded(buffer, size, PrintRPNProgram(program_, resolver, separator).c_str());
    return true;
}

} // namespace zk
