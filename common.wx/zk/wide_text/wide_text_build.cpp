/*
 * Builds and reshapes std::wstring values, mostly by changing the caller's text in place. The
 * range functions check the start position first, so one beyond the source yields nothing instead
 * of an exception. ReplaceAll hands over to ReplaceOccurrences, which compares unit by unit
 * through UnitsMatchAt and UnitsEqual. SetLength picks between PadTo and ShortenTo, and Trim
 * builds on TrimEnd.
 */
#include "zk/wide_text/wide_text_build.h"

#include "zk/wide_text/wide_text_basics.h"

#include <cstdlib>
#include <cwctype>

namespace zk {
namespace {

std::wstring_view SubRange(std::wstring_view source, std::size_t pos, std::size_t n)
{
    // substr throws std::out_of_range when pos exceeds the size. The returned view borrows the
    // source's units and must not outlive them.
    return pos < source.size() ? source.substr(pos, n) : std::wstring_view();
}

bool UnitsEqual(wchar_t a, wchar_t b, Case mode)
{
    if (mode == Case::kSensitive)
        return a == b;
    // Folds single units by the current C locale, so a match always has as many units as the
    // pattern.
    return std::towlower(static_cast<wint_t>(a)) == std::towlower(static_cast<wint_t>(b));
}

// The caller must ensure pos + pattern.size() <= text.size(), since text is indexed here without a
// check.
bool UnitsMatchAt(const std::wstring& text, std::size_t pos, const std::wstring& pattern, Case mode)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (!UnitsEqual(text[pos + i], pattern[i], mode))
            return false;
    }
    return true;
}

} // namespace

void AppendRange(std::wstring& text, std::wstring_view source, std::size_t pos, std::size_t n)
{
    text.append(SubRange(source, pos, n));
}

void AssignRange(std::wstring& text, std::wstring_view source, std::size_t pos, std::size_t n)
{
    // A pos at or past the end keeps the old text rather than clearing it, so an empty source
    // changes nothing.
    if (pos < source.size())
        text.assign(source.substr(pos, n));
}

void InsertRange(std::wstring& text, std::size_t at, std::wstring_view source, std::size_t pos, std::size_t n)
{
    if (at <= text.size())
        text.insert(at, SubRange(source, pos, n));
}

void ReplaceRange(std::wstring& text, std::size_t at, std::size_t count, std::wstring_view source,
                  std::size_t pos, std::size_t n)
{
    // replace cuts count at the end of the text by itself. An empty source range still removes
    // those units.
    if (at <= text.size())
        text.replace(at, count, SubRange(source, pos, n));
}

void AppendRepeated(std::wstring& text, std::size_t n, wchar_t c)
{
    text.append(n, c);
}

void PrependIfNotEmpty(std::wstring& text, std::wstring_view source)
{
    if (!text.empty())
        text.insert(0, source);
}

void PrependChar(std::wstring& text, wchar_t c)
{
    text.insert(text.begin(), c);
}

void AppendChar(std::wstring& text, wchar_t c)
{
    text.push_back(c);
}

std::wstring_view NullSafe(const wchar_t* text)
{
    return text ? std::wstring_view(text) : std::wstring_view();
}

std::size_t ReplaceOccurrences(std::wstring& text, const std::wstring& pattern, const std::wstring& replacement,
                               std::size_t maxCount, Case mode)
{
    if (maxCount == 0 || pattern.empty() || pattern.size() > text.size())
        return 0;
    // Building a separate string keeps inserted text from being searched again, and lets pattern
    // or replacement be the same object as text, which changes only at the swap.
    std::wstring result;
    std::size_t replaced = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        // The length test must come before UnitsMatchAt, which relies on it. Once maxCount is
        // reached, the rest is copied unchanged.
        if (replaced < maxCount && text.size() - i >= pattern.size() && UnitsMatchAt(text, i, pattern, mode)) {
            result += replacement;
            i += pattern.size();
            ++replaced;
        } else {
            result.push_back(text[i++]);
        }
    }
    text.swap(result);
    return replaced;
}

std::size_t ReplaceAll(std::wstring& text, const std::wstring& pattern, const std::wstring& replacement)
{
    if (pattern.empty())
        return 0;
    return ReplaceOccurrences(text, pattern, replacement, kNoPosition, Case::kSensitive);
}

void TrimEnd(std::wstring& text, const std::wstring& set)
{
    const std::size_t last = text.find_last_not_of(set);
    text.erase(last == std::wstring::npos ? 0 : last + 1);
}

void Trim(std::wstring& text, const std::wstring& set)
{
    TrimEnd(text, set);
    // If TrimEnd emptied the text, the search gives npos and erase(0, npos) has nothing to remove.
    text.erase(0, text.find_first_not_of(set));
}

