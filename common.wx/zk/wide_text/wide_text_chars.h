#pragma once

#include <cstddef>
#include <string>

namespace zk {

// The separators of the current C-runtime locale as wide text; "." where the
// locale gives none.
std::wstring GetDecimalPointText();
std::wstring GetThousandsSeparatorText();

enum class CharClass {
    kAscii,
    kAlnum,
    kAlpha,
    kCntrl,
    kGraph,
    kLower,
    kPrint,
    kPunct,
    kSpace,
    kUpper,
    kBlank, // space or tab only
};

enum class Digits { kAllowed, kExcluded };

// Every test is false for a position beyond the end.
bool IsClassAt(const std::wstring& text, std::size_t pos, CharClass charClass);
bool IsIdentifierCharAt(const std::wstring& text, std::size_t pos, Digits digits);
bool IsDigitOfBaseAt(const std::wstring& text, std::size_t pos, int base);
bool IsInSetAt(const std::wstring& text, std::size_t pos, const std::wstring& set);
bool IsInRangeAt(const std::wstring& text, std::size_t pos, wchar_t low, wchar_t high);
bool IsDecimalPointAt(const std::wstring& text, std::size_t pos);
bool IsThousandsSeparatorAt(const std::wstring& text, std::size_t pos);
bool HasLengthAtLeast(const std::wstring& text, std::size_t n);

// The value of the digit at pos in a base from 2 to 36, else fallback.
int DigitValueAt(const std::wstring& text, std::size_t pos, int base, int fallback);

} // namespace zk
