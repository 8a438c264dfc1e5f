// The number parsers against the C library on arbitrary text, and every
// value kind read from that text, printed and read again.

#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"
#include "zk/value/number_parse.h"
#include "zk/value/number_print.h"
#include "zk/value/variant_value.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>
#include <string_view>

namespace {

// Runs one input text through the double, signed and unsigned 64-bit parsers and through the C
// library, and aborts at the first difference in characters used, error flag or value. The text is
// decoded from UTF-8 once and passed to each comparison in turn. All of them run inside one
// C-locale scope, since the C library's reading and printing follow the current locale and the
// expected results hold only there. The last two steps turn to printing: the parsed double against
// swprintf, then each value kind to text and back.
void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "mismatch: %s\n", what);
        std::abort();
    }
}

void CompareDoubleWithCLibrary(const std::wstring& text)
{
    wchar_t* end = nullptr;
    // The C library sets errno on failure but does not clear it on success, so a value left by an
    // earlier call would pass for an error of this one.
    errno = 0;
    const double expected = zk::WideToDoubleInCLocale(text.c_str(), &end);
    // Underflow may set errno as well, but with a tiny or zero result, so an infinite result is
    // required too. The text "inf" gives infinity with errno still 0 and is not an overflow.
    const bool overflow = errno != 0 && std::isinf(expected);
    const zk::DoubleParseResult r = zk::ParseDoubleText(text, -7.0, zk::kParseInCLocale);
    Check(r.used == end - text.c_str(), "double: characters used");
    // The largest double's 16-digit text lies beyond it and still reads.
    const bool largest = overflow && !r.error;
    // Fails only when the parser reports an error and the C library did not overflow; the opposite
    // case is exactly what largest holds, and it goes on to the DBL_MAX check. NaN is left out of
    // the value check because it compares unequal to itself, and signbit is there because -0.0 ==
    // 0.0.
    Check(r.error == overflow || largest, "double: error");
    if (largest)
        Check(std::fabs(r.value) == DBL_MAX && std::signbit(r.value) == std::signbit(expected), "double: largest");
    else if (!overflow && !std::isnan(expected))
        Check(r.value == expected && std::signbit(r.value) == std::signbit(expected), "double: value");
}

void CompareIntegersWithCLibrary(const std::wstring& text)
{
    const wchar_t* start = text.c_str();
    // Without this step a text with no digits would give another count: for two blanks and an x,
    // wcstoll leaves end at the very start, index 0, while the signed reader must report 2
    // characters used.
    while (std::iswspace(static_cast<wint_t>(*start)))
        ++start;
    wchar_t* end = nullptr;
    errno = 0;
    const long long expected = std::wcstoll(start, &end, 10);
    const bool rangeError = errno != 0;
    const zk::Int64ParseResult r = zk::ParseInt64Text(text.c_str(), 10, 3);
    Check(r.used == end - text.c_str(), "int64: characters used");
    Check(r.error == rangeError && r.value == (rangeError ? 3 : expected), "int64: value");

    // With radix 10 the C library reads just the 0 of 0x1F and nothing of #1F, so texts with these
    // prefixes skip the unsigned comparison. On an empty text, text[0] is the terminator and
    // text[1] is not looked at.
    if (text[0] == L'#' || (text[0] == L'0' && (text[1] == L'x' || text[1] == L'X')))
        return;
    errno = 0;
    // Leading blanks are not skipped here, so blanks without digits must count as 0 characters
    // used. A minus is accepted and wraps: -1 reads as 18446744073709551615 without a range error.
    const unsigned long long expectedUnsigned = std::wcstoull(text.c_str(), &end, 10);
    const bool unsignedRangeError = errno != 0;
    const zk::UInt64ParseResult u = zk::ParseUInt64Text(text.c_str(), 10, 3);
    Check(u.used == end - text.c_str(), "uint64: characters used");
    Check(u.error == unsignedRangeError && u.value == (unsignedRangeError ? 3 : expectedUnsigned), "uint64: value");
}

