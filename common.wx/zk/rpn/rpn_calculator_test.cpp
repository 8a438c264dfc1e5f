/*
 * Takes formulas from text to result: each is parsed into a program, run, and judged by its value
 * and its status. NaN from guarded mathematics still counts as success, while a failed run reports
 * a status and the error value in force at that point. Other tests follow what outlives a run,
 * namely registers, table variables and the stack proof that has to match the current operations.
 * Random programs compare proved runs with checked ones, and the last tests cover variable listing
 * and printing.
 */
#include "zk/rpn/rpn_calculator.h"
#include "zk/rpn/rpn_variable_table.h"

#include "support/special_doubles.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <numbers>
#include <random>
#include <vector>

namespace {

using zk::RPNCalculator;
using zk::RPNResult;
using zk::RPNStatus;

using zktest::kNaN;

// Uses a new calculator each time, so registers start afresh and only the resolver carries
// anything from one formula to the next. The parse check is an EXPECT because gtest's ASSERT
// macros cannot be used in a function that returns a value.
RPNResult EvaluateFormula(const char* formula, zk::RPNCalcVar* resolver = nullptr, zk::SplineSet* splines = nullptr)
{
    RPNCalculator calculator;
    EXPECT_TRUE(calculator.Parse(formula, resolver)) << formula;
    return calculator.Evaluate(resolver, splines);
}

// NaN is unequal even to itself, so it needs its own test. Other values may differ by a few units
// in the last place, which results such as sin(pi/2) need.
void ExpectSame(double actual, double expected, const char* formula)
{
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(actual)) << formula << " gave " << actual;
    else
        EXPECT_DOUBLE_EQ(actual, expected) << formula;
}

TEST(RPNEvaluate, ArithmeticAndGuardedMathematics)
{
    struct Case {
        const char* formula;
        double value;
    };
    // Division treats a tiny divisor like zero: 1e-39 gives NaN, while 2e-38 still divides and
    // gives 5e37. The top of the stack is the right-hand operand, so 7 and 2 give 5 for "-", and
    // -5 after a swap.
    const Case cases[] = {
        {"push 2|push 3|/", 2.0 / 3.0},
        {"push 1|push 0|/", kNaN},
        {"push 1|push 1e-39|/", kNaN},
        {"push 1|push -1.1754943508222875e-38|/", kNaN},
        {"push 1|push 2e-38|/", 5e37},
        {"push 1|push nan|/", kNaN},
        {"push 4|inv", 0.25},
        {"push 0|inv", kNaN},
        {"push 7|push 2|-", 5.0},
        {"push 7|push 2|swap|-", -5.0},
        {"push -3|abs", 3.0},
        {"push 3|sqr", 9.0},
        {"push 4|sqrt", 2.0},
        {"push -1|sqrt", kNaN},
        {"push 2|push 10|pow", 1024.0},
        {"push 0|push -1|pow", kNaN},     // pole
        {"push -8|push 0.5|pow", kNaN},   // domain
        {"push 10|push 400|pow", kNaN},   // overflow
        {"push 10|push -400|pow", 0.0},   // underflow is a plain 0
        {"push 1000|exp", kNaN},
        {"push -1000|exp", 0.0},
        {"push 0|ln", kNaN},
        {"push -1|log", kNaN},
        {"push 1000|log", 3.0},
        {"e|ln", 1.0},
        {"pi|cos", -1.0},
        {"pi|push 2|/|sin", 1.0},
        {"push inf|sin", kNaN},
        {"push inf|cos", kNaN},
        {"push inf|tan", kNaN},
        {"push 1|push 2|push 3|clearstack|push 4", 4.0},
        {"push 1|push 0|/|push 5|+", kNaN},  // NaN flows on, the run goes on
        {"PUSH 1|Sqr", 1.0},
        {"; any comment|push 5", 5.0},
        {"push 1|push 2|pop", 1.0},
    };
    for (const auto& c : cases) {
        const RPNResult result = EvaluateFormula(c.formula);
        // A NaN result is not a failure: the status stays Ok, and callers have to look at the
        // value itself.
        EXPECT_TRUE(result.Succeeded()) << c.formula;
        ExpectSame(result.value, c.value, c.formula);
    }
}

