#include "zk/rpn/rpn_program.h"

#include "zk/value/tolerance.h"

#include <array>
#include <cerrno>
#include <cfloat>
#include <cstddef>
#include <cmath>
#include <limits>
#include <numbers>

namespace zk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Divisors within the smallest normal float of zero give NaN; a NaN divisor
// is not near zero and gives NaN through the division.
// The band of zero in IsZeroWithTolerance is the absolute epsilon alone;
// written out here so that a division costs no call.
bool IsNearZero(double value)
{
    return std::fabs(value) <= FloatMin();
}

// Domain, pole and overflow errors of the C library give NaN. An underflow
// keeps its (tiny or zero) result: exp(-1000) is 0, not an error.
template <typename Function, typename... Args>
double Guarded(Function function, Args... args)
{
    errno = 0;
    const double result = function(args...);
    if (errno == 0 || (errno == ERANGE && std::fabs(result) <= DBL_MIN))
        return result;
    return kNaN;
}

// Values each opcode takes from the stack before it can run; the operations
// that check other conditions first test the stack themselves.
constexpr std::array<std::size_t, 29> kOperandsNeeded{
    0, 1, 2, 0, 1, 2, 0, 1, 1, 1, 1, 2, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 2, 1, 0,
};
// Values each opcode takes, whatever it checks first, and how it changes
// the depth; clearing the stack and the unsupported calls are handled apart.
constexpr std::array<std::size_t, 29> kOperandsTaken{
    0, 1, 2, 0, 1, 2, 0, 1, 1, 1, 1, 2, 1, 1, 1, 2, 0, 0, 0, 0, 0, 0, 2, 1, 1, 1, 2, 1, 1,
};
constexpr std::array<int, 29> kDepthChange{
    0, 0, -1, 0, 0, -1, 0, 0, 0, 0, 0, -1, -1, -1, -1, -1, 1, 1, 1, 1, 1, 0, -1, 0, 0, 0, 0, 0, 0,
};

// The top of the stack lives in a member the compiler keeps in a register
// once the run is inlined; the values below it lie in slots[0 .. depth - 2].
// slots[-1] is a spare the program's stack keeps in front, so a push onto an
// empty stack and a pop of its last value need no test.
struct RPNStack {
    double* slots;
    double top = 0.0;
    // Signed, so that the spare slot is index -1.
    std::ptrdiff_t depth = 0;

    void Push(double value)
    {
        slots[depth - 1] = top;
        top = value;
        ++depth;
    }
    void Pop()
    {
        --depth;
        top = slots[depth - 1];
    }
    // The value below the top, which binary operations take as their left.
    double& Below() { return slots[depth - 2]; }
};

// The operations that move values between the stack and registers,
// variables or splines; Ok or the failure that ends the run.
template <bool kChecked>
RPNStatus TransferOperand(const RPNOperation& operation, RPNStack& stack, RPNProgram& program, RPNCalcVar* resolver,
                   SplineSet* splines)
{
    using enum RPNOpcode;
    switch (operation.opcode) {
    case PushRegister:
        if (kChecked && operation.index >= kRPNRegisterCount)
            return RPNStatus::RegisterOutOfRange;
        stack.Push(program.registers[operation.index]);
        break;
    case PopRegister:
        if (kChecked && operation.index >= kRPNRegisterCount)
            return RPNStatus::RegisterOutOfRange;
        // An empty stack leaves the register as it was.
        if (kChecked && stack.depth < 1)
            return RPNStatus::StackUnderflow;
        program.registers[operation.index] = stack.top;
        stack.Pop();
        break;
    case PushVariable:
        if (resolver == nullptr)
            return RPNStatus::VariableMissing;
        stack.Push(resolver->GetVariableValue(operation.index));
        break;
    case PopVariable:
        // An empty stack must never write NaN into a parameter.
        if (kChecked && stack.depth < 1)
            return RPNStatus::StackUnderflow;
        if (resolver == nullptr)
            return RPNStatus::VariableMissing;
        if (!resolver->SetVariableValue(operation.index, stack.top))
            return RPNStatus::VariableRefused;
        stack.Pop();
        break;
    case Spline:
        if (splines == nullptr || operation.index >= kSplineTableCount)
            return RPNStatus::SplineUnavailable;
        if (kChecked && stack.depth < 1)
            return RPNStatus::StackUnderflow;
        stack.top = EvaluateSpline(*splines, operation.index, stack.top, 0.0);
        break;
    default:
        return RPNStatus::UnsupportedOperation;
    }
    return RPNStatus::Ok;
}

