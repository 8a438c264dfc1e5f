// Arbitrary texts through every syntax checker and value rule of the value
// fields: nothing crashes, a checker accepts only texts whose every
// character its key filter lets through, and a text a checker accepts either
// converts to the value the C library reads from the whole of it or is an
// invalid number; never a value read from part of it.

#include "fuzz_fail.h"

#include "zk/format/value_format.h"
#include "zk/input/syntax_checker.h"
#include "zk/input/typed_number.h"
#include "zk/input/value_text_check.h"
#include "zk/platform/c_locale.h"
#include "zk/text_encoding/utf8.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cwchar>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace {

using R = zk::ValidationResult;

// Tests one direction only: an accepted text must be typable, but a typable text need not be
// accepted. An empty text passes.
bool EveryCharTypable(const zk::SyntaxChecker& checker, const std::wstring& text)
{
    for (const wchar_t c : text)
        if (!checker.IsValidChar(c))
            return false;
    return true;
}

// The C library's reading of the whole text, or none when it stops early or
// leaves the range.
template <typename Value, typename Read>
std::optional<Value> WholeReading(const std::wstring& text, Read read)
{
    wchar_t* end = nullptr;
    // The C library sets errno on failure but does not clear it on success, so an old error would
    // otherwise turn a good reading into none.
    errno = 0;
    const auto value = read(text.c_str(), &end);
    // Comparing with the end of the text rejects partial readings: for "12x" the reading stops at
    // the x and there is no value.
    if (errno != 0 || end != text.c_str() + text.size())
        return std::nullopt;
    return static_cast<Value>(value);
}

// The grade the C library's value earns in the range; beyond 32 bits it is
// an invalid number.
template <typename Range, typename Wide>
R Expected(std::optional<Wide> value, const Range& range)
{
    using Value = decltype(Range::minimum);
    // Compared in the wide type, before narrowing, so 3000000000 is an invalid number for a signed
    // range instead of wrapping to a negative one. A "-1" read by wcstoull becomes the largest
    // 64-bit value and is refused the same way.
    if (!value || *value < static_cast<Wide>(std::numeric_limits<Value>::min()) ||
        *value > static_cast<Wide>(std::numeric_limits<Value>::max()))
        return R::kInvalidNumber;
    const auto v = static_cast<Value>(*value);
    // The tolerable value goes before the limits, since it may lie outside them and is still
    // valid.
    if (range.tolerable && v == *range.tolerable)
        return R::kValid;
    return v < range.minimum ? R::kTooSmall : v > range.maximum ? R::kTooLarge : R::kValid;
}

// Makes no claim about texts the checker refuses. For the others the rule must return exactly the
// grade that Expected derives from the C library's reading, not merely agree on valid or invalid.
template <typename Checker, typename Range, typename Wide, typename Read>
void CheckIntegerKind(const std::wstring& text, const Range& range,
                      R (*rule)(std::wstring_view, const Range&), Read read, const char* what)
{
    const Checker checker;
    if (!checker.IsValidText(text))
        return;
    FuzzCheck(EveryCharTypable(checker, text), what);
    FuzzCheck(rule(text, range) == Expected(WholeReading<Wide>(text, read), range), what);
}

void CheckDouble(const std::wstring& text)
{
    const zk::SyntaxCheckerDouble checker;
    double value = 0;
    const bool read = zk::ReadTypedDouble(text, value);
    // The reverse does not hold: a text may have the right form and still not be read, as the
    // range cases below show.
    FuzzCheck(!read || checker.IsValidText(text), "double: read without the form");
    if (!checker.IsValidText(text))
        return;
    FuzzCheck(EveryCharTypable(checker, text), "double: untypable character");
    // The form allows a comma as decimal separator but the C locale reads only a point, so "1,5"
    // is compared as "1.5". The length stays the same, which keeps the end check meaningful.
    std::wstring pointed = text;
    for (wchar_t& c : pointed)
        c = c == L',' ? L'.' : c;
    wchar_t* end = nullptr;
    errno = 0;
    const double expected = zk::WideToDoubleInCLocale(pointed.c_str(), &end);
    // Kept at once, before a later call can change errno.
    const bool rangeError = errno == ERANGE;
    FuzzCheck(end == pointed.c_str() + pointed.size(), "double: the form is more than the C library reads");
    // Three cases: "1e999" may be refused or read as the largest finite double; "1e-400"
    // underflows with a range error and must be refused; everything else, a plain "0" included,
    // must be read to exactly the C library's value.
    if (std::isinf(expected))
        FuzzCheck(!read || std::fabs(value) == DBL_MAX, "double: beyond the range read");
    else if (rangeError && std::fabs(expected) < DBL_MIN)
        FuzzCheck(!read, "double: below the normal range read");
    else
        FuzzCheck(read && value == expected, "double: value");
    // With the default range no finite value is expected to be too small or too large, so the
    // grade depends on the reading alone.
    const R result = zk::CheckDoubleValue(text, zk::DoubleRange{});
    FuzzCheck(result == (read && std::isfinite(value) ? R::kValid : R::kInvalidNumber), "double: grade");
}

