#pragma once

#include <cstdint>

namespace zk {

// The value of a digit in radices up to 36 ("a"/"A" is 10), or -1.
int DigitValue(wchar_t c);
const wchar_t* SkipWhiteSpace(const wchar_t* text);
// Past the digits valid in the radix.
const wchar_t* SkipRadixDigits(const wchar_t* text, int radix);
// 0 for an absent text.
int TextLength(const wchar_t* text);
// Whether text starts with prefix, ignoring ASCII case.
bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix);

enum class NumberTextClass : int {
    NotANumber = 0,
    Infinity = 1,
    NegativeInfinity = 2,
    NaN = 3,
    NegativeNaN = 4,
    Number = 5,
    NegativeNumber = 6,
};

struct NumberTextSyntax {
    NumberTextClass kind = NumberTextClass::NotANumber;
    int used = 0;
};

// The one classifier of number texts. What the text starts with: an
// infinity or NaN word (a NaN with its digit run or parenthesised tail), or
// digits with an optional separator, exponent and "#" word suffix (1.#INF is
// an infinity). A separator of 0 accepts "." or "," and is set to the one
// found.
NumberTextSyntax ClassifyNumberText(wchar_t& separator, const wchar_t* text);
NumberTextSyntax ClassifyNumberText(char& separator, const char* text);

// Past a NaN word's digit run or parenthesised tail (to the end of the text
// when the parenthesis is not closed).
const wchar_t* SkipNaNTail(const wchar_t* position);

} // namespace zk