TEST(RPNEvaluate, FailuresGiveTheErrorValueAndAStatus)
{
    struct Case {
        const char* formula;
        double value;
        RPNStatus status;
    };
    // Without "errorvalue" a failed run gives 0. In "errorvalue 9|push 1|swap" the swap needs two
    // values and finds one, so the result is 9, not the 1 on the stack. All these formulas parse;
    // their faults show only when they run.
    const Case cases[] = {
        {"pop", 0.0, RPNStatus::StackUnderflow},
        {"errorvalue -1|pop", -1.0, RPNStatus::StackUnderflow},
        {"push 1|+", 0.0, RPNStatus::StackUnderflow},
        {"errorvalue 9|push 1|swap", 9.0, RPNStatus::StackUnderflow},
        {"sqrt", 0.0, RPNStatus::StackUnderflow},
        {"push 2|call 3", 0.0, RPNStatus::UnsupportedOperation},
        {"push 2|ret", 0.0, RPNStatus::UnsupportedOperation},
        {"pushreg 32", 0.0, RPNStatus::RegisterOutOfRange},
        {"push 1|popreg 32", 0.0, RPNStatus::RegisterOutOfRange},
        {"errorvalue 2|pop|errorvalue 3", 2.0, RPNStatus::StackUnderflow},  // the value when it failed
        {"push 0.5|spline 0", 0.0, RPNStatus::SplineUnavailable},
        {"pushvar x", 0.0, RPNStatus::VariableMissing},
    };
    for (const auto& c : cases) {
        const RPNResult result = EvaluateFormula(c.formula);
        EXPECT_EQ(result.status, c.status) << c.formula;
        EXPECT_FALSE(result.Succeeded()) << c.formula;
        EXPECT_EQ(result.value, c.value) << c.formula;
    }
}

TEST(RPNEvaluate, EmptyProgramsAndEmptyFinalStacks)
{
    // Blank text is a valid formula without operations, not a parse error, and evaluates to 0 with
    // success.
    for (const char* formula : {"", "  "}) {
        RPNCalculator calculator;
        EXPECT_TRUE(calculator.Parse(formula, nullptr));
        EXPECT_TRUE(calculator.IsEmpty());
        const RPNResult result = calculator.Evaluate(nullptr, nullptr);
        EXPECT_TRUE(result.Succeeded());
        EXPECT_EQ(result.value, 0.0);
    }
    // The program ends with nothing on the stack. That is no failure either, but the result is
    // then the error value.
    const RPNResult errorValue = EvaluateFormula("errorvalue 7");
    EXPECT_TRUE(errorValue.Succeeded());
    EXPECT_EQ(errorValue.value, 7.0);
}

// A program proved free of stack faults runs without the per-operation
// checks: the proof must follow the depth through clears and through
// programs parsed in pieces.
TEST(RPNEvaluate, StackFaultsAfterClearsAndAppendedPieces)
{
    struct Case {
        // Each piece is parsed into the same calculator, which appends its operations to those
        // already there.
        std::vector<const char*> pieces;
        double value;
        RPNStatus status;
    };
    // In "push 1|clearstack|+" the depth goes 1, 0, and the addition then lacks two values. Split
    // as "push 4|push 2" and "/", the depth of 2 must carry over into the second piece; a proof
    // that looked at the new piece alone would get it wrong.
    const Case cases[] = {
        {{"push 1|clearstack|+"}, 0.0, RPNStatus::StackUnderflow},
        {{"push 1|push 2|clearstack|push 3|sqr"}, 9.0, RPNStatus::Ok},
        {{"push 1|clearstack|pop"}, 0.0, RPNStatus::StackUnderflow},
        {{"push 4|push 2", "/"}, 2.0, RPNStatus::Ok},
        {{"push 4", "/"}, 0.0, RPNStatus::StackUnderflow},
        {{"push 4|popreg 3", "pushreg 3|pushreg 3|swap|-"}, 0.0, RPNStatus::Ok},
        {{"push 4", "popreg 3|popreg 3"}, 0.0, RPNStatus::StackUnderflow},
        {{"push 1|push 2|pop|pop", "pi"}, std::numbers::pi, RPNStatus::Ok},
    };
    for (const auto& c : cases) {
        RPNCalculator calculator;
        for (const char* piece : c.pieces)
            ASSERT_TRUE(calculator.Parse(piece, nullptr)) << piece;
        // The second run shows that no stack contents are left over from the first; only registers
        // persist, and these formulas write theirs before reading them.
        for (int run = 0; run < 2; ++run) {
            const RPNResult result = calculator.Evaluate(nullptr, nullptr);
            EXPECT_EQ(result.status, c.status) << c.pieces.front();
            EXPECT_EQ(result.value, c.value) << c.pieces.front();
        }
    }
    // Cleared, a program that underflows at once must not keep the proof of
    // the one before.
    RPNCalculator calculator;
    ASSERT_TRUE(calculator.Parse("push 1|push 2|+", nullptr));
    calculator.Clear();
    // The addition finds one value where it needs two. With the flag of the earlier program still
    // set, it would run unchecked and read below the stack.
    ASSERT_TRUE(calculator.Parse("push 1|+|pi", nullptr));
    EXPECT_EQ(calculator.Evaluate(nullptr, nullptr).status, RPNStatus::StackUnderflow);
}

