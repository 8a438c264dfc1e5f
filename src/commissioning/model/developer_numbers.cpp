/*
 * Turns typed text into words, half words, floats and lists of words. The text is trimmed, parsed
 * as a whole in a wide type and narrowed only once its range is known. Half words and list entries
 * both go through ParseDeveloperWord, so they share its rules for signs and hexadecimal.
 */
#include "commissioning/model/developer_numbers.h"

#include "zk/format/number_parsing.h"

#include <cmath>
#include <limits>

namespace commissioning {

namespace {

std::wstring_view TrimBlanks(std::wstring_view text)
{
    const size_t first = text.find_first_not_of(L" \t\r\n");
    // Blank text has to stop here, because substr throws when asked to start at npos.
    if (first == std::wstring_view::npos)
        return {};
    const size_t last = text.find_last_not_of(L" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool HasHexMarker(std::wstring_view text)
{
    // "0x" alone is too short to count and is parsed as decimal, where the x fails.
    return text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
}

} // namespace

std::optional<uint32_t> ParseDeveloperWord(std::wstring_view text)
{
    const std::wstring_view trimmed = TrimBlanks(text);
    uint32_t value = 0;
    if (trimmed.empty() || trimmed.front() == L'-' || trimmed.front() == L'+' ||
        !zk::ParseWholeULong(trimmed, HasHexMarker(trimmed) ? 16 : 10, value))
        return std::nullopt;
    return value;
}

std::optional<uint16_t> ParseDeveloperHalfWord(std::wstring_view text)
{
    // Range is checked on the full word; a cast first would turn 65536 into 0.
    const std::optional<uint32_t> value = ParseDeveloperWord(text);
    if (!value || *value > std::numeric_limits<uint16_t>::max())
        return std::nullopt;
    return static_cast<uint16_t>(*value);
}

std::optional<float> ParseDeveloperFloat(std::wstring_view text)
{
    double value = 0.0;
    const std::wstring_view trimmed = TrimBlanks(text);
    // NaN would pass the fabs comparison, so isfinite has to catch it. The limit is tested as a
    // double because converting a larger one to float is undefined.
    if (trimmed.empty() || !zk::ParseWholeDouble(trimmed, value) || !std::isfinite(value) ||
        std::fabs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    return static_cast<float>(value);
}

ValueListResult ParseValueList(std::wstring_view text, size_t most, bool exact)
{
    ValueListResult result;
    std::vector<std::wstring_view> tokens;
    size_t start = 0;
    while (start < text.size()) {
        const size_t comma = text.find(L',', start);
        const size_t end = comma == std::wstring_view::npos ? text.size() : comma;
        tokens.push_back(text.substr(start, end - start));
        // For "3," start becomes 2, the size of the text, and the loop ends without an empty last
        // token.
        start = end + 1;
    }
    using Status = ValueListResult::Status;
    if (tokens.size() > most) {
        result.status = Status::kTooMany;
        return result;
    }
    if (exact && tokens.size() < most) {
        result.status = Status::kTooFew;
        return result;
    }
    for (size_t i = 0; i < tokens.size(); ++i) {
        if (TrimBlanks(tokens[i]).empty()) {
            result.values.push_back(0);
            continue;
        }
        const std::optional<uint32_t> value = ParseDeveloperWord(tokens[i]);
        if (!value) {
            result.status = Status::kInvalid;
            result.position = i + 1;
            result.values.clear();
            return result;
        }
        result.values.push_back(*value);
    }
    return result;
}

} // namespace commissioning
