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

} // namespace

bool SyntaxChecker::IsValidChar(wchar_t) const
{
    return true;
}

bool SyntaxChecker::IsValidText(std::wstring_view) const
{
    return true;
}

std::unique_ptr<SyntaxChecker> SyntaxChecker::Clone() const
{
    return std::make_unique<SyntaxChecker>();
}

bool SyntaxCheckerDouble::IsValidChar(wchar_t c) const
{
    return IsSyntaxDigit(c) || IsSign(c) || c == L',' || c == L'.' || c == L'E' || c == L'e';
}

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
        if (end())
            return digits;
    }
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
    return skipDigits() && end();
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerDouble::Clone() const
{
    return std::make_unique<SyntaxCheckerDouble>();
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
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        return AllOf(text.substr(2), IsHexDigit);
    return AllOf(text, IsSyntaxDigit);
}

std::unique_ptr<SyntaxChecker> SyntaxCheckerUnsignedInt::Clone() const
{
    return std::make_unique<SyntaxCheckerUnsignedInt>();
}

} // namespace zk