// Random programs over every opcode without variables or splines: a proved
// one gives, bit for bit, what the checked run gives, and leaves the same
// registers; a program the proof wrongly passes reads outside the stack,
// which the sanitizer builds report.
TEST(RPNEvaluate, ProvedProgramsRunAsTheCheckedRunDoes)
{
    using zk::RPNOpcode;
    // Call and Ret are included although a run refuses them, so the proof has to reject programs
    // with them as well.
    const RPNOpcode opcodes[] = {
        RPNOpcode::ClearStack, RPNOpcode::Abs,      RPNOpcode::Add,        RPNOpcode::Cos,        RPNOpcode::Divide,
        RPNOpcode::ErrorValue, RPNOpcode::Exp,      RPNOpcode::Invert,     RPNOpcode::Log10,      RPNOpcode::Ln,
        RPNOpcode::Multiply,   RPNOpcode::Pop,      RPNOpcode::PopRegister, RPNOpcode::Pow,       RPNOpcode::Push,
        RPNOpcode::PushRegister, RPNOpcode::Pi,     RPNOpcode::E,          RPNOpcode::Subtract,   RPNOpcode::Sin,
        RPNOpcode::Square,     RPNOpcode::SquareRoot, RPNOpcode::Swap,     RPNOpcode::Tan,        RPNOpcode::Call,
        RPNOpcode::Ret};
    // The fixed seed repeats the same programs on every run with the same standard library, so a
    // reported program number can be found again.
    std::mt19937 random(57);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(opcodes) - 1);
    // Pushes twice as likely as the rest, so that many programs are proved.
    std::uniform_int_distribution<int> pushFirst(0, 2);
    // The upper bound is included, so one index in 33 lies just past the last register and makes a
    // register operation fail.
    std::uniform_int_distribution<std::uint32_t> registerNumber(0, zk::kRPNRegisterCount);
    std::uniform_real_distribution<double> number(-3.0, 3.0);
    std::uniform_int_distribution<int> length(1, 12);
    int proved = 0;
    for (int i = 0; i < 20000; ++i) {
        // Built by hand and not through Parse, so nothing here marks it as proved and it serves as
        // the reference.
        zk::RPNProgram checked;
        for (int n = length(random); n > 0; --n) {
            // One draw in three is a push outright; the others pick from the table, which also
            // holds Push.
            zk::RPNOperation operation{pushFirst(random) == 0 ? RPNOpcode::Push : opcodes[pick(random)]};
            // Index and number are set for every operation, whether its opcode uses them or not.
            operation.index = registerNumber(random);
            operation.number = number(random);
            checked.operations.push_back(operation);
        }
        checked.registers[1] = number(random);
        // The copy has to be made before either run, because a run can change the registers; both
        // programs must start from the same values.
        zk::RPNProgram fast = checked;
        fast.stackSafe = zk::IsRPNProgramStackSafe(fast.operations);
        proved += fast.stackSafe ? 1 : 0;
        const RPNResult expected = zk::EvaluateRPNProgram(checked, nullptr, nullptr);
        const RPNResult result = zk::EvaluateRPNProgram(fast, nullptr, nullptr);
        SCOPED_TRACE(testing::Message() << "program " << i);
        if (fast.stackSafe) {
            // The proof promises more than a sound stack: a proved program must not stop for a bad
            // register number or an unsupported operation either.
            EXPECT_EQ(expected.status, RPNStatus::Ok);
        }
        EXPECT_EQ(result.status, expected.status);
        // Comparing bits lets equal NaNs match and tells -0.0 from 0.0, neither of which a
        // comparison of doubles does.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(result.value), std::bit_cast<std::uint64_t>(expected.value));
        for (std::uint32_t r = 0; r < zk::kRPNRegisterCount; ++r)
            EXPECT_EQ(std::bit_cast<std::uint64_t>(fast.registers[r]), std::bit_cast<std::uint64_t>(checked.registers[r]));
    }
    // Guards the test itself: a proof that rejected everything would leave only checked runs being
    // compared with each other.
    EXPECT_GT(proved, 2000);
}

