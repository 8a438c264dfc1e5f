/*
 * Reads 64-bit integers whose radix is marked by a table entry before or after the digits. The
 * table is filled first; the two parse functions then skip white space and a sign and hand the
 * rest to one shared reader. That reader tries prefixes, then suffixes, then plain decimal, and
 * returns the digits with their radix and end. The parse functions turn this into a value, or use
 * the caller's default when the digits do not fit or contradict the suffix, and clear the error
 * flag once a value is accepted.
 */
#include "zk/value/radix_prefix.h"

#include "zk/value/int64_bits.h"
#include "zk/value/number_scan.h"
#include "zk/value/number_syntax.h"

#include <limits>

namespace zk {
namespace {

struct Digits {
    uint64_t magnitude = 0;
    const wchar_t* end = nullptr;
    bool rangeError = false;
};

// The digits of the radix at p, without a sign or a prefix of their own.
Digits ReadDigits(const wchar_t* p, int radix)
{
    Digits digits;
    digits.end = p;
    // A read in the manner of strtoull would accept white space and a sign here. Demanding a digit
    // first keeps the -5 of "0x-5" from being read after the prefix; the magnitude is then 0 and
    // the end stays at p.
    const int first = DigitValue(*p);
    if (first < 0 || first >= radix)
        return digits;
    // Read as strtoull reads them: radix 16 steps over a "0x" of its own.
    const IntegerScan<wchar_t> scan = ScanInteger(p, UnsignedRules(radix));
    digits.magnitude = scan.bits;
    digits.end = scan.end;
    digits.rangeError = scan.status == IntegerScanStatus::OutOfRange;
    return digits;
}

// The radix, the digits and the characters after them for the text after
// the sign.
struct Marked {
    int radix = 10;
    Digits digits;
    const wchar_t* end = nullptr;
    bool suffixMismatch = false;
};

Marked ReadMarkedDigits(const wchar_t* p, const RadixPrefixTable& table)
{
    Marked marked;
    const RadixMatch prefix = table.FindPrefix(p);
    if (prefix.length > 0) {
        marked.radix = prefix.radix;
        marked.digits = ReadDigits(p + prefix.length, prefix.radix);
        marked.end = marked.digits.end;
        return marked;
    }
    const RadixMatch suffix = table.FindSuffix(p);
    if (suffix.length > 0) {
        marked.radix = suffix.radix;
        marked.digits = ReadDigits(p, suffix.radix);
        // For "0x1Fh" with the default suffixes, X matches after the single digit 0, but the
        // radix-16 read steps over "0x" and ends after 4 characters. 4 differs from 1, so the text
        // contradicts its suffix.
        marked.suffixMismatch = marked.digits.end - p != suffix.digitCount;
        marked.end = p + suffix.digitCount + suffix.length;
        return marked;
    }
    marked.digits = ReadDigits(p, 10);
    marked.end = marked.digits.end;
    return marked;
}

} // namespace

bool RadixPrefixTable::Add(RadixPrefix prefix)
{
    if (!prefix.IsUsable())
        return false;
    entries_.push_back(std::move(prefix));
    return true;
}

void RadixPrefixTable::AddDefaults(RadixPrefixStyle style)
{
    struct Default {
        const wchar_t* text;
        int radix;
    };
    static constexpr Default kCPrefixes[] = {{L"0X", 16}, {L"0H", 16}, {L"0O", 8}, {L"0B", 2}};
    static constexpr Default kSuffixes[] = {{L"X", 16}, {L"H", 16}, {L"O", 8}, {L"B", 2}};
    static constexpr Default kHashPrefixes[] = {{L"#X", 16}, {L"#H", 16}, {L"#O", 8}, {L"#B", 2}};
    const Default* list = style == RadixPrefixStyle::Suffixes       ? kSuffixes
                          : style == RadixPrefixStyle::HashPrefixes ? kHashPrefixes
                                                                    : kCPrefixes;
    const RadixPosition position = style == RadixPrefixStyle::Suffixes ? RadixPosition::Suffix : RadixPosition::Prefix;
    // Each list has four entries, which this count must match. They are appended, so a second call
    // adds them again.
    for (int i = 0; i < 4; ++i)
        Add({list[i].text, list[i].radix, position});
}

// The first match in the order of adding wins, not the longest: an entry "0" added before "0X"
// would hide it.
RadixMatch RadixPrefixTable::FindPrefix(const wchar_t* position) const
{
    if (position != nullptr) {
        for (const RadixPrefix& entry : entries_) {
            if (entry.position == RadixPosition::Prefix && StartsWithNoCase(position, entry.text.c_str()))
                return {entry.radix, static_cast<int>(entry.text.size()), 0};
        }
    }
    return {};
}

RadixMatch RadixPrefixTable::FindSuffix(const wchar_t* position) const
{
    RadixMatch best;
    if (position == nullptr)
        return best;
    for (const RadixPrefix& entry : entries_) {
        if (entry.position != RadixPosition::Suffix)
            continue;
        const int run = static_cast<int>(SkipRadixDigits(position, entry.radix) - position);
        // The suffix text may itself be a digit of the radix ("B" in hex).
        for (int digits = run; digits > best.digitCount; --digits) {
            if (StartsWithNoCase(position + digits, entry.text.c_str())) {
                // For "1Bh" the hex run is 1B and h follows, giving 2 digits; the binary B entry
                // could offer only 1 and loses. Only a longer run replaces the best, so a tie
                // keeps the earlier entry, and a suffix without digits does not match.
                best = {entry.radix, static_cast<int>(entry.text.size()), digits};
                break;
            }
        }
    }
    return best;
}

// 0xFF at width 8 becomes -1. 0x1FF also yields -1 from its low 8 bits but sets the overflow and
// error flags; the value is stored in both cases.
void ApplySignExtension(Int64ParseResult& result, int width)
{
    bool overflow = false;
    result.value = SignExtendBits(static_cast<unsigned>(width), static_cast<uint64_t>(result.value), &overflow);
    if (overflow) {
        result.widthOverflow = true;
        result.error = true;
    }
}

Int64ParseResult ParseInt64WithPrefixes(const wchar_t* text, const RadixPrefixTable& table, int width,
                                        int64_t defaultValue)
{
    Int64ParseResult result;
    if (text == nullptr)
        return result;
    const wchar_t* p = SkipWhiteSpace(text);
    const bool negative = *p == L'-';
    if (*p == L'-' || *p == L'+')
        ++p;
    const Marked marked = ReadMarkedDigits(p, table);
    result.radix = marked.radix;
    // Set before the checks below, so a number out of range still reports its characters:
    // 9223372036854775808 gives the default with used 19.
    result.used = static_cast<int32_t>(marked.end - text);
    result.complete = *marked.end == L'\0';
    if (marked.suffixMismatch) {
        result.used = TextLength(text);
        result.complete = true;
        result.value = defaultValue;
        return result;
    }
    const uint64_t magnitude = marked.digits.magnitude;
    // The negative side reaches one further: 2^63 is allowed after a minus, giving the smallest
    // int64_t, but not without one.
    const uint64_t limit = negative ? uint64_t{1} << 63 : static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
    // Decimal numbers must fit; other radices give the bit pattern.
    if (marked.digits.rangeError || (marked.radix == 10 && magnitude > limit)) {
        result.value = defaultValue;
        return result;
    }
    // Negating in unsigned arithmetic is defined for 2^63 too, where negating the signed value
    // would overflow.
    result.value = static_cast<int64_t>(negative ? ~magnitude + 1 : magnitude);
    result.error = false;
    if (marked.radix == 16 && width > 0)
        ApplySignExtension(result, width);
    return result;
}

UInt64ParseResult ParseUInt64WithPrefixes(const wchar_t* text, const RadixPrefixTable& table, uint64_t defaultValue)
{
    UInt64ParseResult result;
    if (text == nullptr)
        return result;
    const wchar_t* p = SkipWhiteSpace(text);
    if (*p == L'+')
        ++p;
    const Marked marked = ReadMarkedDigits(p, table);
    result.radix = marked.radix;
    result.used = static_cast<int32_t>(marked.end - text);
    result.complete = *marked.end == L'\0';
    if (marked.suffixMismatch) {
        result.used = TextLength(text);
        result.complete = true;
        result.value = defaultValue;
        return result;
    }
    if (marked.digits.rangeError) {
        result.value = defaultValue;
        return result;
    }
    result.value = marked.digits.magnitude;
    result.error = false;
    return result;
}

} // namespace zk
