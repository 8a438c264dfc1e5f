/*
 * Answers questions about the single unit at a position of a wide text: its class, its value as a
 * digit, or whether it is a separator. The position is tested before the text is indexed, so a
 * position at or beyond the end gives false, or the fallback for a digit value. The separators and
 * most classes depend on the current C locale, while identifier characters are plain ASCII.
 */
#include "zk/wide_text/wide_text_chars.h"

#include "zk/platform/c_locale.h"
#include "zk/value/number_syntax.h"

#include <cwctype>

namespace zk {
namespace {

// The result has exactly one unit, which is why callers may take front() without a test.
std::wstring TextOrPoint(wchar_t separator)
{
    return std::wstring(1, separator != 0 ? separator : L'.');
}

bool IsInClass(wchar_t c, CharClass charClass)
{
    const auto unit = static_cast<wint_t>(c);
    switch (charClass) {
    // This class and kBlank go by fixed values; the others ask the C library and can change with
    // the locale.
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
    return TextOrPoint(LocaleDecimalPoint());
}

std::wstring GetThousandsSeparatorText()
{
    return TextOrPoint(LocaleThousandsSeparator());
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
    // The base itself is not checked here: with base 37 a "1" would count as a digit. DigitValueAt
    // tests the base before it calls this.
    return value >= 0 && value < base;
}

bool IsInSetAt(const std::wstring& text, std::size_t pos, const std::wstring& set)
{
    return pos < text.size() && set.find(text[pos]) != std::wstring::npos;
}

bool IsInRangeAt(const std::wstring& text, std::size_t pos, wchar_t low, wchar_t high)
{
    // Both ends belong to the range, and a low above high matches nothing.
    return pos < text.size() && text[pos] >= low && text[pos] <= high;
}

bool IsDecimalPointAt(const std::wstring& text, std::size_t pos)
{
    return pos < text.size() && text[pos] == GetDecimalPointText().front();
}

bool IsThousandsSeparatorAt(const std::wstring& text, std::size_t pos)
{
    // Where the locale has no thousands separator, "." is accepted here, and it may be the decimal
    // point as well.
    return pos < text.size() && text[pos] == GetThousandsSeparatorText().front();
}

bool HasLengthAtLeast(const std::wstring& text, std::size_t n)
{
    return text.size() >= n;
}

int DigitValueAt(const std::wstring& text, std::size_t pos, int base, int fallback)
{
    // With base 16 an "f" gives 15, while "g" is refused. A fallback of 0 to base - 1 cannot be
    // told from a real digit.
    if (base < 2 || base > 36 || !IsDigitOfBaseAt(text, pos, base))
        return fallback;
    return DigitValue(text[pos]);
}

} // namespace zk
