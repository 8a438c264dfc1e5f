/*
 * Turns text into numbers on an all-or-nothing basis: a conversion counts only when the scan stops
 * exactly at the end of the view. The automatic readers strip a hexadecimal marker, pass its base
 * on to the whole-text readers and report failure through a flag they raise but don't clear, so
 * the caller sets it to false first. Short ways for plain spellings run ahead of the general parse
 * and hand over whatever they can't settle. The other helpers hash, split and mask text without
 * reading numbers from it.
 */
#include "zk/format/number_parsing.h"

#include "zk/value/number_scan.h"
#include "zk/value/number_syntax.h"

#include <algorithm>
#include <climits>
#include <cwctype>
#include <optional>

namespace zk {
namespace {

// The whole text as one integer: false without digits, with anything after
// them (a NUL too) or beyond the rules' range.
bool ScanWhole(std::wstring_view text, const IntegerRules& rules, IntegerScan<wchar_t>& scan)
{
    const wchar_t* end = text.data() + text.size();
    scan = ScanInteger(text.data(), end, rules);
    return scan.status == IntegerScanStatus::Ok && scan.end == end;
}

// The text without its base marker, and the marker's base.
std::wstring_view WithoutMarker(std::wstring_view text, int& base)
{
    const BaseMarker marker = FindBaseMarker(text.data(), text.data() + text.size());
    base = marker.radix;
    // front and back are the marker's lengths at each end. A marker alone, such as "0x", leaves an
    // empty view, which the whole-text readers then turn down.
    return text.substr(static_cast<size_t>(marker.front),
                       text.size() - static_cast<size_t>(marker.front) - static_cast<size_t>(marker.back));
}

// The most digits that always fit a Long: 9 decimal, 7 hexadecimal.
constexpr size_t kPlainDecimalDigits = 9;
// Seven hexadecimal digits reach at most 268435455 and nine decimal ones 999999999, both below
// INT32_MAX, so the loop in ReadPlainLong can't overflow.
constexpr size_t kPlainHexDigits = 7;

// Decimal digits with an optional "-", or hexadecimal ones after "#" or
// "0x", as files mostly write them: read at once. Blanks, "+", a final "H"
// and longer numbers are left to the whole-text parser, which reads these
// forms to the same values.
std::optional<int32_t> ReadPlainLong(std::wstring_view text)
{
    size_t at = 0;
    int radix = 10;
    if (!text.empty() && text[0] == L'#') {
        at = 1;
        radix = 16;
    } else if (text.size() > 1 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')) {
        at = 2;
        radix = 16;
    }
    const bool negative = radix == 10 && !text.empty() && text[0] == L'-';
    at += negative ? 1 : 0;
    const size_t digits = text.size() - at;
    // No digits covers "", "-", "#" and "0x" alike. No value here means undecided rather than
    // wrong: ParseLongAuto then tries the whole-text parser.
    if (digits == 0 || digits > (radix == 10 ? kPlainDecimalDigits : kPlainHexDigits))
        return std::nullopt;
    int32_t value = 0;
    for (; at < text.size(); ++at) {
        const int digit = DigitValue(text[at]);
        if (digit < 0 || digit >= radix)
            return std::nullopt;
        // "0x1f" goes 0 × 16 + 1 = 1, then 1 × 16 + 15 = 31.
        value = value * radix + digit;
    }
    return negative ? -value : value;
}

} // namespace

bool ParseWholeLong(std::wstring_view text, int base, int32_t& value)
{
    IntegerScan<wchar_t> scan;
    if (!ScanWhole(text, SignedRules(base), scan))
        return false;
    // The bits are read as a signed 64-bit number so that negative values compare properly; the
    // narrowing comes only after the range check. On failure value keeps what it held.
    const auto parsed = static_cast<int64_t>(scan.bits);
    if (parsed < INT32_MIN || parsed > INT32_MAX)
        return false;
    value = static_cast<int32_t>(parsed);
    return true;
}

bool ParseWholeULong(std::wstring_view text, int base, uint32_t& value)
{
    // A minus anywhere fails the text, so even "-0" is no unsigned number.
    if (text.find(L'-') != std::wstring_view::npos)
        return false;
    IntegerScan<wchar_t> scan;
    if (!ScanWhole(text, UnsignedRules(base), scan) || scan.bits > UINT32_MAX)
        return false;
    value = static_cast<uint32_t>(scan.bits);
    return true;
}

bool ParseWholeDouble(std::wstring_view text, double& value)
{
    if (text.find(L'\0') != std::wstring_view::npos)
        return false;
    // The C library's conversion needs a terminated text.
    const std::wstring copy(text);
    const DoubleScan<wchar_t> scan = ScanDouble(copy.c_str(), 0);
    // The end must match as well as the status: "1.5x" holds a number but stops before the x.
    if (scan.status == DoubleScanStatus::NoNumber || scan.end != copy.c_str() + copy.size())
        return false;
    value = scan.value;
    return true;
}

int DetectNumberBase(std::wstring& text)
{
    int base = 10;
    const std::wstring_view digits = WithoutMarker(text, base);
    if (base == 10)
        return 10;
    // digits is a view into text itself, so the upper-case form is built in a string of its own
    // before text is replaced.
    std::wstring upper(digits);
    for (wchar_t& c : upper)
        c = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(c)));
    text = std::move(upper);
    return base;
}

