#include "zk/input/typed_number.h"

#include "zk/input/syntax_checker.h"
#include "zk/value/number_scan.h"

#include <cfloat>
#include <cmath>
#include <string>

namespace zk {

bool ReadTypedDouble(std::wstring_view text, double& value)
{
    if (!SyntaxCheckerDouble().IsValidText(text))
        return false;
    // The scanner sees the typed form with a point and nothing else: no
    // digits of other scripts, no white space, words or hexadecimal.
    std::wstring pointed(text);
    for (wchar_t& c : pointed) {
        if (c == L',')
            c = L'.';
        else if (!IsAsciiDigitChar(c) && c != L'.' && c != L'+' && c != L'-' && c != L'e' && c != L'E')
            return false;
    }
    const DoubleScan<wchar_t> scan = ScanDouble(pointed.c_str(), kScanInCLocale);
    if (scan.status != DoubleScanStatus::Ok || scan.end != pointed.c_str() + pointed.size())
        return false;
    // Below the normal range is a range error as well: a subnormal keeps
    // too few digits, and a zero read from nonzero digits would be silent.
    const size_t exponent = pointed.find_first_of(L"eE");
    const bool nonzeroDigits = pointed.find_first_of(L"123456789") < exponent;
    if (std::fabs(scan.value) < DBL_MIN && nonzeroDigits)
        return false;
    value = scan.value;
    return true;
}

namespace {

// The digits of a hex field's text with up to sixteen significant ones; the
// count of significant digits goes with them.
bool ReadHexFieldBits(std::wstring_view text, uint64_t& bits, int& significant)
{
    std::wstring_view digits = text;
    if (digits.size() > 2 && digits[0] == L'0' && (digits[1] == L'x' || digits[1] == L'X'))
        digits.remove_prefix(2);
    else if (!digits.empty() && (digits.back() == L'h' || digits.back() == L'H'))
        digits.remove_suffix(1);
    if (digits.empty())
        return false;
    bits = 0;
    significant = 0;
    for (const wchar_t c : digits) {
        const unsigned digit = DigitOf(c);
        if (digit >= 16)
            return false;
        if (significant == 0 && digit == 0)
            continue;
        if (++significant > 16)
            return false;
        bits = bits << 4 | digit;
    }
    return true;
}

} // namespace

bool ReadHexFieldText(std::wstring_view text, int32_t& value)
{
    uint64_t bits = 0;
    int significant = 0;
    if (!ReadHexFieldBits(text, bits, significant))
        return false;
    // Beyond eight digits only the field's own sign-extended form reads back:
    // the upper 33 bits all set.
    if (significant > 8 && (bits >> 31) != 0x1FFFFFFFFu)
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

bool ReadUnsignedHexFieldText(std::wstring_view text, uint32_t& value)
{
    uint64_t bits = 0;
    int significant = 0;
    if (!ReadHexFieldBits(text, bits, significant) || significant > 8)
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}

} // namespace zk
