/*
 * Tests the formula parser through RPNCalculator: the positions it reports for refused texts, the
 * matching of keywords, the reading of arguments and variable names, and how repeated parses add
 * up. Most cases go through ParseText, which parses one text in a new calculator and hands back
 * what the checks need. The last test keeps a single calculator across calls, since it is about
 * state that outlives a parse.
 */
#include "zk/rpn/rpn_calculator.h"
#include "zk/rpn/rpn_variable_table.h"

#include "support/user_locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zk::RPNCalculator;
using zk::RPNOpcode;

struct Parsed {
    bool ok;
    std::vector<zk::RPNOperation> operations;
    std::int32_t line;
    std::int32_t column;
};

// The calculator is new for each call, so the operations come from this text alone. Line and
// column carry a parse position only when ok is false.
Parsed ParseText(const char* text, zk::RPNCalcVar* resolver = nullptr)
{
    RPNCalculator calculator;
    const bool ok = calculator.Parse(text, resolver);
    return {ok, calculator.Program().operations, calculator.GetErrorLine(), calculator.GetErrorColumn()};
}

TEST(RPNParse, ErrorsReportStatementAndColumn)
{
    struct Case {
        const char* text;
        std::int32_t line, column;
    };
    // Columns are 1-based within their statement. In the first row the second "push" starts after
    // seven characters, hence column 8. The row with "; comment" shows that a comment is
    // recognised only at the start of a statement.
    const Case cases[] = {
        {"push 1 push 2", 1, 8},
        {"push 1|foo", 2, 1},
        {"push 1| foo", 2, 2},
        {"push 5 ; comment", 1, 8},
        {"push 1|\n  push 2 x", 2, 11},     // line breaks are blanks, not statement ends
        {"; note|push 1|sqr 2", 3, 5},      // a comment counts as a statement
        {"push abc", 1, 6},
        {"pushreg x", 1, 9},
        {"pushreg -", 1, 9},
        {"push 1||bogus", 3, 1},
        {"?", 1, 1},
        {"push 1|pi|expo", 3, 4},           // "exp" wins over "e", and "o" is left over
    };
    for (const auto& c : cases) {
        const Parsed parsed = ParseText(c.text);
        EXPECT_FALSE(parsed.ok) << c.text;
        EXPECT_EQ(parsed.line, c.line) << c.text;
        EXPECT_EQ(parsed.column, c.column) << c.text;
        EXPECT_TRUE(parsed.operations.empty()) << c.text << ": a refused text adds nothing";
    }

    RPNCalculator none;
    // A null text is refused at the first position rather than treated as an empty program.
    EXPECT_FALSE(none.Parse(nullptr, nullptr));
    EXPECT_EQ(none.GetErrorLine(), 1);
    EXPECT_EQ(none.GetErrorColumn(), 1);
}

TEST(RPNParse, KeywordsInTableOrderWithoutCase)
{
    struct Case {
        const char* text;
        std::vector<RPNOpcode> opcodes;
    };
    using enum RPNOpcode;
    // Several rows hold a keyword along with a shorter one that begins it, such as "popreg" and
    // "pop" or "errorvalue" and "e", so a wrong table order shows up here. Texts of only blanks,
    // bars or comments succeed with no operations.
    const Case cases[] = {
        {"PUSH 1|Sqr", {Push, Square}},
        {"push 4|sqrt|sqr", {Push, SquareRoot, Square}},
        {"push5|push6|*", {Push, Push, Multiply}},
        {"popreg 1|pop|pushreg 1", {PopRegister, Pop, PushRegister}},
        {"errorvalue 3|exp|e", {ErrorValue, Exp, E}},
        {"pi|ln|log|inv|abs|cos|sin|tan|pow|swap|clearstack", {Pi, Ln, Log10, Invert, Abs, Cos, Sin, Tan, Pow, Swap, ClearStack}},
        {"+|-|/|call 2|ret|spline 3", {Add, Subtract, Divide, Call, Ret, Spline}},
        {"", {}},
        {"   \t\r\n ", {}},
        {"|||", {}},
        {"push 1|", {Push}},
        {"; only a comment", {}},
        {"; any comment|push 5", {Push}},
    };
    for (const auto& c : cases) {
        const Parsed parsed = ParseText(c.text);
        EXPECT_TRUE(parsed.ok) << c.text;
        std::vector<RPNOpcode> opcodes;
        for (const auto& operation : parsed.operations)
            opcodes.push_back(operation.opcode);
        EXPECT_EQ(opcodes, c.opcodes) << c.text;
    }
}

TEST(RPNParse, Arguments)
{
    struct Case {
        const char* text;
        std::uint32_t index;
        double number;
    };
    // Every row checks both fields, so the one its keyword does not use must stay at zero. A
    // missing argument is no error: "push" alone pushes 0.
    const Case cases[] = {
        {"push", 0, 0.0},
        {"push -2.5e3", 0, -2500.0},
        {"push  .5 ", 0, 0.5},
        {"errorvalue -1", 0, -1.0},
        {"pushreg", 0, 0.0},
        {"pushreg 31", 31, 0.0},
        {"pushreg +7", 7, 0.0},
        {"pushreg 4294967295", 4294967295u, 0.0},
        {"pushreg 4294967296", 4294967295u, 0.0},  // saturates instead of wrapping to register 0
        {"pushreg 99999999999999999999", 4294967295u, 0.0},
        {"pushreg -1", 4294967295u, 0.0},
        {"pushreg -0", 0, 0.0},
        {"spline 9", 9, 0.0},
    };
    for (const auto& c : cases) {
        const Parsed parsed = ParseText(c.text);
        // These two must stop the test on failure, since the lines below read the first operation.
        ASSERT_TRUE(parsed.ok) << c.text;
        ASSERT_EQ(parsed.operations.size(), 1u) << c.text;
        EXPECT_EQ(parsed.operations[0].index, c.index) << c.text;
        EXPECT_EQ(parsed.operations[0].number, c.number) << c.text;
    }
}

