/*
 * Compares, matches and searches wide texts by code units, with or without case. Nearly all
 * comparing and pattern matching ends in CompareViews, which works on views, so tails and prefixes
 * are cut without copying. The public functions check the position first, because taking a
 * substring beyond the end would throw. A position equal to the length is valid for comparisons
 * and means an empty tail, but the searches for single characters find nothing there.
 */
#include "zk/wide_text/wide_text_compare.h"

#include <cwctype>
#include <string_view>

namespace zk {
namespace {

// Folds unit by unit, so a text keeps its length and a letter cannot match a pair of letters.
wchar_t Fold(wchar_t c, Case mode)
{
    return mode == Case::kIgnore ? static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))) : c;
}

int CompareViews(std::wstring_view left, std::wstring_view right, Case mode)
{
    const std::size_t common = left.size() < right.size() ? left.size() : right.size();
    for (std::size_t i = 0; i < common; ++i) {
        // The unsigned type makes the order of units the same whether or not wchar_t is signed.
        const auto a = static_cast<std::make_unsigned_t<wchar_t>>(Fold(left[i], mode));
        const auto b = static_cast<std::make_unsigned_t<wchar_t>>(Fold(right[i], mode));
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (left.size() == right.size())
        return 0;
    // All common units agree, so the shorter text comes first: "ab" against "abc" gives -1.
    return left.size() < right.size() ? -1 : 1;
}

std::wstring_view Prefix(std::wstring_view text, std::size_t n)
{
    return text.substr(0, n < text.size() ? n : text.size());
}

std::wstring_view ViewOf(const wchar_t* text)
{
    // A view must not be built from a null pointer. For other pointers its length is found by
    // looking for the terminating zero.
    return text ? std::wstring_view(text) : std::wstring_view();
}

bool MatchesAt(std::wstring_view text, std::size_t pos, std::wstring_view pattern, Case mode)
{
    // The first test keeps the subtraction from wrapping around. An empty pattern passes at every
    // position up to and including the end.
    if (pos > text.size() || text.size() - pos < pattern.size())
        return false;
    return CompareViews(text.substr(pos, pattern.size()), pattern, mode) == 0;
}

bool InSet(wchar_t c, const std::wstring& set)
{
    return set.find(c) != std::wstring::npos;
}

std::size_t Nearest(const std::wstring& text, std::size_t pos, const std::wstring& set, bool wantMember)
{
    if (pos >= text.size())
        return kNoPosition;
    // Looking right first at each distance makes the later position win a tie.
    for (std::size_t distance = 0; distance < text.size(); ++distance) {
        const std::size_t right = pos + distance;
        if (right < text.size() && InSet(text[right], set) == wantMember)
            return right;
        // The test of distance against pos keeps the index from wrapping below 0.
        if (distance <= pos && InSet(text[pos - distance], set) == wantMember)
            return pos - distance;
    }
    return kNoPosition;
}

} // namespace

int CompareAt(const std::wstring& text, std::size_t pos, const wchar_t* other)
{
    // Beyond the end the answer is -1 even for an empty other, so callers cannot tell it from an
    // ordinary "less".
    if (pos > text.size())
        return -1;
    return CompareViews(std::wstring_view(text).substr(pos), ViewOf(other), Case::kSensitive);
}

int CompareAt(const std::wstring& text, std::size_t pos, const wchar_t* other, std::size_t n)
{
    if (pos > text.size())
        return -1;
    // The limit is applied after other has been measured, so other needs its terminating zero even
    // when n is small.
    return CompareViews(Prefix(std::wstring_view(text).substr(pos), n), Prefix(ViewOf(other), n),
                        Case::kSensitive);
}

int CompareNoCase(const std::wstring& left, const std::wstring& right)
{
    return CompareViews(left, right, Case::kIgnore);
}

int CompareNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other)
{
    if (pos > text.size())
        return -1;
    return CompareViews(std::wstring_view(text).substr(pos), other, Case::kIgnore);
}

int CompareNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other, std::size_t n)
{
    if (pos > text.size())
        return -1;
    return CompareViews(Prefix(std::wstring_view(text).substr(pos), n), Prefix(other, n), Case::kIgnore);
}

bool EqualsNoCase(const std::wstring& left, const std::wstring& right)
{
    // Folding keeps lengths, so texts of different size cannot be equal and need no comparison.
    return left.size() == right.size() && CompareNoCase(left, right) == 0;
}

bool EqualsNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other)
{
    return pos <= text.size() && CompareNoCaseAt(text, pos, other) == 0;
}

bool EqualsNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other, std::size_t n)
{
    return pos <= text.size() && CompareNoCaseAt(text, pos, other, n) == 0;
}

bool RangesEqual(const std::wstring& left, std::size_t leftPos, const std::wstring& right,
                 std::size_t rightPos, std::size_t n, Case mode)
{
    if (leftPos > left.size() || rightPos > right.size())
        return false;
    // A tail shorter than n counts with the length it has: "abc" and "abcd" agree for n = 3 but
    // not for n = 4.
    return CompareViews(Prefix(std::wstring_view(left).substr(leftPos), n),
                        Prefix(std::wstring_view(right).substr(rightPos), n), mode) == 0;
}

