/*
 * Turns text from options and fixtures into numbers, answering nothing unless the whole text is
 * one. The integer parsers all end in WholeDigits, and ParseSigned adds the sign and range to
 * ParseUnsigned. Decimals take their own path through a character filter and the library's parser.
 */
#include "emu_numbers.h"

#include "zk/text_encoding/utf8.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_scan.h"

#include <algorithm>
#include <cctype>

namespace emu_host {
namespace {

std::optional<uint64_t> WholeDigits(std::string_view text, unsigned radix)
{
    return zk::ScanWholeDigits(text.data(), text.data() + text.size(), radix);
}

} // namespace

std::optional<uint64_t> ParseUnsigned(std::string_view text)
{
    // A bare "0x" is too short for this branch and fails as decimal.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        return WholeDigits(text.substr(2), 16);
    return WholeDigits(text, 10);
}

std::optional<int64_t> ParseSigned(std::string_view text, int64_t min, int64_t max)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::optional<uint64_t> magnitude = ParseUnsigned(negative ? text.substr(1) : text);
    // The negative side reaches one further: 2^63 is allowed only after "-", as INT64_MIN.
    if (!magnitude || *magnitude > (negative ? uint64_t{1} << 63 : uint64_t{INT64_MAX}))
        return std::nullopt;
    // Negating while unsigned wraps instead of overflowing: 2^63 stays 2^63 and casts to
    // INT64_MIN.
    const int64_t value = negative ? static_cast<int64_t>(0 - *magnitude) : static_cast<int64_t>(*magnitude);
    if (value < min || value > max)
        return std::nullopt;
    return value;
}

std::optional<uint8_t> ParseHexByte(std::string_view text)
{
    // Exactly two digits keep the value within 0xFF, so the cast below loses nothing; "7" must be
    // written "07".
    if (text.size() != 2)
        return std::nullopt;
    const std::optional<uint64_t> value = WholeDigits(text, 16);
    return value ? std::optional<uint8_t>(static_cast<uint8_t>(*value)) : std::nullopt;
}

std::optional<double> ParseDecimal(std::string_view text)
{
    const bool numeric = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    });
    if (!numeric)
        return std::nullopt;
    const zk::DoubleParseResult parsed = zk::ParseDoubleText(zk::Utf8ToWide(text), 0.0, zk::kParseInCLocale);
    // The filter lets through shapes such as "1-2"; the parser's error and complete flags decide
    // on those.
    if (parsed.error || !parsed.complete)
        return std::nullopt;
    return parsed.value;
}

} // namespace emu_host
