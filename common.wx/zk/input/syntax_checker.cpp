/*
 * Decides, for several kinds of input, which single characters are allowed and whether a whole
 * text is well formed. The two answers are separate: IsValidChar knows nothing of position, while
 * IsValidText checks order and completeness, so "1-2" has only valid decimal characters but is no
 * valid decimal text. The helpers at the top carry most of the text rules. Only the time checker
 * tests ranges; the others look at form alone.
 */
#include "zk/input/syntax_checker.h"

#include <cwctype>

namespace zk {
namespace {

bool IsSyntaxDigit(wchar_t c)
{
    return std::iswdigit(static_cast<wint_t>(c)) != 0;
}

bool IsHexDigit(wchar_t c)
{
    return IsSyntaxDigit(c) || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

bool IsSign(wchar_t c)
{
    return c == L'+' || c == L'-';
}

// An empty text fails, so callers need no check of their own after cutting off a sign, prefix or
// suffix.
template <typename Test>
bool AllOf(std::wstring_view text, Test test)
{
    if (text.empty())
        return false;
    for (wchar_t c : text)
        if (!test(c))
            return false;
    return true;
}

// Drops at most one sign: "-5" passes, while "--5" and "+" fail.
bool HasDecimalForm(std::wstring_view text)
{
    if (!text.empty() && IsSign(text[0]))
        text.remove_prefix(1);
    return AllOf(text, IsSyntaxDigit);
}

// "0x"/"0X" with hexadecimal digits after it; "0x" alone is no such text.
bool HasHexPrefixForm(std::wstring_view text)
{
    return text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X') &&
           AllOf(text.substr(2), IsHexDigit);
}

// Compares the ranges itself, so unlike IsHexDigit it does not depend on the C library's iswdigit.
bool IsPlainHexDigit(wchar_t c)
{
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'f') || (c >= L'A' && c <= L'F');
}

// Reads one time field of one to three digits '0'-'9' at `at`; the value
// read so far may not exceed the maximum after the second and third digit.
bool ReadClockField(std::wstring_view text, size_t& at, int maximum, int& value)
{
    const auto digitAt = [&](size_t i) { return i < text.size() && text[i] >= L'0' && text[i] <= L'9'; };
    if (!digitAt(at))
        return false;
    value = text[at++] - L'0';
    // The first digit is already read. A fourth one is left in place, where the caller expects a
    // separator or the end.
    for (int count = 1; count < 3 && digitAt(at); ++count) {
        value = value * 10 + (text[at++] - L'0');
        if (value > maximum)
            return false;
    }
    return true;
}

} // namespace

bool SyntaxChecker::IsValidChar(wchar_t) const
{
    return true;
}

bool SyntaxChecker::IsValidText(std::wstring_view) const
{
    return true;
}

// Each derived class overrides this to create its own type; this one yields a checker that accepts
// everything.
std::unique_ptr<SyntaxChecker> SyntaxChecker::Clone() const
{
    return std::make_unique<SyntaxChecker>();
}

bool SyntaxCheckerDouble::IsValidChar(wchar_t c) const
{
    return IsSyntaxDigit(c) || IsSign(c) || c == L',' || c == L'.' || c == L'E' || c == L'e';
}

// Moves one position through sign, digits, point or comma, digits and exponent. "-1,5e+3" uses
// every part.
bool SyntaxCheckerDouble::IsValidText(std::wstring_view text) const
{
    size_t at = 0;
    const auto end = [&] { return at == text.size(); };
    const auto skipDigits = [&] {
        const size_t start = at;
        while (!end() && IsSyntaxDigit(text[at]))
            ++at;
        return at > start;
    };
    if (end())
        return false;
    if (IsSign(text[at]))
        ++at;
    if (end())
        return false;
    bool digits = skipDigits();
    if (!end() && (text[at] == L'.' || text[at] == L',')) {
        ++at;
        // "5." ends here and passes because of the digit before the point; "." alone fails.
        if (end())
            return digits;
    }
    // skipDigits must stand first: with digits already true, the other order would skip the call
    // and leave the 5 of "1.5" unread.
    digits = skipDigits() || digits;
    if (!digits)
        return false;
    if (end())
        return true;
    if (text[at] != L'E' && text[at] != L'e')
        return false;
    ++at;
    if (!end() && IsSign(text[at]))
        ++at;
    if (end())
        return false;
    // An exponent needs a digit and nothing after it, so "1e5x" fails.
    return skipDigits() && end();
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerDouble::Clone() const
{
    return std::make_unique<SyntaxCheckerDouble>();
}

bool SyntaxCheckerDecimal::IsValidChar(wchar_t c) const
{
    return IsSyntaxDigit(c) || IsSign(c);
}

bool SyntaxCheckerDecimal::IsValidText(std::wstring_view text) const
{
    return HasDecimalForm(text);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerDecimal::Clone() const
{
    return std::make_unique<SyntaxCheckerDecimal>();
}

bool SyntaxCheckerUnsignedDecimal::IsValidChar(wchar_t c) const
{
    return IsSyntaxDigit(c);
}

bool SyntaxCheckerUnsignedDecimal::IsValidText(std::wstring_view text) const
{
    return AllOf(text, IsSyntaxDigit);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedDecimal::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedDecimal>();
}

bool SyntaxCheckerHex::IsValidChar(wchar_t c) const
{
    return IsHexDigit(c);
}

// No prefix is accepted: "1F" passes, "0x1F" fails at the x.
bool SyntaxCheckerHex::IsValidText(std::wstring_view text) const
{
    return AllOf(text, IsHexDigit);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerHex::Clone() const
{
    return std::make_unique<SyntaxCheckerHex>();
}

bool SyntaxCheckerUnsignedInt::IsValidChar(wchar_t c) const
{
    return IsHexDigit(c) || c == L'x' || c == L'X';
}

bool SyntaxCheckerUnsignedInt::IsValidText(std::wstring_view text) const
{
    // "0x" alone falls to the decimal form and fails there.
    return HasHexPrefixForm(text) || AllOf(text, IsSyntaxDigit);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedInt::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedInt>();
}

bool SyntaxCheckerInt::IsValidChar(wchar_t c) const
{
    return IsHexDigit(c) || IsSign(c) || c == L'x' || c == L'X';
}

bool SyntaxCheckerInt::IsValidText(std::wstring_view text) const
{
    // A sign goes only with the decimal form, so "-0x1F" fails both tests.
    return HasHexPrefixForm(text) || HasDecimalForm(text);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerInt::Clone() const
{
    return std::make_unique<SyntaxCheckerInt>();
}

bool SyntaxCheckerHexField::IsValidChar(wchar_t c) const
{
    return IsPlainHexDigit(c) || c == L'x' || c == L'X' || c == L'h' || c == L'H';
}

bool SyntaxCheckerHexField::IsValidText(std::wstring_view text) const
{
    // Removes a prefix or a suffix, not both: "0x1F" and "1Fh" pass, "0x1Fh" fails at the h.
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        text.remove_prefix(2);
    else if (!text.empty() && (text.back() == L'h' || text.back() == L'H'))
        text.remove_suffix(1);
    return AllOf(text, IsPlainHexDigit);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerHexField::Clone() const
{
    return std::make_unique<SyntaxCheckerHexField>();
}

bool SyntaxCheckerTime::IsValidChar(wchar_t c) const
{
    if ((c >= L'0' && c <= L'9') || c == L':')
        return true;
    if (c == L'.')
        return (flags_ & kMilliseconds) != 0;
    if (c == L'a' || c == L'A' || c == L'p' || c == L'P' || c == L'm' || c == L'M' || c == L' ')
        return (flags_ & kAmPm) != 0;
    return false;
}

bool SyntaxCheckerTime::IsValidText(std::wstring_view text) const
{
    // Past the end this gives a null character, which matches none of the characters looked for,
    // so the steps below need no length check.
    const auto at = [&](size_t i) { return i < text.size() ? text[i] : L'\0'; };
    size_t i = 0;
    int hours = 0;
    int field = 0;
    // Without k24Hours the hour may still be 0 here; only a half-day suffix demands at least 1.
    if (!ReadClockField(text, i, (flags_ & k24Hours) ? 23 : 12, hours) || at(i++) != L':' ||
        !ReadClockField(text, i, 59, field))
        return false;
    if (at(i) == L':') {
        ++i;
        // kMilliseconds alone also allows seconds, since the fraction can only follow them.
        if ((flags_ & (kSeconds | kMilliseconds)) == 0 || !ReadClockField(text, i, 59, field))
            return false;
        if (at(i) == L'.') {
            ++i;
            if ((flags_ & kMilliseconds) == 0 || !ReadClockField(text, i, 999, field))
                return false;
        }
    }
    if (i == text.size())
        return true;
    // Holds with k24Hours too: "13:05" has already passed above, but "13:05 pm" fails.
    if ((flags_ & kAmPm) == 0 || hours < 1 || hours > 12)
        return false;
    while (at(i) == L' ')
        ++i;
    const wchar_t half = at(i++);
    if (half != L'a' && half != L'A' && half != L'p' && half != L'P')
        return false;
    const wchar_t m = at(i++);
    // The index has moved past the m, so anything after it fails.
    return (m == L'm' || m == L'M') && i == text.size();
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerTime::Clone() const
{
    // The flags decide both checks, so the copy must carry them.
    return std::make_unique<SyntaxCheckerTime>(flags_);
}

} // namespace zk
