#pragma once

#include "zk/value/number_parse.h"

#include <cstdint>
#include <string>
#include <vector>

namespace zk {

enum class RadixPosition : int { Prefix = 0, Suffix = 1 };

// A text that marks the radix of the digits it stands before ("0x") or
// after ("h"). An empty text, one longer than 15 characters or radix 0
// cannot be used.
struct RadixPrefix {
    std::wstring text;
    int radix = 0;
    RadixPosition position = RadixPosition::Prefix;

    bool IsUsable() const { return !text.empty() && text.size() <= 15 && radix >= 2 && radix <= 36; }
};

enum class RadixPrefixStyle : int {
    CPrefixes = 0,     // "0X", "0H" (16), "0O" (8), "0B" (2)
    Suffixes = 1,      // "X", "H" (16), "O" (8), "B" (2) after the digits
    HashPrefixes = 2,  // "#X", "#H", "#O", "#B"
};

struct RadixMatch {
    int radix = 10;
    int length = 0;       // characters of the prefix or suffix
    int digitCount = 0;   // suffixes: the digits before it
};

// Matching ignores case.
class RadixPrefixTable {
public:
    bool Add(RadixPrefix prefix);
    void AddDefaults(RadixPrefixStyle style);

    // Radix 10 and length 0 when no prefix starts at the position.
    RadixMatch FindPrefix(const wchar_t* position) const;
    // The suffix entry whose radix admits the longest run of digits that is
    // directly followed by its text; radix 10 and length 0 when none.
    RadixMatch FindSuffix(const wchar_t* position) const;

private:
    std::vector<RadixPrefix> entries_;
};

// Reads the low width bits of a radix-16 number as a signed number of that
// width; sets the result's error and width overflow when it does not fit.
void ApplySignExtension(Int64ParseResult& result, int width);

// White space, a sign, then digits marked by a prefix or a suffix of the
// table, or plain decimal digits. A hexadecimal number with a width given
// (in bits) is sign-extended from that width. "used" includes sign, prefix
// and suffix.
Int64ParseResult ParseInt64WithPrefixes(const wchar_t* text, const RadixPrefixTable& table, int width,
                                        int64_t defaultValue);
UInt64ParseResult ParseUInt64WithPrefixes(const wchar_t* text, const RadixPrefixTable& table, uint64_t defaultValue);

} // namespace zk