void CheckHexField(const std::wstring& text, const zk::SignedRange& range)
{
    const zk::SyntaxCheckerHexField checker;
    int32_t value = 0;
    const bool read = zk::ReadHexFieldText(text, value);
    FuzzCheck(!read || checker.IsValidText(text), "hex field: read without the form");
    if (!checker.IsValidText(text))
        return;
    FuzzCheck(EveryCharTypable(checker, text), "hex field: untypable character");
    const R result = zk::CheckHexFieldValue(text, range);
    // Invalid must coincide with a failed reading. Whether a value that was read is then too
    // small, too large or valid is not compared here.
    FuzzCheck((result == R::kInvalidNumber) == !read, "hex field: grade");
    if (!read)
        return;
    // Shown as the field shows it, the value reads back.
    const std::wstring shown = zk::FormatHex64(static_cast<uint64_t>(int64_t{value}), -1, L"", L"h");
    // The value is sign-extended to 64 bits before it is formatted, so -1 is shown from 64 set
    // bits and the reader has to bring that back to the 32-bit -1.
    int32_t again = 0;
    FuzzCheck(zk::ReadHexFieldText(shown, again) && again == value, "hex field: shown text reads back");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The C library's readings are the reference: in its own locale.
    zk::CLocaleScope numbers(zk::LocaleCategory::All);
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    // The C library stops at the first null character while the checkers get the whole text, so
    // the two readings could not be compared.
    if (text.find(L'\0') != std::wstring::npos)
        return 0;

    // Limits that vary with the input, so that every grade is reached.
    const auto spread = static_cast<int32_t>(size * 37 % 1000);
    // An input of 5 bytes gives a spread of 185: the signed range is -185 to 555 with -370
    // tolerable, the unsigned one 185 to 925 with 7 tolerable. An empty input leaves only 0 in
    // both ranges.
    const zk::SignedRange signedRange{-spread, spread * 3, spread % 2 ? std::optional<int32_t>(-2 * spread) : std::nullopt};
    const zk::UnsignedRange unsignedRange{static_cast<uint32_t>(spread), static_cast<uint32_t>(spread) * 5,
                                          spread % 3 ? std::optional<uint32_t>(7) : std::nullopt};

    const R length = zk::CheckStringValue(text, spread);
    FuzzCheck(length == R::kValid || length == R::kTooLong, "string: grade");
    // Length adds up when a text is doubled, so doubling the limit too must not change the grade:
    // 3 units against 2 are too long, and so are 6 against 4.
    FuzzCheck((length == R::kValid) == (zk::CheckStringValue(text + text, 2 * spread) == R::kValid), "string: units");

    CheckDouble(text);
    CheckIntegerKind<zk::SyntaxCheckerDecimal, zk::SignedRange, long long>(
        text, signedRange, zk::CheckDecimalValue, [](const wchar_t* t, wchar_t** e) { return std::wcstoll(t, e, 10); },
        "decimal");
    CheckIntegerKind<zk::SyntaxCheckerUnsignedDecimal, zk::UnsignedRange, unsigned long long>(
        text, unsignedRange, zk::CheckUnsignedDecimalValue,
        [](const wchar_t* t, wchar_t** e) { return std::wcstoull(t, e, 10); }, "unsigned decimal");
    // Base 0 lets the prefix choose the base, so "010" must be 8 and "0x10" 16 here, while the
    // decimal kinds above read "010" as 10.
    CheckIntegerKind<zk::SyntaxCheckerInt, zk::SignedRange, long long>(
        text, signedRange, zk::CheckIntValue, [](const wchar_t* t, wchar_t** e) { return std::wcstoll(t, e, 0); },
        "int");
    CheckIntegerKind<zk::SyntaxCheckerUnsignedInt, zk::UnsignedRange, unsigned long long>(
        text, unsignedRange, zk::CheckUnsignedIntValue,
        [](const wchar_t* t, wchar_t** e) { return std::wcstoull(t, e, 0); }, "unsigned int");
    // CheckHexValue takes only the two limits. With a tolerable value left in, Expected would call
    // 7 valid in the range 185 to 925 where the rule cannot know of the exception.
    const zk::UnsignedRange hexRange{unsignedRange.minimum, unsignedRange.maximum, std::nullopt};
    CheckIntegerKind<zk::SyntaxCheckerHex, zk::UnsignedRange, unsigned long long>(
        text, hexRange,
        +[](std::wstring_view t, const zk::UnsignedRange& r) { return zk::CheckHexValue(t, r.minimum, r.maximum); },
        [](const wchar_t* t, wchar_t** e) { return std::wcstoull(t, e, 16); }, "hex");
    CheckHexField(text, signedRange);

    // Runs through all combinations of the four low flag bits. Only the typing rule is checked, as
    // no C library reading is used for times.
    for (uint32_t flags = 0; flags < 16; ++flags) {
        const zk::SyntaxCheckerTime clock(flags);
        if (clock.IsValidText(text))
            FuzzCheck(EveryCharTypable(clock, text), "time: untypable character");
    }
    return 0;
}