uint32_t ParseULongAuto(std::wstring_view text, uint32_t defaultValue, bool* error)
{
    int base = 10;
    const std::wstring_view digits = WithoutMarker(text, base);
    uint32_t value = 0;
    if (ParseWholeULong(digits, base, value))
        return value;
    if (error != nullptr)
        *error = true;
    return defaultValue;
}

int32_t ParseLongAuto(std::wstring_view text, bool* error)
{
    // A plain result returns without touching the error flag.
    if (const std::optional<int32_t> plain = ReadPlainLong(text))
        return *plain;
    int base = 10;
    const std::wstring_view digits = WithoutMarker(text, base);
    int32_t value = 0;
    if (ParseWholeLong(digits, base, value))
        return value;
    if (error != nullptr)
        *error = true;
    return 0;
}

uint16_t ParseUInt16(std::wstring_view text, bool* error)
{
    // Indexes in tables are plain decimal digits: read those at once, and
    // leave markers, blanks and signs to the whole-text parser.
    constexpr size_t kMostPlainDigits = 5;
    if (!text.empty() && text.size() <= kMostPlainDigits &&
        std::all_of(text.begin(), text.end(), [](wchar_t c) { return c >= L'0' && c <= L'9'; })) {
        uint32_t value = 0;
        for (const wchar_t c : text)
            value = value * 10 + static_cast<uint32_t>(c - L'0');
        // Five digits can reach 99999. A value such as 70000 falls through to the general parse,
        // where the range check below raises the error.
        if (value <= UINT16_MAX)
            return static_cast<uint16_t>(value);
    }
    bool failed = false;
    const uint32_t value = ParseULongAuto(text, 0, &failed);
    if (failed || value > UINT16_MAX) {
        if (error != nullptr)
            *error = true;
        return 0;
    }
    return static_cast<uint16_t>(value);
}

double ParseDoubleOr(std::wstring_view text, double defaultValue)
{
    double value = 0.0;
    return ParseWholeDouble(text, value) ? value : defaultValue;
}

uint32_t HashText(std::wstring_view text)
{
    uint32_t hash = 0;
    for (const wchar_t c : text) {
        auto code = static_cast<uint32_t>(c);
        if (code == 0)
            break;
        // Where wchar_t is 32 bits wide, one character may stand for two UTF-16 units. Splitting
        // it keeps the hash equal to that of a 16-bit wchar_t: 0x1F600 becomes 0xD83D, then
        // 0xDE00.
        if (code > 0xFFFF && code <= 0x10FFFF) {
            code -= 0x10000;
            hash = (0xD800 + (code >> 10)) + hash * 65599u;
            code = 0xDC00 + (code & 0x3FF);
        }
        hash = code + hash * 65599u;
    }
    return hash;
}

void SplitAtMiddleBlank(std::wstring_view text, std::wstring& first, std::wstring& second)
{
    // text is read again after first and second have been written, so it must not be a view into
    // either.
    first.assign(text);
    second.clear();
    const size_t middle = text.size() / 2;
    size_t best = std::wstring_view::npos;
    size_t bestDistance = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != L' ')
            continue;
        const size_t distance = i > middle ? i - middle : middle - i;
        // With <= the later blank wins a tie: in "a b c" the blanks at 1 and 3 are both one away
        // from the middle 2, and 3 is taken.
        if (best == std::wstring_view::npos || distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    if (best == std::wstring_view::npos)
        return;
    first.assign(text.substr(0, best));
    // The blank itself goes to neither part.
    second.assign(text.substr(best + 1));
}

void DigitsToEights(std::wstring& text)
{
    for (wchar_t& c : text) {
        // One character replaces another, so the length, sign, separator and unit stay as they
        // were.
        if (c >= L'0' && c <= L'9')
            c = L'8';
    }
}

} // namespace zk
