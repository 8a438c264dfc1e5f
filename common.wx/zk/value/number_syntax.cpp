#include "zk/value/number_syntax.h"

#include "zk/value/number_parse.h"

#include <cwctype>

namespace zk {
namespace {

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

wchar_t AsciiLower(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

// A NaN word's digit run or parenthesised tail.
const wchar_t* SkipNaNTail(const wchar_t* p)
{
    if (*p == L'(') {
        while (*p != L'\0' && *p != L')')
            ++p;
        return *p == L')' ? p + 1 : p;
    }
    while (IsDigit(*p))
        ++p;
    return p;
}

} // namespace

int DigitValue(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    const wchar_t lower = AsciiLower(c);
    if (lower >= L'a' && lower <= L'z')
        return lower - L'a' + 10;
    return -1;
}

const wchar_t* SkipWhiteSpace(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    while (*text != L'\0' && std::iswspace(static_cast<wint_t>(*text)))
        ++text;
    return text;
}

const wchar_t* SkipRadixDigits(const wchar_t* text, int radix)
{
    if (text == nullptr)
        return nullptr;
    while (*text != L'\0') {
        const int digit = DigitValue(*text);
        if (digit < 0 || digit >= radix)
            break;
        ++text;
    }
    return text;
}

int TextLength(const wchar_t* text)
{
    int length = 0;
    if (text != nullptr) {
        while (text[length] != L'\0')
            ++length;
    }
    return length;
}

bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix)
{
    if (text == nullptr || prefix == nullptr)
        return false;
    for (; *prefix != L'\0'; ++text, ++prefix) {
        if (AsciiLower(*text) != AsciiLower(*prefix))
            return false;
    }
    return true;
}

NumberTextSyntax ClassifyNumberText(wchar_t& separator, const wchar_t* text)
{
    NumberTextSyntax result;
    if (text == nullptr)
        return result;
    const wchar_t* p = text;
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;

    auto finish = [&](NumberTextClass positive, NumberTextClass negativeClass, const wchar_t* end) {
        result.kind = negative ? negativeClass : positive;
        result.used = static_cast<int>(end - text);
        return result;
    };
    if (const int length = MatchWordList(p, InfinityWords))
        return finish(NumberTextClass::Infinity, NumberTextClass::NegativeInfinity, p + length);
    if (const int length = MatchWordList(p, NaNWords))
        return finish(NumberTextClass::NaN, NumberTextClass::NegativeNaN, SkipNaNTail(p + length));

    bool anyDigit = false;
    while (IsDigit(*p)) {
        ++p;
        anyDigit = true;
    }
    const bool separatorHere = separator == 0 ? (*p == L'.' || *p == L',') : *p == separator;
    if (separatorHere) {
        const wchar_t found = *p;
        const wchar_t* afterSeparator = p + 1;
        bool fractionDigit = false;
        while (IsDigit(*afterSeparator)) {
            ++afterSeparator;
            fractionDigit = true;
        }
        if (anyDigit || fractionDigit) {
            if (separator == 0)
                separator = found;
            p = afterSeparator;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return result;
    if (*p == L'e' || *p == L'E') {
        const wchar_t* exponent = p + 1;
        if (*exponent == L'+' || *exponent == L'-')
            ++exponent;
        if (IsDigit(*exponent)) {
            while (IsDigit(*exponent))
                ++exponent;
            p = exponent;
        }
    }
    if (*p == L'#') {
        if (const int length = MatchWordList(p + 1, InfinityWords))
            return finish(NumberTextClass::Infinity, NumberTextClass::NegativeInfinity, p + 1 + length);
        if (const int length = MatchWordList(p + 1, NaNWords))
            return finish(NumberTextClass::NaN, NumberTextClass::NegativeNaN, SkipNaNTail(p + 1 + length));
    }
    return finish(NumberTextClass::Number, NumberTextClass::NegativeNumber, p);
}

} // namespace zk