// The checks that depend only on the program (stack depth, register
// numbers, supported opcodes) run when kChecked; a program that passes
// them all once passes them on every run, so its runs leave them out.
template <bool kChecked>
RPNResult Run(RPNProgram& program, RPNCalcVar* resolver, SplineSet* splines)
{
    double errorValue = 0.0;
    RPNStack stack{program.stack.data() + 1};
    double& top = stack.top;
    auto below = [&stack]() -> double& { return stack.Below(); };

    for (const RPNOperation& operation : program.operations) {
        using enum RPNOpcode;
        const RPNOpcode opcode = operation.opcode;
        if constexpr (kChecked) {
            const auto code = static_cast<std::uint32_t>(opcode);
            if (code < kOperandsNeeded.size() && stack.depth < static_cast<std::ptrdiff_t>(kOperandsNeeded[code]))
                return {errorValue, RPNStatus::StackUnderflow};
        }

        switch (opcode) {
        case ClearStack: stack.depth = 0; break;
        case Abs: top = std::fabs(top); break;
        case Add: top = below() + top; --stack.depth; break;
        case Subtract: top = below() - top; --stack.depth; break;
        case Multiply: top = below() * top; --stack.depth; break;
        case Divide:
            top = IsNearZero(top) ? kNaN : below() / top;
            --stack.depth;
            break;
        case Pow:
            top = Guarded([](double a, double b) { return std::pow(a, b); }, below(), top);
            --stack.depth;
            break;
        case Swap: {
            const double second = below();
            below() = top;
            top = second;
            break;
        }
        case Invert: top = IsNearZero(top) ? kNaN : 1.0 / top; break;
        case Square: top = top * top; break;
        case Cos: top = Guarded([](double v) { return std::cos(v); }, top); break;
        case Sin: top = Guarded([](double v) { return std::sin(v); }, top); break;
        case Tan: top = Guarded([](double v) { return std::tan(v); }, top); break;
        case Exp: top = Guarded([](double v) { return std::exp(v); }, top); break;
        case Log10: top = Guarded([](double v) { return std::log10(v); }, top); break;
        case Ln: top = Guarded([](double v) { return std::log(v); }, top); break;
        case SquareRoot: top = Guarded([](double v) { return std::sqrt(v); }, top); break;
        case Pop: stack.Pop(); break;
        case ErrorValue: errorValue = operation.number; break;
        case Push: stack.Push(operation.number); break;
        case Pi: stack.Push(std::numbers::pi); break;
        case E: stack.Push(std::numbers::e); break;
        default:
            if (const RPNStatus status = TransferOperand<kChecked>(operation, stack, program, resolver, splines);
                status != RPNStatus::Ok)
                return {errorValue, status};
            break;
        }
    }
    return {stack.depth > 0 ? top : errorValue, RPNStatus::Ok};
}

} // namespace

bool IsRPNProgramStackSafe(const std::vector<RPNOperation>& operations)
{
    std::size_t depth = 0;
    for (const RPNOperation& operation : operations) {
        using enum RPNOpcode;
        const RPNOpcode opcode = operation.opcode;
        const auto code = static_cast<std::uint32_t>(opcode);
        if (code >= kOperandsTaken.size() || opcode == Call || opcode == Ret || depth < kOperandsTaken[code])
            return false;
        if ((opcode == PushRegister || opcode == PopRegister) && operation.index >= kRPNRegisterCount)
            return false;
        depth = opcode == ClearStack ? 0 : static_cast<std::size_t>(static_cast<int>(depth) + kDepthChange[code]);
    }
    return true;
}

RPNResult EvaluateRPNProgram(RPNProgram& program, RPNCalcVar* resolver, SplineSet* splines)
{
    if (program.refused)
        return {0.0, RPNStatus::NotParsed};
    const std::size_t count = program.operations.size();
    if (count == 0)
        return {0.0, RPNStatus::Ok};
    // No operation pushes more than one value, so the stack never outgrows
    // the program (and the spare slot in front) and is allocated once.
    if (program.stack.size() < count + 1)
        program.stack.resize(count + 1);
    if (program.stackSafe)
        return Run<false>(program, resolver, splines);
    return Run<true>(program, resolver, splines);
}

} // namespace zk