// Parsing and printing both happen inside the inner block, and the results are checked after it.
// In "push 1,5" the number ends at the comma, the seventh character, so the text is refused at
// column 7.
TEST(RPNParse, NumbersUseADotUnderADecimalCommaLocale)
{
    Parsed dotted;
    Parsed comma;
    char printed[32];
    {
        ZK_USE_GERMAN_LOCALE(german);
        dotted = ParseText("push 1.5");
        comma = ParseText("push 1,5");
        RPNCalculator calculator;
        calculator.Parse("push 0.25", nullptr);
        calculator.Print(printed, sizeof printed, nullptr, "|");
    }

    ASSERT_TRUE(dotted.ok);
    EXPECT_EQ(dotted.operations[0].number, 1.5);
    EXPECT_FALSE(comma.ok);
    EXPECT_EQ(comma.column, 7);
    EXPECT_STREQ(printed, "push 0.25|");
}

// Records each name it is asked for, the unknown one included, so a test can see exactly what the
// parser passed on.
class NamingResolver : public zk::RPNCalcVar {
public:
    std::int32_t GetVariableIndex(std::string_view name) override
    {
        names.emplace_back(name);
        // The name is already stored at this point, so the first gets 1 + 10 = 11 and the second
        // 12, which cannot be mistaken for the default index 0.
        return name == "unknown" ? -1 : static_cast<std::int32_t>(names.size() + 10);
    }
    std::vector<std::string> names;
};

TEST(RPNParse, VariableNames)
{
    NamingResolver resolver;
    const Parsed parsed = ParseText("pushvar  speed limit \t|popvar x;y|pushvar|push 1", &resolver);
    ASSERT_TRUE(parsed.ok);
    // Inner blanks and ";" belong to a name, outer blanks do not, and a "pushvar" without a name
    // asks for the empty one.
    EXPECT_EQ(resolver.names, (std::vector<std::string>{"speed limit", "x;y", ""}));
    ASSERT_EQ(parsed.operations.size(), 4u);
    EXPECT_EQ(parsed.operations[0].index, 11u);
    EXPECT_EQ(parsed.operations[1].index, 12u);

    // 255 characters is the longest name accepted; the next text has one more.
    const std::string longest = "pushvar " + std::string(255, 'n');
    EXPECT_TRUE(ParseText(longest.c_str(), &resolver).ok);

    // Too long for a name, or a name the resolver does not know: the
    // statement is refused at the name.
    const std::string tooLong = "push 1|pushvar " + std::string(256, 'n') + "|push 2";
    const Parsed refused = ParseText(tooLong.c_str(), &resolver);
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.line, 2);
    EXPECT_EQ(refused.column, 9);
    const Parsed unknown = ParseText("push 1|popvar  unknown", &resolver);
    EXPECT_FALSE(unknown.ok);
    EXPECT_EQ(unknown.line, 2);
    // "popvar" and two blanks take eight characters, so the name starts at column 9.
    EXPECT_EQ(unknown.column, 9);

    // Without a resolver every name is variable 0.
    const Parsed plain = ParseText("pushvar anything");
    ASSERT_TRUE(plain.ok);
    EXPECT_EQ(plain.operations[0].index, 0u);
}

// The two accepted texts form one program: 2 and 3 are pushed, and the product is 6.
TEST(RPNParse, ParsesAppendAndARefusalAddsNothing)
{
    RPNCalculator calculator;
    EXPECT_TRUE(calculator.Parse("push 2", nullptr));
    EXPECT_TRUE(calculator.Parse("push 3|*", nullptr));
    EXPECT_EQ(calculator.Program().operations.size(), 3u);
    EXPECT_EQ(calculator.Evaluate(nullptr, nullptr).value, 6.0);

    EXPECT_FALSE(calculator.Parse("push 1|sqrt|oops", nullptr));
    EXPECT_EQ(calculator.Program().operations.size(), 3u);
    const zk::RPNResult refused = calculator.Evaluate(nullptr, nullptr);
    // The three earlier operations are still there, but a refused program is not run until it is
    // cleared.
    EXPECT_EQ(refused.status, zk::RPNStatus::NotParsed);
    EXPECT_FALSE(refused.Succeeded());

    calculator.Clear();
    EXPECT_TRUE(calculator.IsEmpty());
    EXPECT_EQ(calculator.GetErrorLine(), 3);  // the error position stays
    // Clearing also lifts the refusal, and an empty program evaluates successfully.
    EXPECT_TRUE(calculator.Evaluate(nullptr, nullptr).Succeeded());
}

} // namespace
