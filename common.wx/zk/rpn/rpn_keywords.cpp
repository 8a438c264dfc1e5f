/*
 * Ties each keyword of the formula language to its opcode and to the kind of argument read after
 * it. The parser searches the table by text and the printer by opcode, so reading and writing
 * share the same rows. Both searches return a pointer into the constant table, which callers may
 * keep but do not own.
 */
#include "zk/rpn/rpn_keywords.h"

#include "zk/bytes/narrow_text.h"

#include <array>

namespace zk {
namespace {

using enum RPNOpcode;
using Kind = RPNArgumentKind;

// The rows are not in opcode order, so an opcode cannot serve as an index here. With "push" ahead
// of "pushreg", the text "pushreg 1" would match "push" and be refused at "reg".
constexpr std::array<RPNKeyword, 29> kKeywords{{
    {"clearstack", ClearStack, Kind::None},
    {"abs", Abs, Kind::None},
    {"+", Add, Kind::None},
    {"call", Call, Kind::Index},
    {"cos", Cos, Kind::None},
    {"/", Divide, Kind::None},
    {"errorvalue", ErrorValue, Kind::Number},
    {"exp", Exp, Kind::None},
    {"inv", Invert, Kind::None},
    {"log", Log10, Kind::None},
    {"ln", Ln, Kind::None},
    {"*", Multiply, Kind::None},
    {"popreg", PopRegister, Kind::Index},
    {"popvar", PopVariable, Kind::Variable},
    {"pop", Pop, Kind::None},
    {"pow", Pow, Kind::None},
    {"pushvar", PushVariable, Kind::Variable},
    {"pushreg", PushRegister, Kind::Index},
    {"push", Push, Kind::Number},
    {"pi", Pi, Kind::None},
    {"e", E, Kind::None},
    {"ret", Ret, Kind::None},
    {"-", Subtract, Kind::None},
    {"sin", Sin, Kind::None},
    {"sqrt", SquareRoot, Kind::None},
    {"sqr", Square, Kind::None},
    {"swap", Swap, Kind::None},
    {"tan", Tan, Kind::None},
    {"spline", Spline, Kind::Index},
}};

} // namespace

std::span<const RPNKeyword> RPNKeywordTable()
{
    return kKeywords;
}

const RPNKeyword* FindRPNKeyword(const char* text)
{
    for (const RPNKeyword& row : kKeywords) {
        if (MatchKeyword(text, row.keyword.data(), row.keyword.size()))
            return &row;
    }
    return nullptr;
}

const RPNKeyword* FindRPNKeyword(RPNOpcode opcode)
{
    for (const RPNKeyword& row : kKeywords) {
        if (row.opcode == opcode)
            return &row;
    }
    return nullptr;
}

} // namespace zk
