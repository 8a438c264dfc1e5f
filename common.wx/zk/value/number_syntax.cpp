/*
 * Finds out what kind of number a NUL-terminated text starts with and how many characters it
 * takes, and supplies small helpers for digits, white space and prefixes. One template does the
 * classifying for narrow and wide text, and the public overloads forward to it. It works from left
 * to right: sign, infinity or NaN word, digits with a separator, exponent, then a "#" word that
 * overrides the number.
 */
#include "zk/value/number_syntax.h"

#include "zk/value/number_parse.h"
#include "zk/value/number_scan.h"

namespace zk {
namespace {

template <typename Char>
int MatchWord(const Char* p, const WordList& list)
{
    return MatchLowerCaseWord(p, list.words, list.count);
}

// A NaN word's digit run or parenthesised tail; an unclosed parenthesis
// runs to the end of the text.
template <typename Char>
const Char* SkipNaNTailOf(const Char* p)
{
    if (*p == Char('(')) {
        while (*p != Char(0) && *p != Char(')'))
            ++p;
        return *p == Char(')') ? p + 1 : p;
    }
    while (IsAsciiDigitChar(Wide(*p)))
        ++p;
    return p;
}

template <typename Char>
NumberTextSyntax Classify(Char& separator, const Char* text)
{
    NumberTextSyntax result;
    if (text == nullptr)
        return result;
    const Char* p = text;
    const bool negative = *p == Char('-');
    if (*p == Char('-') || *p == Char('+'))
        ++p;

    auto finish = [&](NumberTextClass positive, NumberTextClass negativeClass, const Char* end) {
        result.kind = negative ? negativeClass : positive;
        result.used = static_cast<int>(end - text);
        return result;
    };
    if (const int length = MatchWord(p, InfinityWords))
        return finish(NumberTextClass::Infinity, NumberTextClass::NegativeInfinity, p + length);
    if (const int length = MatchWord(p, NaNWords))
        return finish(NumberTextClass::NaN, NumberTextClass::NegativeNaN, SkipNaNTailOf(p + length));

    bool anyDigit = false;
    while (IsAsciiDigitChar(Wide(*p))) {
        ++p;
        anyDigit = true;
    }
    const bool separatorHere =
        separator == Char(0) ? (*p == Char('.') || *p == Char(',')) : *p == separator;
    if (separatorHere) {
        const Char found = *p;
        const Char* afterSeparator = p + 1;
        bool fractionDigit = false;
        while (IsAsciiDigitChar(Wide(*afterSeparator))) {
            ++afterSeparator;
            fractionDigit = true;
        }
        // A separator counts only with a digit on at least one side: "5." and ".5" pass, while a
        // lone point is no number and leaves the caller's separator as it was.
        if (anyDigit || fractionDigit) {
            if (separator == Char(0))
                separator = found;
            p = afterSeparator;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return result;
    // The exponent is taken only with a digit after its optional sign; for "1e" the position stays
    // before the e and used is 1.
    if (*p == Char('e') || *p == Char('E')) {
        const Char* exponent = p + 1;
        if (*exponent == Char('+') || *exponent == Char('-'))
            ++exponent;
        if (IsAsciiDigitChar(Wide(*exponent))) {
            while (IsAsciiDigitChar(Wide(*exponent)))
                ++exponent;
            p = exponent;
        }
    }
    // In "-1.#IND" the number part ends after the point, and the word after "#" turns the result
    // into a negative NaN with used 7. If neither word list matches, the plain number ends before
    // the "#".
    if (*p == Char('#')) {
        if (const int length = MatchWord(p + 1, InfinityWords))
            return finish(NumberTextClass::Infinity, NumberTextClass::NegativeInfinity, p + 1 + length);
        if (const int length = MatchWord(p + 1, NaNWords))
            return finish(NumberTextClass::NaN, NumberTextClass::NegativeNaN, SkipNaNTailOf(p + 1 + length));
    }
    return finish(NumberTextClass::Number, NumberTextClass::NegativeNumber, p);
}

} // namespace

int DigitValue(wchar_t c)
{
    const unsigned digit = DigitOf(c);
    return digit < 36 ? static_cast<int>(digit) : -1;
}

const wchar_t* SkipWhiteSpace(const wchar_t* text)
{
    if (text == nullptr)
        return nullptr;
    NumberCursor<wchar_t> cursor{text};
    SkipNumberSpace(cursor);
    return cursor.at;
}

// Passes digits below the radix: "777x" is passed up to the x in radix 8, but not at all in radix
// 7, where 7 is no digit.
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

// A text shorter than the prefix differs at its terminator, which ends the loop before anything
// beyond it is read. An empty prefix matches any text that is not null.
bool StartsWithNoCase(const wchar_t* text, const wchar_t* prefix)
{
    if (text == nullptr || prefix == nullptr)
        return false;
    for (; *prefix != L'\0'; ++text, ++prefix) {
        if (AsciiLowerChar(*text) != AsciiLowerChar(*prefix))
            return false;
    }
    return true;
}

NumberTextSyntax ClassifyNumberText(wchar_t& separator, const wchar_t* text)
{
    return Classify(separator, text);
}

NumberTextSyntax ClassifyNumberText(char& separator, const char* text)
{
    return Classify(separator, text);
}

// Unlike the pointer helpers above, this one reads position at once, so it must not be null.
const wchar_t* SkipNaNTail(const wchar_t* position)
{
    return SkipNaNTailOf(position);
}

} // namespace zk
