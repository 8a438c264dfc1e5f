#pragma once

#include <cstdint>
#include <string>

namespace zk {

// The parsers read UTF-16-style wide text through the one number scanner,
// with the results of the C library's conversions. "used" counts characters from
// the start of the given text, "complete" says the whole text was used, and
// "error" stays true until a conversion succeeded; a failed parse keeps the
// caller's default (value 0 for the integer parsers' initial state).

struct Int64ParseResult {
    int64_t value = 0;
    int32_t used = 0;
    int32_t radix = 10;
    bool error = true;
    bool complete = false;
    bool digits = false;  // a digit was read: without one the value is 0 and no error
    bool widthOverflow = false;  // set by the sign extension of the prefix parser
};

struct UInt64ParseResult {
    uint64_t value = 0;
    int32_t used = 0;
    int32_t radix = 10;
    bool error = true;
    bool complete = false;
    bool digits = false;
};

struct DoubleParseResult {
    double value = 0.0;
    int32_t used = 0;
    bool error = true;
    bool complete = false;
};

// A text of known size with a null after its last character, as a
// std::wstring or a value's text holds it. The parsers of such a text count a
// zero inside it as a character after the number.
struct SizedText {
    SizedText(const wchar_t* textChars, size_t textSize) : chars(textChars), size(textSize) {}
    SizedText(const std::wstring& text) : chars(text.c_str()), size(text.size()) {}

    const wchar_t* chars;
    size_t size;
};

// Radix 16 reads the unsigned form unless a "-" follows the white space, so
// "FFFFFFFFFFFFFFFF" gives the bit pattern of -1. Radix 0 detects C prefixes.
Int64ParseResult ParseInt64Text(const wchar_t* text, int radix, int64_t defaultValue);
Int64ParseResult ParseInt64Text(SizedText text, int radix, int64_t defaultValue);

// A leading "#" or "0x" selects radix 16; "-" negates modulo 2^64. "used"
// counts from after such a prefix.
UInt64ParseResult ParseUInt64Text(const wchar_t* text, int radix, uint64_t defaultValue);
UInt64ParseResult ParseUInt64Text(SizedText text, int radix, uint64_t defaultValue);

enum DoubleParseOption : unsigned {
    kParseInCLocale = 1,      // a point, whatever the thread's locale
    kParseSpecialWords = 2,   // infinity and NaN words at the start
    kParseHashSuffix = 4,     // a number followed by "#" and such a word, as in 1.#INF
    kParseUnitPrefix = 8,     // a decimal unit prefix after the number ("2.5k")
};

// The options the values of files and properties are read with.
inline constexpr unsigned kValueParseOptions = kParseSpecialWords | kParseHashSuffix;

// An overflowing number is an error with the default; an underflowing one
// is read as the nearest subnormal or zero.
DoubleParseResult ParseDoubleText(const wchar_t* text, double defaultValue, unsigned options);
DoubleParseResult ParseDoubleText(SizedText text, double defaultValue, unsigned options);

struct WordList {
    const wchar_t* const* words;
    int count;
};

// Longer words stand first: the first match wins.
extern const WordList InfinityWords;
extern const WordList NaNWords;

// Length of the first word of the list that the text at position starts
// with, ignoring case; 0 when none matches.
int MatchWordList(const wchar_t* position, const wchar_t* const* words, int count);
int MatchWordList(const wchar_t* position, const WordList& list);

struct UnitPrefix {
    double factor = 1.0;
    int used = 0;
};

// "da" is deca; every other prefix is one character, and case matters.
UnitPrefix UnitPrefixFactor(const wchar_t* position);

bool IsDecimalDigit(const wchar_t* position);

// Sets errno and answers the value it had.
int SwapErrno(int value);

} // namespace zk
