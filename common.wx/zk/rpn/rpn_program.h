#pragma once

#include "zk/rpn/rpn_calc_var.h"
#include "zk/rpn/rpn_keywords.h"
#include "zk/spline/spline_table.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

struct RPNOperation {
    RPNOpcode opcode = RPNOpcode::ClearStack;
    std::uint32_t index = 0;  // register, variable index, spline table or call target
    double number = 0.0;      // the constant of "push" and "errorvalue"
};

constexpr std::uint32_t kRPNRegisterCount = 32;
// Variable names longer than this are refused by the parser.
constexpr std::size_t kRPNMaxVariableName = 255;

enum class RPNStatus {
    Ok,
    NotParsed,           // a parse of this program was refused
    StackUnderflow,      // an operation found too few values
    RegisterOutOfRange,
    VariableMissing,     // "pushvar" or "popvar" without a resolver
    VariableRefused,     // the resolver refused a write
    SplineUnavailable,   // no spline set, or a table number above 9
    UnsupportedOperation,
};

// A failed evaluation still has a value: the error value as it stood when the
// failing operation ran.
struct RPNResult {
    double value = 0.0;
    RPNStatus status = RPNStatus::Ok;

    bool Succeeded() const { return status == RPNStatus::Ok; }
};

// A formula parsed for the stack machine, with its registers, which keep
// their values between evaluations; register 0 is the input x.
struct RPNProgram {
    std::int32_t errorColumn = 0;  // 1-based, of the last refused parse
    std::int32_t errorLine = 0;    // statement number of the last refused parse
    bool refused = false;          // set by a refused parse, cleared with the operations
    // Set by the parser when no operation can find the stack short or name
    // a register beyond the last; evaluations then skip those checks.
    bool stackSafe = false;
    std::vector<RPNOperation> operations;
    std::array<double, kRPNRegisterCount> registers{};
    // Kept between evaluations so that evaluating does not allocate.
    std::vector<double> stack;
};

// Appends the operations of a formula text: statements split by "|",
// comments from ";" to the next "|", keywords without regard to case,
// numbers with "." in any locale. A text that fails to parse adds nothing,
// sets the error position and marks the program refused.
bool ParseRPNProgram(RPNProgram& program, const char* text, RPNCalcVar* resolver);

// Whether the operations, run from an empty stack, never find too few
// values, name a register beyond the last or call.
bool IsRPNProgramStackSafe(const std::vector<RPNOperation>& operations);

// Runs the program once. Mathematical errors give NaN and go on; a failing
// operation ends the run with the error value and a failure status.
RPNResult EvaluateRPNProgram(RPNProgram& program, RPNCalcVar* resolver, SplineSet* splines);

// The program as text, each operation followed by the separator.
std::string PrintRPNProgram(const RPNProgram& program, RPNCalcVar* resolver, std::string_view separator);

} // namespace zk
