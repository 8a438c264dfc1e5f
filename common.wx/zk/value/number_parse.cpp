/*
 * Turns wide text into integers and doubles, and reports with each value how many characters were
 * read, whether that was the whole text and whether the conversion failed. Signed integers first
 * try two short readers for plain digits and fall back to the general scan, whose outcome Finish
 * translates into a result; unsigned ones strip a prefix and go straight to the scan. Doubles try
 * the infinity and NaN words, then the scan, then the suffixes the options allow. The overloads
 * for sized text call the pointer ones and decide completeness again from the known size. Nothing
 * is kept between calls.
 */
#include "zk/value/number_parse.h"

#include "zk/value/number_scan.h"
#include "zk/value/number_syntax.h"

#include <cerrno>
#include <cmath>
#include <limits>

namespace zk {
namespace {

// With "inf" in front, "infinity" would match after three characters and leave "inity" unread. The
// words are in lower case because the matcher expects them so.
constexpr const wchar_t* kInfinityWords[] = {L"infinity", L"inf"};
constexpr const wchar_t* kNaNWords[] = {L"snan", L"qnan", L"nan%", L"nanq", L"nans", L"nan", L"ind"};

bool IsDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

int32_t Distance(const wchar_t* from, const wchar_t* to)
{
    return static_cast<int32_t>(to - from);
}

// The common end of the integer parsers: how much was read from `from`, and
// the value or, on a range error, the caller's default. Without digits the
// value is 0 and nothing fails, as with the C library.
template <typename Result, typename Value>
Result Finish(Result result, const wchar_t* from, const IntegerScan<wchar_t>& scan, Value defaultValue)
{
    // Leaves before anything else is filled in, so a bad radix keeps error true, used 0 and
    // complete false: "12" in radix 1 with default 3 gives just the 3.
    if (scan.status == IntegerScanStatus::BadRadix) {
        result.value = defaultValue;
        return result;
    }
    // Set on a range error too, so the caller can step over the number: twenty nines give the
    // default, yet used is 20.
    result.used = Distance(from, scan.end);
    result.complete = *scan.end == L'\0';
    result.digits = scan.status != IntegerScanStatus::NoDigits;
    const bool rangeError = scan.status == IntegerScanStatus::OutOfRange;
    result.value = rangeError ? defaultValue : static_cast<Value>(scan.bits);
    result.error = rangeError;
    return result;
}

// A plain number read: `used` characters, then `next`.
bool Read(Int64ParseResult& result, int64_t value, int used, wchar_t next)
{
    result.value = value;
    result.used = used;
    result.complete = next == L'\0';
    result.digits = true;
    result.error = false;
    return true;
}

// Plain decimal digits from the first character on, the text files and
// fields hold most (indexes, panel numbers, levels), read without the
// general scan. Up to 18 digits cannot overflow; under radix 0 a leading
// "0" is a marker, left to the hexadecimal reader below or the general scan,
// as is anything with space, a sign or no digit in front.
bool ReadPlainDecimal(const wchar_t* text, int radix, Int64ParseResult& result)
{
    // The largest number of 18 digits, 999999999999999999, is below INT64_MAX
    // (9223372036854775807), while 19 nines are above it.
    constexpr int kDigitsWithoutOverflow = 18;
    if (radix != 10 && (radix != 0 || text[0] == L'0'))
        return false;
    uint64_t value = 0;
    int count = 0;
    // The loop may take a 19th digit, which is how a number that is too long is noticed; even 19
    // nines still fit the uint64_t. The terminating null is no digit and ends the loop.
    for (; count <= kDigitsWithoutOverflow && IsDigit(text[count]); ++count)
        value = value * 10 + static_cast<uint64_t>(text[count] - L'0');
    // Refusing leaves the result untouched, so the next reader starts from the initial record.
    if (count == 0 || count > kDigitsWithoutOverflow)
        return false;
    return Read(result, static_cast<int64_t>(value), count, text[count]);
}

int HexDigitValue(wchar_t c)
{
    if (IsDigit(c))
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

// The other plain forms files hold: "0x" and hexadecimal digits under radix
// 0 or 16, bare hexadecimal digits under radix 16, up to 15 digits, which
// cannot overflow; and a lone "0" under radix 0, followed by no digit and no
// prefix letter. Anything else takes the general scan.
bool ReadPlainHexadecimal(const wchar_t* text, int radix, Int64ParseResult& result)
{
    // Fifteen digits are 60 bits and stay positive; a sixteenth could reach the sign bit, and then
    // the radix decides whether that is an overflow.
    constexpr int kDigitsWithoutOverflow = 15;
    if (radix != 0 && radix != 16)
        return false;
    const bool prefix = text[0] == L'0' && (text[1] == L'x' || text[1] == L'X');
    // Under radix 0, "0;" is a finished zero with one character used, but "017" is octal and is
    // left to the general scan.
    if (radix == 0 && !prefix) {
        if (text[0] != L'0' || IsDigit(text[1]))
            return false;
        return Read(result, 0, 1, text[1]);
    }
    const int offset = prefix ? 2 : 0;
    uint64_t value = 0;
    int count = 0;
    for (int digit = 0; count <= kDigitsWithoutOverflow && (digit = HexDigitValue(text[offset + count])) >= 0;
         ++count)
        value = value * 16 + static_cast<uint64_t>(digit);
    // "0x" without a digit behind it is refused here as well; the general scan then reads the "0"
    // alone and stops before the "x".
    if (count == 0 || count > kDigitsWithoutOverflow)
        return false;
    return Read(result, static_cast<int64_t>(value), offset + count, text[offset + count]);
}

} // namespace

// The counts are written by hand and must follow the arrays when a word is added or removed.
const WordList InfinityWords{kInfinityWords, 2};
const WordList NaNWords{kNaNWords, 7};

int SwapErrno(int value)
{
    const int before = errno;
    errno = value;
    return before;
}

Int64ParseResult ParseInt64Text(const wchar_t* text, int radix, int64_t defaultValue)
{
    Int64ParseResult result;
    result.radix = radix;
    // A null text returns the initial record, with value 0 rather than the default. The order of
    // the two readers is free of conflict, as each returns false for the forms it does not know.
    if (text == nullptr || ReadPlainDecimal(text, radix, result) || ReadPlainHexadecimal(text, radix, result))
        return result;
    NumberCursor<wchar_t> cursor{text};
    SkipNumberSpace(cursor);
    // The space is skipped first so that the "-" is found behind it. Without a minus, radix 16
    // reads as unsigned and sixteen F become -1; "-ff" needs the signed rules to become -255.
    const IntegerRules rules = radix == 16 && *cursor.at != L'-' ? UnsignedRules(16) : SignedRules(radix);
    // Counts from the start of the text, not from the cursor, so skipped space is included: "
    // -42x" uses 5 characters.
    return Finish(result, text, ScanInteger(cursor.at, rules), defaultValue);
}

Int64ParseResult ParseInt64Text(SizedText text, int radix, int64_t defaultValue)
{
    Int64ParseResult result = ParseInt64Text(text.chars, radix, defaultValue);
    result.complete = static_cast<size_t>(result.used) == text.size;
    return result;
}

UInt64ParseResult ParseUInt64Text(const wchar_t* text, int radix, uint64_t defaultValue)
{
    UInt64ParseResult result;
    result.radix = radix;
    if (text == nullptr)
        return result;

    const wchar_t* p = text;
    // Both prefixes are accepted one after the other, "#" first, and only at the very start of the
    // text. They change the radix of the scan, while result.radix keeps what the caller passed.
    if (*p == L'#') {
        ++p;
        radix = 16;
    }
    if (p[0] == L'0' && (p[1] == L'x' || p[1] == L'X')) {
        p += 2;
        radix = 16;
    }
    return Finish(result, p, ScanInteger(p, UnsignedRules(radix)), defaultValue);
}

UInt64ParseResult ParseUInt64Text(SizedText text, int radix, uint64_t defaultValue)
{
    UInt64ParseResult result = ParseUInt64Text(text.chars, radix, defaultValue);
    const wchar_t* afterPrefix = text.chars;
    if (*afterPrefix == L'#')
        ++afterPrefix;
    if (afterPrefix[0] == L'0' && (afterPrefix[1] == L'x' || afterPrefix[1] == L'X'))
        afterPrefix += 2;
    // The prefix is stepped over again because used leaves it out: "0x10" has 2 prefix characters
    // and 2 digits, which together match the size 4. The two places must accept the same prefixes.
    const size_t consumed = static_cast<size_t>(afterPrefix - text.chars) + static_cast<size_t>(result.used);
    result.complete = consumed == text.size;
    return result;
}

DoubleParseResult ParseDoubleText(const wchar_t* text, double defaultValue, unsigned options)
{
    DoubleParseResult result;
    result.value = defaultValue;
    if (text == nullptr)
        return result;

    const wchar_t* afterSign = text + (*text == L'-' || *text == L'+' ? 1 : 0);
    // Every word starts with a letter: numbers skip the word lists.
    if ((options & kParseSpecialWords) && !IsDigit(*afterSign) && *afterSign != L'.') {
        const wchar_t* p = afterSign;
        const bool negative = *text == L'-';
        if (const int length = MatchWordList(p, InfinityWords)) {
            p += length;
            result.value = negative ? -std::numeric_limits<double>::infinity()
                                    : std::numeric_limits<double>::infinity();
            result.used = Distance(text, p);
            result.complete = *p == L'\0';
            result.error = false;
            return result;
        }
        // The sign is dropped and each word, "snan" included, gives a quiet NaN. The tail belongs
        // to the word: "nan(ind)" uses 8 characters, "-nan123" uses 7.
        if (const int length = MatchWordList(p, NaNWords)) {
            p = SkipNaNTail(p + length);
            result.value = std::numeric_limits<double>::quiet_NaN();
            result.used = Distance(text, p);
            result.complete = *p == L'\0';
            result.error = false;
            return result;
        }
    }

    const DoubleScan<wchar_t> scan = ScanDouble(text, (options & kParseInCLocale) ? kScanInCLocale : 0u);
    const wchar_t* end = scan.end;
    // Text without a number is no error and gives 0, not the default; the default is kept for null
    // and overflow.
    double value = scan.status == DoubleScanStatus::NoNumber ? 0.0 : scan.value;
    const bool rangeError = scan.status == DoubleScanStatus::Overflow;

    if ((options & kParseHashSuffix) && *end == L'#') {
        // The end moves only when a word follows, so "1.#" stops before the "#" with 2 characters
        // used, while "1.#INF" uses 6. The sign bit is asked instead of a comparison with zero, so
        // that a minus in front of a zero counts too.
        if (const int length = MatchWordList(end + 1, InfinityWords)) {
            value = std::signbit(value) ? -std::numeric_limits<double>::infinity()
                                        : std::numeric_limits<double>::infinity();
            end += 1 + length;
        } else if (const int nanLength = MatchWordList(end + 1, NaNWords)) {
            value = std::numeric_limits<double>::quiet_NaN();
            end += 1 + nanLength;
        }
    }
    if (options & kParseUnitPrefix) {
        const UnitPrefix prefix = UnitPrefixFactor(end);
        // For "2.5k" the number ends after 3 characters; the prefix adds one and multiplies by
        // 1000, giving 2500.
        if (prefix.used > 0) {
            end += prefix.used;
            value *= prefix.factor;
        }
    }

    result.used = Distance(text, end);
    result.complete = *end == L'\0';
    if (!rangeError) {
        result.value = value;
        result.error = false;
    }
    return result;
}

DoubleParseResult ParseDoubleText(SizedText text, double defaultValue, unsigned options)
{
    DoubleParseResult result = ParseDoubleText(text.chars, defaultValue, options);
    result.complete = static_cast<size_t>(result.used) == text.size;
    return result;
}

int MatchWordList(const wchar_t* position, const wchar_t* const* words, int count)
{
    if (position == nullptr || words == nullptr)
        return 0;
    return MatchLowerCaseWord(position, words, count);
}

int MatchWordList(const wchar_t* position, const WordList& list)
{
    return MatchWordList(position, list.words, list.count);
}

UnitPrefix UnitPrefixFactor(const wchar_t* position)
{
    if (position == nullptr)
        return {};
    // Must come before the switch, where the "d" of "da" would be taken as 0.1 with one character
    // used.
    if (position[0] == L'd' && position[1] == L'a')
        return {10.0, 2};
    switch (position[0]) {
    case L'Y': return {1e24, 1};
    case L'Z': return {1e21, 1};
    case L'E': return {1e18, 1};
    case L'P': return {1e15, 1};
    case L'T': return {1e12, 1};
    case L'G': return {1e9, 1};
    case L'M': return {1e6, 1};
    case L'k': return {1e3, 1};
    case L'h': return {1e2, 1};
    case L'd': return {1e-1, 1};
    case L'c': return {1e-2, 1};
    case L'm': return {1e-3, 1};
    case L'u':
    case L'\u00B5': return {1e-6, 1};
    case L'n': return {1e-9, 1};
    case L'p': return {1e-12, 1};
    case L'f': return {1e-15, 1};
    case L'a': return {1e-18, 1};
    case L'z': return {1e-21, 1};
    case L'y': return {1e-24, 1};
    default: return {};
    }
}

bool IsDecimalDigit(const wchar_t* position)
{
    return position != nullptr && IsDigit(*position);
}

} // namespace zk
