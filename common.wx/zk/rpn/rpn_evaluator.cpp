#include "zk/rpn/rpn_program.h"

#include "zk/value/tolerance.h"

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

namespace zk {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Divisors within the smallest normal float of zero give NaN; a NaN divisor
// is not near zero and gives NaN through the division.
bool IsNearZero(double value)
{
    return IsZeroWithTolerance(value, FloatEpsilon(), FloatMin());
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

} // namespace

RPNResult EvaluateRPNProgram(RPNProgram& program, RPNCalcVar* resolver, SplineSet* splines)
{
    double errorValue = 0.0;
    if (program.refused)
        return {errorValue, RPNStatus::NotParsed};
    const std::vector<RPNOperation>& operations = program.operations;
    if (operations.empty())
        return {0.0, RPNStatus::Ok};

    // No operation pushes more than one value, so the stack never outgrows
    // the program and is allocated once.
    if (program.stack.size() < operations.size())
        program.stack.resize(operations.size());
    double* const stack = program.stack.data();
    std::size_t depth = 0;
    auto& registers = program.registers;
    auto fail = [&errorValue](RPNStatus status) { return RPNResult{errorValue, status}; };

    for (const RPNOperation& operation : operations) {
        using enum RPNOpcode;
        const RPNOpcode opcode = operation.opcode;
        const auto code = static_cast<std::uint32_t>(opcode);
        if (code < kOperandsNeeded.size() && depth < kOperandsNeeded[code])
            return fail(RPNStatus::StackUnderflow);
        double* const top = depth > 0 ? &stack[depth - 1] : nullptr;

        switch (opcode) {
        case ClearStack: depth = 0; break;
        case Abs: *top = std::fabs(*top); break;
        case Add: top[-1] += *top; --depth; break;
        case Subtract: top[-1] -= *top; --depth; break;
        case Multiply: top[-1] *= *top; --depth; break;
        case Divide:
            top[-1] = IsNearZero(*top) ? kNaN : top[-1] / *top;
            --depth;
            break;
        case Pow:
            top[-1] = Guarded([](double a, double b) { return std::pow(a, b); }, top[-1], *top);
            --depth;
            break;
        case Swap: std::swap(top[-1], *top); break;
        case Invert: *top = IsNearZero(*top) ? kNaN : 1.0 / *top; break;
        case Square: *top = *top * *top; break;
        case Cos: *top = Guarded([](double v) { return std::cos(v); }, *top); break;
        case Sin: *top = Guarded([](double v) { return std::sin(v); }, *top); break;
        case Tan: *top = Guarded([](double v) { return std::tan(v); }, *top); break;
        case Exp: *top = Guarded([](double v) { return std::exp(v); }, *top); break;
        case Log10: *top = Guarded([](double v) { return std::log10(v); }, *top); break;
        case Ln: *top = Guarded([](double v) { return std::log(v); }, *top); break;
        case SquareRoot: *top = Guarded([](double v) { return std::sqrt(v); }, *top); break;
        case Pop: --depth; break;
        case ErrorValue: errorValue = operation.number; break;
        case Push: stack[depth++] = operation.number; break;
        case Pi: stack[depth++] = std::numbers::pi; break;
        case E: stack[depth++] = std::numbers::e; break;
        case PushRegister:
            if (operation.index >= kRPNRegisterCount)
                return fail(RPNStatus::RegisterOutOfRange);
            stack[depth++] = registers[operation.index];
            break;
        case PopRegister:
            if (operation.index >= kRPNRegisterCount)
                return fail(RPNStatus::RegisterOutOfRange);
            // An empty stack leaves the register as it was.
            if (depth < 1)
                return fail(RPNStatus::StackUnderflow);
            registers[operation.index] = *top;
            --depth;
            break;
        case PushVariable:
            if (resolver == nullptr)
                return fail(RPNStatus::VariableMissing);
            stack[depth++] = resolver->GetVariableValue(operation.index);
            break;
        case PopVariable:
            // An empty stack must never write NaN into a parameter.
            if (depth < 1)
                return fail(RPNStatus::StackUnderflow);
            if (resolver == nullptr)
                return fail(RPNStatus::VariableMissing);
            if (!resolver->SetVariableValue(operation.index, *top))
                return fail(RPNStatus::VariableRefused);
            --depth;
            break;
        case Spline:
            if (splines == nullptr || operation.index >= kSplineTableCount)
                return fail(RPNStatus::SplineUnavailable);
            if (depth < 1)
                return fail(RPNStatus::StackUnderflow);
            *top = EvaluateSpline(*splines, operation.index, *top, 0.0);
            break;
        default:
            return fail(RPNStatus::UnsupportedOperation);
        }
    }
    return {depth > 0 ? stack[depth - 1] : errorValue, RPNStatus::Ok};
}

} // namespace zk
