#pragma once

#include "zk/wide_text/wide_text_basics.h"

#include <string>
#include <vector>

namespace zk {

// Comparisons answer -1, 0 or 1 by code units; without case each unit is
// folded with towlower first. A missing C text counts as empty.
int CompareAt(const std::wstring& text, std::size_t pos, const wchar_t* other);
int CompareAt(const std::wstring& text, std::size_t pos, const wchar_t* other, std::size_t n);
int CompareNoCase(const std::wstring& left, const std::wstring& right);
int CompareNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other);
int CompareNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other, std::size_t n);
bool EqualsNoCase(const std::wstring& left, const std::wstring& right);
bool EqualsNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other);
bool EqualsNoCaseAt(const std::wstring& text, std::size_t pos, const std::wstring& other, std::size_t n);

// Whether at most n units from leftPos and from rightPos agree.
bool RangesEqual(const std::wstring& left, std::size_t leftPos, const std::wstring& right,
                 std::size_t rightPos, std::size_t n, Case mode);

bool StartsWith(const std::wstring& text, const std::wstring& prefix, Case mode);
bool StartsWithAt(const std::wstring& text, std::size_t pos, const std::wstring& prefix, Case mode);
bool EndsWith(const std::wstring& text, const std::wstring& suffix, Case mode);

// The first of count entries equal to the text without case, or kNoPosition.
std::size_t IndexInList(const std::wstring& text, const wchar_t* const* list, std::size_t count);

// The entry the text starts with that is longest (the later one on a tie).
std::size_t LongestPrefixIndex(const std::wstring& text, const std::vector<std::wstring>& list, Case mode);

// Alternatives in the pattern are separated by separator. The longest one
// that matches at pos wins (the later on a tie); pos then moves past it.
std::size_t MatchAlternativeAt(const std::wstring& text, std::size_t& pos, const std::wstring& pattern,
                               wchar_t separator, Case mode);

// Non-overlapping matches within the n units from pos.
std::size_t CountOccurrences(const std::wstring& text, std::size_t pos, std::size_t n,
                             const std::wstring& pattern, Case mode);

bool ContainsAnyOf(const std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set);
bool ContainsNoneOf(const std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set);

// The position nearest to pos holding a character of the set (or, for the
// twin, one outside it); the later one on equal distance.
std::size_t NearestOf(const std::wstring& text, std::size_t pos, const std::wstring& set);
std::size_t NearestNotOf(const std::wstring& text, std::size_t pos, const std::wstring& set);

std::size_t FindInRange(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t c);
bool ContainsInRange(const std::wstring& text, std::size_t pos, std::size_t n, wchar_t c);
// Whether every character of chars occurs within the n units from pos of text.
bool AllOccurInRange(const std::wstring& chars, const std::wstring& text, std::size_t pos, std::size_t n);

} // namespace zk
