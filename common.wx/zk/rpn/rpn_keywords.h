#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace zk {

// The opcodes a program stores; their numbers are part of the stored form.
enum class RPNOpcode : std::int32_t {
    ClearStack = 0,
    Abs = 1,
    Add = 2,
    Call = 3,
    Cos = 4,
    Divide = 5,
    ErrorValue = 6,
    Exp = 7,
    Invert = 8,
    Log10 = 9,
    Ln = 10,
    Multiply = 11,
    Pop = 12,
    PopRegister = 13,
    PopVariable = 14,
    Pow = 15,
    Push = 16,
    PushVariable = 17,
    PushRegister = 18,
    Pi = 19,
    E = 20,
    Ret = 21,
    Subtract = 22,
    Sin = 23,
    Square = 24,
    SquareRoot = 25,
    Swap = 26,
    Tan = 27,
    Spline = 28,
};

enum class RPNArgumentKind : std::int32_t {
    None = 0,
    Number = 1,
    Index = 2,
    Variable = 3,
};

struct RPNKeyword {
    std::string_view keyword;
    RPNOpcode opcode;
    RPNArgumentKind argument;
};

// Searched in order, first match wins: a keyword stands before every
// keyword that is a prefix of it ("popreg" before "pop", "sqrt" before
// "sqr", "exp" before "e").
std::span<const RPNKeyword> RPNKeywordTable();

// The row whose keyword starts the NUL-terminated text, letters compared
// without case; none when no keyword does.
const RPNKeyword* FindRPNKeyword(const char* text);
const RPNKeyword* FindRPNKeyword(RPNOpcode opcode);

} // namespace zk
