#include "zk/wide_text/wide_text_chars.h"

#include <clocale>
#include <cstring>
#include <cwchar>
#include <cwctype>

namespace zk {
namespace {

constexpr std::size_t kMaxSeparatorLength = 64;

std::wstring WidenLocaleText(const char* narrow)
{
    std::wstring wide;
    if (narrow) {
        std::mbstate_t state{};
        const char* cursor = narrow;
        const char* const end = narrow + std::strlen(narrow);
        while (cursor < end && wide.size() < kMaxSeparatorLength) {
            wchar_t c = 0;
            const std::size_t used = std::mbrtowc(&c, cursor, static_cast<std::size_t>(end - cursor), &state);
            if (used == 0 || used == static_cast<std::size_t>(-1) || used == static_cast<std::size_t>(-2))
                break;
            wide.push_back(c);
            cursor += used;
        }
    }
    return wide.empty() ? std::wstring(L".") : wide;
}

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'A' && c <= L'Z')
        return c - L'A' + 10;
    if (c >= L'a' && c <= L'z')
        return c - L'a' + 10;
    return -1;
}

bool IsInClass(wchar_t c, CharClass charClass)
{
    const auto unit = static_cast<wint_t>(c);
    switch (charClass) {
    case CharClass::kAscii: return unit < 128;
    case CharClass::kAlnum: return std::iswalnum(unit) != 0;
    case CharClass::kAlpha: return std::iswalpha(unit) != 0;
    case CharClass::kCntrl: return std::iswcntrl(unit) != 0;
    case CharClass::kGraph: return std::iswgraph(unit) != 0;
    case CharClass::kLower: return std::iswlower(unit) != 0;
    case CharClass::kPrint: return std::iswprint(unit) != 0;
    case CharClass::kPunct: return std::iswpunct(unit) != 0;
    case CharClass::kSpace: return std::iswspace(unit) != 0;
    case CharClass::kUpper: return std::iswupper(unit) != 0;
    case CharClass::kBlank: return c == L' ' || c == L'\t';
    }
    return false;
}

} // namespace

std::wstring GetDecimalPointText()
{
    return WidenLocaleText(std::localeconv()->decimal_point);
}

std::wstring GetThousandsSeparatorText()
{
    return WidenLocaleText(std::localeconv()->thousands_sep);
}

bool IsClassAt(const std::wstring& text, std::size_t pos, CharClass charClass)
{
    return pos < text.size() && IsInClass(text[pos], charClass);
}

bool IsIdentifierCharAt(const std::wstring& text, std::size_t pos, Digits digits)
{
    if (pos >= text.size())
        return false;
    const wchar_t c = text[pos];
    if ((c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || c == L'_')
        return true;
    return digits == Digits::kAllowed && c >= L'0' && c <= L'9';
}

bool IsDigitOfBaseAt(const std::wstring& text, std::size_t pos, int base)
{
    if (pos >= text.size())
        return false;
    const int value = DigitValue(text[pos]);
    return value >= 0 && value < base;
}

bool IsInSetAt(const std::wstring& text, std::size_t pos, const std::wstring& set)
{
    return pos < text.size() && set.find(text[pos]) != std::wstring::npos;
}

bool IsInRangeAt(const std::wstring& text, std::size_t pos, wchar_t low, wchar_t high)
{
    return pos < text.size() && text[pos] >= low && text[pos] <= high;
}

bool IsDecimalPointAt(const std::wstring& text, std::size_t pos)
{
    return pos < text.size() && text[pos] == GetDecimalPointText().front();
}

bool IsThousandsSeparatorAt(const std::wstring& text, std::size_t pos)
{
    return pos < text.size() && text[pos] == GetThousandsSeparatorText().front();
}

bool HasLengthAtLeast(const std::wstring& text, std::size_t n)
{
    return text.size() >= n;
}

int DigitValueAt(const std::wstring& text, std::size_t pos, int base, int fallback)
{
    if (base < 2 || base > 36 || !IsDigitOfBaseAt(text, pos, base))
        return fallback;
    return DigitValue(text[pos]);
}

} // namespace zk