TEST(RPNEvaluate, RegistersKeepTheirValuesBetweenRuns)
{
    RPNCalculator calculator;
    // The first run raises register 5 from 0 to 1 and gives 1*1. The second raises it to 2 and
    // gives 2*2 = 4.
    ASSERT_TRUE(calculator.Parse("pushreg 5|push 1|+|popreg 5|pushreg 5|pushreg 5|*", nullptr));
    EXPECT_EQ(calculator.Evaluate(nullptr, nullptr).value, 1.0);
    EXPECT_EQ(calculator.Evaluate(nullptr, nullptr).value, 4.0);
    EXPECT_EQ(calculator.GetRegister(5, -1), 2.0);
    // Registers are numbered 0 to 31, so 32 returns the default passed in.
    EXPECT_EQ(calculator.GetRegister(32, -1), -1);

    RPNCalculator input;
    // "pushreg" without a number reads register 0, where SetInput puts x: 3 squared is 9, and half
    // of that is 4.5.
    ASSERT_TRUE(input.Parse("pushreg|sqr|push 2|/", nullptr));
    input.SetInput(3.0);
    EXPECT_EQ(input.Evaluate(nullptr, nullptr).value, 4.5);
    EXPECT_EQ(input.GetRegister(0, -1), 3.0);

    // An empty stack leaves the register as it was.
    RPNCalculator underflow;
    ASSERT_TRUE(underflow.Parse("push 3|popreg 4|popreg 4", nullptr));
    EXPECT_EQ(underflow.Evaluate(nullptr, nullptr).status, RPNStatus::StackUnderflow);
    EXPECT_EQ(underflow.GetRegister(4, -1), 3.0);
}

TEST(RPNEvaluate, VariablesThroughTheResolver)
{
    zk::RPNVariableTable table;
    table.SetProperty(0x20005, "value", 4.0);
    table.SetProperty(0x20005, "limit_hi", 10.0);
    table.SetProperty(7, "value", 0.5);

    // Adds 4 and 0.5, writes 4.5 to id 7 and reads it back. "07" reaches the same variable as "7",
    // and ids may also be written in hexadecimal.
    const RPNResult sum = EvaluateFormula("pushvar 0x20005|pushvar 7|+|popvar 7|pushvar 07", &table);
    EXPECT_TRUE(sum.Succeeded());
    EXPECT_EQ(sum.value, 4.5);
    EXPECT_EQ(table.GetProperty(7, "value"), 4.5);

    // A write the resolver refuses ends the run with the error value.
    const RPNResult refused = EvaluateFormula("errorvalue -2|push 1|popvar 99|push 5", &table);
    // Id 99 is accepted at parse time and fails only when the write is tried. The "push 5" behind
    // it does not run, or the result would be 5.
    EXPECT_EQ(refused.status, RPNStatus::VariableRefused);
    EXPECT_EQ(refused.value, -2.0);

    // "popvar" on an empty stack fails without writing anything.
    const RPNResult empty = EvaluateFormula("popvar 7", &table);
    EXPECT_EQ(empty.status, RPNStatus::StackUnderflow);
    EXPECT_EQ(table.GetProperty(7, "value"), 4.5);

    // The table takes numeric ids only. An unknown name is refused when the formula is parsed, not
    // when it runs.
    RPNCalculator unreadable;
    EXPECT_FALSE(unreadable.Parse("pushvar speed", &table));
}

TEST(RPNEvaluate, SplineTables)
{
    zk::SplineSet splines;
    // The text lists points as x;y pairs separated by bars, here (0, 0) and (1, 10), so 0.5 lies
    // halfway and gives 5.
    ASSERT_TRUE(zk::SetSplinePoints(splines, 3, L"0;0|1;10"));
    EXPECT_EQ(EvaluateFormula("push 0.5|spline 3", nullptr, &splines).value, 5.0);

    // A table without points is still available and answers 0, unlike a missing spline set, which
    // fails the run.
    const RPNResult emptyTable = EvaluateFormula("push 0.5|spline 0", nullptr, &splines);
    EXPECT_TRUE(emptyTable.Succeeded());
    EXPECT_EQ(emptyTable.value, 0.0);

    EXPECT_EQ(EvaluateFormula("push 0.5|spline 10", nullptr, &splines).status, RPNStatus::SplineUnavailable);
    // The missing operand is reported even though table 0 is empty; the run ends with the error
    // value 4, not the empty table's 0.
    EXPECT_EQ(EvaluateFormula("errorvalue 4|spline 0", nullptr, &splines).status, RPNStatus::StackUnderflow);
    EXPECT_EQ(EvaluateFormula("errorvalue 4|spline 0", nullptr, &splines).value, 4.0);
}