bool StartsWith(const std::wstring& text, const std::wstring& prefix, Case mode)
{
    return MatchesAt(text, 0, prefix, mode);
}

bool StartsWithAt(const std::wstring& text, std::size_t pos, const std::wstring& prefix, Case mode)
{
    return MatchesAt(text, pos, prefix, mode);
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix, Case mode)
{
    // The size test must come first, or the subtraction would wrap around for a suffix longer than
    // the text.
    return suffix.size() <= text.size() && MatchesAt(text, text.size() - suffix.size(), suffix, mode);
}

std::size_t IndexInList(const std::wstring& text, const wchar_t* const* list, std::size_t count)
{
    if (!list)
        return kNoPosition;
    for (std::size_t i = 0; i < count; ++i) {
        // Null entries are skipped instead of being read as empty, so an empty text does not match
        // them; they still take up an index.
        if (list[i] && CompareViews(text, list[i], Case::kIgnore) == 0)
            return i;
    }
    return kNoPosition;
}

std::size_t LongestPrefixIndex(const std::wstring& text, const std::vector<std::wstring>& list, Case mode)
{
    std::size_t best = kNoPosition;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // An empty entry matches every text with length 0, so it wins just when no longer entry
        // matches.
        if (MatchesAt(text, 0, list[i], mode) && (best == kNoPosition || list[i].size() >= list[best].size()))
            best = i;
    }
    return best;
}

std::size_t MatchAlternativeAt(const std::wstring& text, std::size_t& pos, const std::wstring& pattern,
                               wchar_t separator, Case mode)
{
    std::size_t best = kNoPosition;
    std::size_t bestLength = 0;
    std::size_t number = 0;
    std::size_t start = 0;
    // Splits the pattern as it goes. For "<|<=|=<" on "= <=5" at 2, number 0 matches with length
    // 1, number 1 with length 2, and number 2 fails, so 1 is returned and pos becomes 4. Empty
    // alternatives are numbered too, and one can win without moving pos.
    for (;;) {
        const std::size_t end = pattern.find(separator, start);
        const std::wstring_view alternative =
            std::wstring_view(pattern).substr(start, end == std::wstring::npos ? std::wstring_view::npos : end - start);
        if (MatchesAt(text, pos, alternative, mode) && (best == kNoPosition || alternative.size() >= bestLength)) {
            best = number;
            bestLength = alternative.size();
        }
        if (end == std::wstring::npos)
            break;
        start = end + 1;
        ++number;
    }
    if (best != kNoPosition)
        pos += bestLength;
    return best;
}

std::size_t CountOccurrences(const std::wstring& text, std::size_t pos, std::size_t n,
                             const std::wstring& pattern, Case mode)
{
    // An empty pattern would match without advancing, and the loop below would not end.
    if (pattern.empty())
        return 0;
    // substr throws for a start beyond the end, so pos is limited as well as n. A match that runs
    // over the end of the range is not counted.
    const std::wstring_view range = std::wstring_view(text).substr(pos < text.size() ? pos : text.size(),
                                                                    ClampedCount(text.size(), pos, n));
    std::size_t count = 0;
    for (std::size_t i = 0; i + pattern.size() <= range.size();) {
        if (MatchesAt(range, i, pattern, mode)) {
            ++count;
            i += pattern.size();
        } else {
            ++i;
        }
    }
    return count;
}

bool ContainsAnyOf(const std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    for (std::size_t i = 0; i < count; ++i) {
        if (InSet(text[pos + i], set))
            return true;
    }
    return false;
}

bool ContainsNoneOf(const std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set)
{
    // Not the plain opposite of ContainsAnyOf: at or beyond the end both are false.
    return pos < text.size() && !ContainsAnyOf(text, pos, n, set);
}

std::size_t NearestOf(const std::wstring& text, std::size_t pos, const std::wstring& set)
{
    return Nearest(text, pos, set, true);
}

std::size_t NearestNotOf(const std::wstring& text, std::size_t pos, const std::wstring& set)
{
    return Nearest(text, pos, set, false);
}

std::size_t FindInRange(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t c)
{
    const std::size_t count = ClampedCount(text.size(), pos, n);
    for (std::size_t i = 0; i < count; ++i) {
        if (text[pos + i] == c)
            return pos + i;
    }
    return kNoPosition;
}

bool ContainsInRange(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t c)
{
    return FindInRange(text, pos, n, c) != kNoPosition;
}

bool AllOccurInRange(const std::wstring& chars, const std::wstring& text, std::size_t pos, std::size_t n)
{
    // With empty chars the loop has nothing to refuse, so the answer is true for a pos inside the
    // text and false at or beyond its end. A character repeated in chars needs to occur just once.
    if (pos >= text.size())
        return false;
    for (const wchar_t c : chars) {
        if (!ContainsInRange(text, pos, n, c))
            return false;
    }
    return true;
}

} // namespace zk
