#pragma once

#include <cstdint>
#include <cwctype>
#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

// The one reader of number texts that every parser of the program calls:
// white space, sign, base markers, digit runs with their range check, and
// the decimal form of doubles with the "C" or the thread's decimal point.
// It reads narrow and wide text alike. A text ends at its NUL or at `end`,
// whichever comes first; an `end` of nullptr reads up to the NUL.
namespace zk {

template <typename Char>
struct NumberCursor {
    const Char* at;
    const Char* end = nullptr;

    bool AtEnd() const { return at == end || *at == Char(0); }
    // The character `ahead` places on, or 0 beyond the text. Looking ahead
    // is only asked for after the characters before were seen not to end it.
    Char Peek(int ahead = 0) const { return at + ahead == end ? Char(0) : at[ahead]; }
};

// Exact powers of ten: a mantissa below 2^53 multiplied or divided by one
// is the correctly rounded result.
inline constexpr double kExactPowersOf10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

inline bool IsAsciiDigitChar(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

// The value of a digit in radices up to 36 ("a"/"A" is 10), or 99.
inline unsigned DigitOf(wchar_t c)
{
    if (c >= L'0' && c <= L'9')
        return static_cast<unsigned>(c - L'0');
    if (c >= L'a' && c <= L'z')
        return static_cast<unsigned>(c - L'a' + 10);
    if (c >= L'A' && c <= L'Z')
        return static_cast<unsigned>(c - L'A' + 10);
    return 99;
}

// The C library's white-space test; ASCII answered here because it is the
// same in every locale and far cheaper.
inline bool IsNumberSpace(wchar_t c)
{
    if (static_cast<uint32_t>(c) < 0x80)
        return c == L' ' || (c >= L'\t' && c <= L'\r');
    return std::iswspace(static_cast<wint_t>(c)) != 0;
}

template <typename Char>
inline wchar_t Wide(Char c)
{
    if constexpr (sizeof(Char) == 1)
        return static_cast<wchar_t>(static_cast<unsigned char>(c));
    else
        return static_cast<wchar_t>(c);
}

template <typename Char>
void SkipNumberSpace(NumberCursor<Char>& cursor)
{
    while (!cursor.AtEnd() && IsNumberSpace(Wide(*cursor.at)))
        ++cursor.at;
}

inline wchar_t AsciiLowerChar(wchar_t c)
{
    return c >= L'A' && c <= L'Z' ? c + (L'a' - L'A') : c;
}

// Length of the first of the lower-case words that the text starts with,
// ignoring ASCII case; 0 when none matches. Null words are skipped.
template <typename Char>
int MatchLowerCaseWord(const Char* text, const wchar_t* const* words, int count)
{
    for (int i = 0; i < count; ++i) {
        const wchar_t* word = words[i];
        if (word == nullptr)
            continue;
        int length = 0;
        while (word[length] != L'\0' && AsciiLowerChar(Wide(text[length])) == word[length])
            ++length;
        if (word[length] == L'\0')
            return length;
    }
    return 0;
}

// Steps over a "+" or "-"; true for "-".
template <typename Char>
bool ReadSign(NumberCursor<Char>& cursor)
{
    const Char c = cursor.Peek();
    if (c == Char('-') || c == Char('+')) {
        ++cursor.at;
        return c == Char('-');
    }
    return false;
}

struct DigitRun {
    uint64_t value = 0;   // modulo 2^64
    int count = 0;
    bool overflow = false;  // the value went beyond the limit
};

template <typename Char, typename Radix>
DigitRun ReadDigitRunIn(NumberCursor<Char>& cursor, Radix radix, uint64_t limit, int maxDigits)
{
    const Char* p = cursor.at;
    const Char* const last = cursor.end;
    uint64_t value = 0;
    bool overflow = false;
    int count = 0;
    // One digit into the value; false at a character that is none. A NUL is
    // no digit of any radix: it ends the run like any other.
    auto take = [&](Char c) {
        unsigned digit = 0;
        if constexpr (std::is_same_v<Radix, unsigned>)
            digit = DigitOf(Wide(c));
        else
            digit = static_cast<unsigned>(Wide(c) - L'0');
        if (digit >= radix)
            return false;
        if constexpr (std::is_same_v<Radix, unsigned>) {
            uint64_t product = 0;
            uint64_t next = 0;
            const bool productOverflow = __builtin_mul_overflow(value, uint64_t{radix}, &product);
            const bool sumOverflow = __builtin_add_overflow(product, uint64_t{digit}, &next);
            overflow = overflow || productOverflow || sumOverflow || next > limit;
            value = next;
        } else {
            // A division by the known radix keeps the check off the chain
            // of multiplications.
            overflow |= value > (limit - digit) / radix;
            value = value * radix + digit;
        }
        return true;
    };
    if (last == nullptr && maxDigits == std::numeric_limits<int>::max()) {
        while (take(*p))
            ++p;
        count = static_cast<int>(p - cursor.at);
    } else {
        for (; p != last && count < maxDigits && take(*p); ++p)
            ++count;
    }
    cursor.at = p;
    return {value, count, overflow};
}

// The digits of the radix at the cursor, at most maxDigits of them.
template <typename Char>
DigitRun ReadDigitRun(NumberCursor<Char>& cursor, unsigned radix, uint64_t limit,
                      int maxDigits = std::numeric_limits<int>::max())
{
    // Decimal, by far the most common, with the radix known to the compiler.
    if (radix == 10)
        return ReadDigitRunIn(cursor, std::integral_constant<unsigned, 10>{}, limit, maxDigits);
    return ReadDigitRunIn(cursor, radix, limit, maxDigits);
}

// The whole text as digits of the radix and nothing else: formats that
// allow no white space, sign or marker. Nothing for an empty text, any
// other character or a value beyond the limit.
template <typename Char>
std::optional<uint64_t> ScanWholeDigits(const Char* text, const Char* end, unsigned radix,
                                        uint64_t limit = std::numeric_limits<uint64_t>::max())
{
    // An empty view may have no storage at all.
    if (text == end)
        return std::nullopt;
    NumberCursor<Char> cursor{text, end};
    const DigitRun run = ReadDigitRun(cursor, radix, limit);
    if (run.overflow || cursor.at != end)
        return std::nullopt;
    return run.value;
}

// Decimal digits at the cursor while the value read so far is below the
// bound, for a field whose larger values all mean the same: it never
// overflows and stops within one digit past the bound, however many digits
// follow. The bound stays below 2^64 / 10.
template <typename Char>
uint64_t ReadDigitsBelow(NumberCursor<Char>& cursor, uint64_t bound)
{
    uint64_t value = 0;
    while (value < bound && !cursor.AtEnd() && IsAsciiDigitChar(Wide(*cursor.at))) {
        value = value * 10 + static_cast<uint64_t>(Wide(*cursor.at) - L'0');
        ++cursor.at;
    }
    return value;
}

// Whether a C hexadecimal marker ("0x", "0X") stands at the cursor.
template <typename Char>
bool AtHexMarker(const NumberCursor<Char>& cursor)
{
    return cursor.Peek() == Char('0') && (cursor.Peek(1) == Char('x') || cursor.Peek(1) == Char('X'));
}

// How an integer text is read.
struct IntegerRules {
    // 2 to 36; 0 takes the C markers ("0x" hexadecimal, "0" octal, else
    // decimal). Radix 16 also steps over a "0x" marker, as the C library
    // does.
    int radix = 10;
    // The largest magnitude without and with a "-".
    uint64_t positiveLimit = std::numeric_limits<uint64_t>::max();
    uint64_t negativeLimit = std::numeric_limits<uint64_t>::max();
};

inline constexpr IntegerRules SignedRules(int radix)
{
    return {radix, uint64_t{INT64_MAX}, uint64_t{1} << 63};
}

// The unsigned rules of the C library: a "-" negates modulo 2^64.
inline constexpr IntegerRules UnsignedRules(int radix)
{
    return {radix, UINT64_MAX, UINT64_MAX};
}

enum class IntegerScanStatus : int {
    Ok = 0,
    NoDigits = 1,      // nothing read; end is where the scan began
    OutOfRange = 2,    // the magnitude is beyond the limit of its sign
    BadRadix = 3,
};

template <typename Char>
struct IntegerScan {
    const Char* end = nullptr;
    uint64_t bits = 0;  // the value, a negative one in two's complement
    int radix = 10;
    bool negative = false;
    IntegerScanStatus status = IntegerScanStatus::NoDigits;
};

// White space, a sign, the radix's marker and digits, as strtoll and
// strtoull read them: without digits nothing is read, and "0x" without a
// hexadecimal digit after it is the number 0.
template <typename Char>
IntegerScan<Char> ScanInteger(const Char* text, const Char* end, const IntegerRules& rules)
{
    IntegerScan<Char> scan;
    scan.end = text;
    if (rules.radix < 0 || rules.radix == 1 || rules.radix > 36) {
        scan.status = IntegerScanStatus::BadRadix;
        return scan;
    }
    // An empty view may have no storage at all; a null end would read it
    // as a NUL-terminated text.
    if (text == nullptr)
        return scan;
    NumberCursor<Char> cursor{text, end};
    SkipNumberSpace(cursor);
    scan.negative = ReadSign(cursor);
    int radix = rules.radix;
    if ((radix == 16 || radix == 0) && AtHexMarker(cursor) && DigitOf(Wide(cursor.Peek(2))) < 16) {
        cursor.at += 2;
        radix = 16;
    } else if (radix == 0) {
        radix = cursor.Peek() == Char('0') ? 8 : 10;
    }
    scan.radix = radix;
    const uint64_t limit = scan.negative ? rules.negativeLimit : rules.positiveLimit;
    const DigitRun run = ReadDigitRun(cursor, static_cast<unsigned>(radix), limit);
    if (run.count == 0)
        return scan;
    scan.end = cursor.at;
    if (run.overflow) {
        scan.status = IntegerScanStatus::OutOfRange;
        return scan;
    }
    scan.bits = scan.negative ? ~run.value + 1 : run.value;
    scan.status = IntegerScanStatus::Ok;
    return scan;
}

template <typename Char>
IntegerScan<Char> ScanInteger(const Char* text, const IntegerRules& rules)
{
    return ScanInteger<Char>(text, nullptr, rules);
}

// A number marker at the start of a text: "#" or "0x" in front or "h" at
// the end, any letter case.
struct BaseMarker {
    int radix = 10;
    int front = 0;  // characters of a marker in front
    int back = 0;   // characters of a marker at the end
};

template <typename Char>
BaseMarker FindBaseMarker(const Char* text, const Char* end)
{
    if (text == end)
        return {};
    if (*text == Char('#'))
        return {16, 1, 0};
    if (text + 1 != end && text[0] == Char('0') && (text[1] == Char('x') || text[1] == Char('X')))
        return {16, 2, 0};
    if (end[-1] == Char('h') || end[-1] == Char('H'))
        return {16, 0, 1};
    return {};
}

// How a double text is read.
enum DoubleScanOption : unsigned {
    kScanInCLocale = 1,  // a point, whatever the thread's locale
};

enum class DoubleScanStatus : int {
    Ok = 0,
    NoNumber = 1,   // nothing read; end is the start of the text
    Overflow = 2,   // beyond the range of a double: the value is an infinity
};

template <typename Char>
struct DoubleScan {
    const Char* end = nullptr;
    double value = 0.0;
    DoubleScanStatus status = DoubleScanStatus::NoNumber;
};

// The decimal form (digits, decimal point, digits, exponent) and every
// other form the C library's strtod reads (infinity and NaN words,
// hexadecimal). A number below the normal range reads as its subnormal or
// zero. A text beyond the largest double only through the rounding of its
// 16th significant digit, as "%.16g" writes the largest double, reads as
// that largest double. The text must end with a NUL.
DoubleScan<wchar_t> ScanDouble(const wchar_t* text, unsigned options);
DoubleScan<char> ScanDouble(const char* text, unsigned options);

// The whole text as one number in the plain decimal form files are written
// in, whatever the locale: an optional "-", digits with at most one point
// among them, an optional exponent ("e", a sign, digits). No white space,
// "+" in front, word or hexadecimal form. Nothing for any other text, nor
// for a value beyond a double's range at either end: one that would read as
// an infinity, or as zero from digits that are not all zeros.
std::optional<double> ScanPlainDecimal(std::wstring_view text);

} // namespace zk
