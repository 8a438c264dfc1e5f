#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zk {

// Ranges are the n units from pos, cut at the end; beyond the end they are empty.
void ToLowerRange(std::wstring& text, std::size_t pos, std::size_t n);
void ToUpperRange(std::wstring& text, std::size_t pos, std::size_t n);
// The whole text in lower case.
std::wstring LowerCase(std::wstring text);
// A letter at the start of the range or after white space becomes upper
// case, every other letter lower case.
void CapitaliseWords(std::wstring& text, std::size_t pos, std::size_t n);
// Turns the text into an identifier: anything but ASCII letters, digits and
// "_" becomes "_", and so does a leading digit.
void MakeIdentifier(std::wstring& text);

enum class Controls { kKeep, kReplace };

// ASCII passes through; every other unit (and with kReplace every unit below
// 32) becomes the replacement.
std::string ToNarrowAscii(const std::wstring& text, char replacement, Controls controls);
std::wstring FromNarrowAscii(std::string_view text, wchar_t replacement, Controls controls);
std::wstring FromNarrowAscii(const char* text, wchar_t replacement, Controls controls);

enum class SortOrder { kAscending, kDescending };

void SortChars(std::wstring& text, std::size_t pos, std::size_t n, SortOrder order);
// Keeps only the first occurrence of each character of the range; true when
// the text changed.
bool RemoveRepeats(std::wstring& text, std::size_t pos, std::size_t n);
// Returns how many characters were removed.
std::size_t RemoveCharsOf(std::wstring& text, std::size_t pos, std::size_t n, const std::wstring& set);

bool SetCharAt(std::wstring& text, std::size_t pos, wchar_t c);
bool SetLastChar(std::wstring& text, wchar_t c);
// 0xFFFF stands for "no character" and leaves the text as it is (false).
bool SetCharAtUnlessNone(std::wstring& text, std::size_t pos, wchar_t c);

} // namespace zk
