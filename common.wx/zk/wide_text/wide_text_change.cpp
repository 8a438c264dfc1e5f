/*
 * Edits wide strings in place over a range of units and converts between wide and narrow ASCII
 * text. The range functions first turn pos and n into a count that fits the text, so the code
 * after it can index without further tests. Case changes and the letter tests in CapitaliseWords
 * follow the current C locale, while identifiers and the narrow conversions go by fixed ASCII
 * values. No state is kept between calls.
 */
#include "zk/wide_text/wide_text_change.h"

#include "zk/wide_text/wide_text_basics.h"

#include <algorithm>
#include <cstdint>
#include <cwctype>
#include <functional>

namespace zk {
namespace {

constexpr wchar_t kNoCharacter = 0xFFFF;

wchar_t Lower(wchar_t c)
{
    return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
}

wchar_t Upper(wchar_t c)
{
    return static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
}

bool IsAsciiIdentifierChar(wchar_t c)
{
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'_';
}

bool PassesAscii(std::uint32_t unit, Controls controls)
{
    // Unit 127 passes in both modes, since just the units below 32 count as controls here.
    return unit < 128 && !(controls == Controls::kReplace && unit < 32);
}

} // namespace

void ToLowerRange(std::wstring& text, std::size_t pos, std::size_t n)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    // A pos beyond the end gives count 0, so the loop body is skipped; otherwise pos + count is at
    // most text.size(), even when n is npos.
    for (std::size_t i = pos; i < pos + count; ++i)
        text[i] = Lower(text[i]);
}

std::wstring LowerCase(std::wstring text)
{
    ToLowerRange(text, 0, text.size());
    return text;
}

void ToUpperRange(std::wstring& text, std::size_t pos, std::size_t n)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    for (std::size_t i = pos; i < pos + count; ++i)
        text[i] = Upper(text[i]);
}

void CapitaliseWords(std::wstring& text, std::size_t pos, std::size_t n)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    // The range counts as a word start even when pos lies inside a word: "xyz abc" from 1 becomes
    // "xYz Abc".
    bool wordStart = true;
    for (std::size_t i = pos; i < pos + count; ++i) {
        const auto unit = static_cast<wint_t>(text[i]);
        if (std::iswalpha(unit))
            text[i] = wordStart ? Upper(text[i]) : Lower(text[i]);
        // Uses the unit as it was before the change. Anything but white space ends the word start,
        // so "1st" keeps its small "s" and "well-known" becomes "Well-known".
        wordStart = std::iswspace(unit) != 0;
    }
}

void MakeIdentifier(std::wstring& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The digit is overwritten, not prefixed, so the length stays: "1st" becomes "_st". An
        // empty text stays empty.
        const bool leadingDigit = i == 0 && text[i] >= L'0' && text[i] <= L'9';
        if (!IsAsciiIdentifierChar(text[i]) || leadingDigit)
            text[i] = L'_';
    }
}

std::string ToNarrowAscii(const std::wstring& text, char replacement, Controls controls)
{
    std::string narrow;
    narrow.reserve(text.size());
    for (const wchar_t c : text) {
        const auto unit = static_cast<std::make_unsigned_t<wchar_t>>(c);
        narrow.push_back(PassesAscii(unit, controls) ? static_cast<char>(unit) : replacement);
    }
    return narrow;
}

std::wstring FromNarrowAscii(std::string_view text, wchar_t replacement, Controls controls)
{
    std::wstring wide;
    wide.reserve(text.size());
    for (const char c : text) {
        const auto unit = static_cast<unsigned char>(c);
        wide.push_back(PassesAscii(unit, controls) ? static_cast<wchar_t>(unit) : replacement);
    }
    return wide;
}

std::wstring FromNarrowAscii(const char* text, wchar_t replacement, Controls controls)
{
    // A string_view must not be built from a null pointer, hence the test first.
    return text ? FromNarrowAscii(std::string_view(text), replacement, controls) : std::wstring();
}

void SortChars(std::wstring& text, std::size_t pos, std::size_t n, SortOrder order)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    // Also keeps the iterators below from being formed with a pos beyond the end.
    if (count < 2)
        return;
    const auto first = text.begin() + static_cast<std::ptrdiff_t>(pos);
    const auto last = first + static_cast<std::ptrdiff_t>(count);
    if (order == SortOrder::kAscending)
        std::sort(first, last);
    else
        std::sort(first, last, std::greater<wchar_t>());
}

bool RemoveRepeats(std::wstring& text, std::size_t pos, std::size_t n)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    if (count == 0)
        return false;
    std::wstring kept;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (kept.find(text[i]) == std::wstring::npos)
            kept.push_back(text[i]);
    }
    // kept holds the first occurrences in their order, so an equal size means the range had no
    // repeat. Repeats outside the range play no part.
    if (kept.size() == count)
        return false;
    text.replace(pos, count, kept);
    return true;
}

std::size_t RemoveCharsOf(std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    // Needed before the replace below, which throws for a pos beyond the end.
    if (count == 0)
        return 0;
    std::wstring kept;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (set.find(text[i]) == std::wstring::npos)
            kept.push_back(text[i]);
    }
    text.replace(pos, count, kept);
    return count - kept.size();
}

bool SetCharAt(std::wstring& text, std::size_t pos, wchar_t c)
{
    if (pos >= text.size())
        return false;
    text[pos] = c;
    return true;
}

bool SetLastChar(std::wstring& text, wchar_t c)
{
    return !text.empty() && SetCharAt(text, text.size() - 1, c);
}

bool SetCharAtUnlessNone(std::wstring& text, std::size_t pos, wchar_t c)
{
    // The marker is tested first, so it gives false even at a valid position.
    return c != kNoCharacter && SetCharAt(text, pos, c);
}

} // namespace zk