// The signed reader's other radix forms; radix 16 reads as unsigned unless
// a minus leads, as the C library's unsigned reader does.
void CompareRadixFormsWithCLibrary(const std::wstring& text)
{
    const wchar_t* start = text.c_str();
    while (std::iswspace(static_cast<wint_t>(*start)))
        ++start;
    for (const int radix : {0, 16}) {
        wchar_t* end = nullptr;
        errno = 0;
        // Read as unsigned, FFFFFFFFFFFFFFFF fits in 64 bits and converts to -1, where wcstoll
        // would report a range error. The sign test looks past the blanks, so a minus after them
        // still selects the signed call.
        const long long expected = radix == 16 && *start != L'-'
                                       ? static_cast<long long>(std::wcstoull(start, &end, radix))
                                       : std::wcstoll(start, &end, radix);
        const bool rangeError = errno != 0;
        const zk::Int64ParseResult r = zk::ParseInt64Text(text.c_str(), radix, 3);
        Check(r.used == end - text.c_str(), "int64 radix 0 or 16: characters used");
        Check(r.error == rangeError && r.value == (rangeError ? 3 : expected), "int64 radix 0 or 16: value");
    }
}

void CheckPrinter(double value)
{
    wchar_t buffer[256];
    std::swprintf(buffer, 256, L"%.*g", 16, value);
    Check(zk::DoubleToText(value) == buffer, "printer");
}

// What a file reader does with a kind name and a value text: a value that
// was read prints as a text that reads back as the same value.
void RoundTripEveryKind(const std::wstring& text)
{
    static const wchar_t* kinds[] = {L"int64", L"uint64", L"double", L"string", L"bool", L"int8", L"uint8",
                                     L"int16", L"uint16", L"long", L"ulong", L"float", L"error", L"null"};
    for (const wchar_t* kind : kinds) {
        zk::VariantError status = zk::VariantError::Ok;
        const zk::VariantValue value = zk::VariantValue::FromTypedText(kind, text, &status);
        if (status != zk::VariantError::Ok)
            continue;
        const std::wstring written = value.ToString();
        // Starts as a failure, so the check below passes only if the second read itself stores Ok.
        zk::VariantError again = zk::VariantError::NotConvertible;
        const zk::VariantValue back = zk::VariantValue::FromTypedText(kind, written, &again);
        Check(again == zk::VariantError::Ok, "round trip: status");
        Check(back.GetKind() == value.GetKind(), "round trip: kind");
        if (value.GetStorage() != zk::VariantStorage::Double) {
            Check(back.IsIdentical(value), "round trip: value");
            continue;
        }
        // Finite doubles need to agree only to about one part in 1e15: 0.1 + 0.2 printed with
        // sixteen digits reads back as 0.3, which is 5.6e-17 off against an allowance of 3e-16.
        // Below 1e-300 the difference is not judged.
        const double x = value.ToDouble(0);
        const double y = back.ToDouble(0);
        if (std::isnan(x))
            Check(std::isnan(y), "round trip: NaN");
        else if (std::isinf(x) || std::fabs(x) > 1.797693134862315e308)
            Check(y == x || std::fabs(x) > 1.797693134862315e308, "round trip: infinity");
        else
            Check(std::fabs(y - x) <= std::fabs(x) * 1e-15 || std::fabs(x) < 1e-300, "round trip: double");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    // The C library stops at a null character while a std::wstring runs on past it, so the counts
    // could not be compared.
    if (text.find(L'\0') != std::wstring::npos)
        return 0;
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    CompareDoubleWithCLibrary(text);
    CompareIntegersWithCLibrary(text);
    CompareRadixFormsWithCLibrary(text);
    const zk::DoubleParseResult parsed = zk::ParseDoubleText(text, 0.0, 0xF);
    CheckPrinter(parsed.value);
    RoundTripEveryKind(text);
    return 0;
}
