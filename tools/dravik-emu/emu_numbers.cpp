/*
 * Turns option text into numbers strictly: the whole text has to be a number, or the result is
 * nullopt. Each parser checks the characters itself first, then widens the text for the zk parsers
 * and accepts their result only when it is complete and without error.
 */
#include "emu_numbers.h"

#include "zk/text_encoding/utf8.h"
#include "zk/value/number_parse.h"

#include <algorithm>
#include <cctype>

namespace dravik_emu {
namespace {

bool AllOf(std::string_view text, int (*test)(int))
{
    // all_of is true of an empty range, so empty text needs its own test. The cast keeps bytes
    // above 127 from reaching the test as negative values, which would be undefined.
    return !text.empty() && std::all_of(text.begin(), text.end(), [test](char c) {
        return test(static_cast<unsigned char>(c)) != 0;
    });
}

} // namespace

std::optional<uint64_t> ParseUnsigned(std::string_view text)
{
    int radix = 10;
    // The prefix needs something after it: a bare 0x has size 2, stays decimal and fails on the x.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        radix = 16;
        text.remove_prefix(2);
    }
    if (!AllOf(text, radix == 16 ? isxdigit : isdigit))
        return std::nullopt;
    const zk::UInt64ParseResult parsed = zk::ParseUInt64Text(zk::Utf8ToWide(text), radix, 0);
    if (parsed.error || !parsed.complete)
        return std::nullopt;
    return parsed.value;
}

std::optional<uint8_t> ParseHexByte(std::string_view text)
{
    if (text.size() != 2 || !AllOf(text, isxdigit))
        return std::nullopt;
    const zk::UInt64ParseResult parsed = zk::ParseUInt64Text(zk::Utf8ToWide(text), 16, 0);
    if (parsed.error || !parsed.complete)
        return std::nullopt;
    return static_cast<uint8_t>(parsed.value);
}

std::optional<double> ParseDecimal(std::string_view text)
{
    // Only the characters of a plain decimal pass, which stops nan, inf and hex here.
    const bool numeric = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
    if (!numeric)
        return std::nullopt;
    const zk::DoubleParseResult parsed = zk::ParseDoubleText(zk::Utf8ToWide(text), 0.0, zk::kParseInCLocale);
    if (parsed.error || !parsed.complete)
        return std::nullopt;
    return parsed.value;
}

} // namespace dravik_emu