bool PadTo(std::wstring& text, std::size_t length, wchar_t fill, PadPlace place)
{
    if (text.size() >= length)
        return false;
    const std::size_t missing = length - text.size();
    switch (place) {
    case PadPlace::kFront: text.insert(0, missing, fill); break;
    case PadPlace::kBack: text.append(missing, fill); break;
    case PadPlace::kSplit:
        // The back takes the odd unit: 3 missing units put 1 in front and 2 behind.
        text.insert(0, missing / 2, fill);
        text.append(missing - missing / 2, fill);
        break;
    case PadPlace::kMiddle: text.insert(text.size() / 2, missing, fill); break;
    }
    return true;
}

bool ShortenTo(std::wstring& text, std::size_t length, wchar_t marker, CutPlace place)
{
    if (text.size() <= length)
        return false;
    // front(), back() and head - 1 below need at least one remaining unit.
    if (length == 0) {
        text.clear();
        return true;
    }
    const std::size_t excess = text.size() - length;
    switch (place) {
    case CutPlace::kFront:
        text.erase(0, excess);
        text.front() = marker;
        break;
    case CutPlace::kBothEnds:
        // The back loses the odd unit of the excess. Cutting abcdef to 4 keeps bcde, which the
        // markers turn into ~cd~.
        text = text.substr(excess / 2, length);
        text.front() = marker;
        text.back() = marker;
        break;
    case CutPlace::kMiddle: {
        // The head gets the extra unit of an odd length and gives its last one to the marker:
        // abcdef cut to 4 has head 2, becomes abef, then a~ef.
        const std::size_t head = (length + 1) / 2;
        text.erase(head, excess);
        text[head - 1] = marker;
        break;
    }
    case CutPlace::kEnd:
        text.resize(length);
        text.back() = marker;
        break;
    }
    return true;
}

void SetLength(std::wstring& text, std::size_t length, wchar_t fill, PadPlace padPlace, wchar_t marker,
               CutPlace cutPlace)
{
    if (text.size() < length)
        PadTo(text, length, fill, padPlace);
    else
        ShortenTo(text, length, marker, cutPlace);
}

void Enclose(std::wstring& text, wchar_t open, wchar_t close, EncloseMode mode)
{
    // Both decisions are made on the unchanged text, before an added opening could pass for a
    // closing of the same character.
    bool addOpen = true;
    bool addClose = true;
    if (mode == EncloseMode::kOnlyMissing) {
        const bool hasOpen = !text.empty() && text.front() == open;
        // A lone opening character is an opening, not also its own closing.
        const bool hasClose = !text.empty() && text.back() == close && (text.size() >= 2 || !hasOpen);
        addOpen = !hasOpen;
        addClose = !hasClose;
    }
    if (addOpen)
        text.insert(text.begin(), open);
    if (addClose)
        text.push_back(close);
}

bool IsEnclosed(const std::wstring& text, wchar_t open, wchar_t close)
{
    return text.size() >= 2 && text.front() == open && text.back() == close;
}

bool RemoveEnclosing(std::wstring& text, wchar_t open, wchar_t close)
{
    if (!IsEnclosed(text, open, close))
        return false;
    text = text.substr(1, text.size() - 2);
    return true;
}

std::wstring RandomText(std::size_t n, wchar_t low, wchar_t high)
{
    std::wstring text;
    if (low >= high)
        return text;
    // The + 1 makes high reachable: a to c gives span 3 and offsets 0 to 2.
    const auto span = static_cast<unsigned>(high - low) + 1;
    for (std::size_t i = 0; i < n; ++i)
        text.push_back(static_cast<wchar_t>(low + static_cast<unsigned>(std::rand()) % span));
    return text;
}

std::wstring CodeUnitRange(wchar_t low, wchar_t high)
{
    std::wstring text;
    for (wchar_t c = low; c <= high; ++c) {
        text.push_back(c);
        // Leaving before ++c keeps c from stepping past the largest wchar_t when high is that
        // value.
        if (c == high)
            break;
    }
    return text;
}

std::size_t CopyToBuffer(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t* buffer,
                         std::size_t size)
{
    if (!buffer || size == 0)
        return 0;
    // One unit is held back for the NUL. For abcdef with pos 1, n 10 and size 4, bcd is copied and
    // 4 returned.
    const std::size_t limit = n < size - 1 ? n : size - 1;
    const std::size_t count = ClampedCount(text.size(), pos, limit);
    // copy throws when pos is past the end, even for zero units, so a zero count starts at 0.
    text.copy(buffer, count, count ? pos : 0);
    buffer[count] = L'\0';
    return count + 1;
}

} // namespace zk