TEST(RPNCalculator, ReadAndWrittenVariables)
{
    zk::RPNVariableTable table;
    RPNCalculator calculator;
    ASSERT_TRUE(calculator.Parse("pushvar 4|pushvar 7|popvar 9|pushvar 4|popvar 4", &table));
    // The table numbers its variables 0 (id 4), 1 (id 7), 2 (id 9).
    std::vector<std::uint32_t> read;
    // "pushvar 4" occurs twice but is counted once, which leaves two new indices.
    EXPECT_EQ(calculator.GetReadVariables(read), 2u);
    EXPECT_EQ(read, (std::vector<std::uint32_t>{0, 1}));
    EXPECT_EQ(calculator.GetReadVariables(read), 0u);

    // The list already holds 0, the index of id 4, so "popvar 4" adds nothing and only index 2 is
    // new.
    std::vector<std::uint32_t> written{0};
    EXPECT_EQ(calculator.GetWrittenVariables(written), 1u);
    EXPECT_EQ(written, (std::vector<std::uint32_t>{0, 2}));
}

// Knows a name for index 0 alone and inherits the defaults for everything else.
class NamedVariables : public zk::RPNCalcVar {
public:
    bool GetVariableName(std::uint32_t index, std::string& name) override
    {
        if (index != 0)
            return false;
        name = "speed";
        return true;
    }
};

TEST(RPNCalculator, PrintsBackToText)
{
    RPNCalculator calculator;
    // Parsed without a resolver, "a" and "b" both end up with index 0, which is why both print as
    // "speed" below. Names come from the resolver given to Print, not from the formula. Opcodes
    // print in lower case and numbers with six significant digits, so 0.1234567 comes back as
    // 0.123457.
    ASSERT_TRUE(calculator.Parse("PUSH 2.5|pushreg 3|Sqrt|pushvar a|popvar b|errorvalue -1e+20|push 0.1234567", nullptr));
    NamedVariables names;
    char buffer[256];
    ASSERT_TRUE(calculator.Print(buffer, sizeof buffer, &names, "|"));
    EXPECT_STREQ(buffer, "push 2.5|pushreg 3|sqrt|pushvar speed|popvar speed|errorvalue -1e+20|push 0.123457|");

    // Without a resolver a variable prints as a question mark. The separator follows the last
    // operation too.
    ASSERT_TRUE(calculator.Print(buffer, sizeof buffer, nullptr, "; "));
    EXPECT_STREQ(buffer, "push 2.5; pushreg 3; sqrt; pushvar ?; popvar ?; errorvalue -1e+20; push 0.123457; ");

    // Eight bytes hold seven characters and the NUL, so the text is cut in the middle of "2.5" and
    // Print still answers true.
    char small[8];
    EXPECT_TRUE(calculator.Print(small, sizeof small, nullptr, "|"));
    EXPECT_STREQ(small, "push 2.");

    EXPECT_FALSE(calculator.Print(nullptr, 10, nullptr, "|"));
    EXPECT_FALSE(calculator.Print(buffer, 0, nullptr, "|"));
    EXPECT_FALSE(calculator.Print(buffer, sizeof buffer, nullptr, nullptr));

    // What prints parses back to the same program.
    ASSERT_TRUE(calculator.Print(buffer, sizeof buffer, nullptr, "|"));
    RPNCalculator reparsed;
    ASSERT_TRUE(reparsed.Parse("push 1|push 2|+|pi|popreg 7", nullptr));
    ASSERT_TRUE(reparsed.Print(buffer, sizeof buffer, nullptr, "|"));
    EXPECT_STREQ(buffer, "push 1|push 2|+|pi|popreg 7|");
    RPNCalculator again;
    EXPECT_TRUE(again.Parse(buffer, nullptr));
    // The separator at the end of the printed text adds no sixth operation.
    EXPECT_EQ(again.Program().operations.size(), 5u);
}

} // namespace
