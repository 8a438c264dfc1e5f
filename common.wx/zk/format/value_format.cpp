#include "zk/format/value_format.h"

#include "zk/format/wide_printf.h"
#include "zk/platform/c_locale.h"
#include "zk/restext/library_texts.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace zk {
namespace {

// The significant digits the automatic form shows.
constexpr int kAutoDigits = 7;
// From 10^10 on, and below 10^-20, a value shows as a mantissa and a power of
// ten in steps of three.
constexpr int kLargestFixedExponent = 9;
constexpr int kSmallestFixedExponent = -20;
constexpr int kMaxAutoDecimals = kAutoDigits - kSmallestFixedExponent;

// value / 10^power for a power down to that of the smallest subnormal, whose
// 10^-power alone would overflow.
double ScaleDown(double value, int power)
{
    if (power >= -300)
        return value / std::pow(10.0, power);
    return value * 1e300 * std::pow(10.0, -power - 300);
}

// The largest multiple of three not above the exponent.
int GroupOf(int exponent)
{
    return exponent >= 0 ? exponent / 3 * 3 : -((-exponent + 2) / 3 * 3);
}

bool IsFormatDigit(wchar_t c)
{
    return c >= L'0' && c <= L'9';
}

void InsertGroups(std::wstring& text, std::wstring_view separator, std::wstring_view decimal)
{
    const size_t point = text.find(decimal);
    size_t n = point == std::wstring::npos ? text.size() : point;
    while (n > 3) {
        n -= 3;
        if (!IsFormatDigit(text[n - 1]))
            break;
        text.insert(n, separator);
    }
    const size_t separatorAt = text.find(decimal);
    if (separatorAt == std::wstring::npos)
        return;
    for (size_t q = separatorAt + 4; q < text.size(); q += 4)
        text.insert(q, separator);
}

// Beyond this many decimals the C library formats: the digits would not fit
// the buffer of the fast form.
constexpr int kMaxFastDecimals = 100;

// Up to this many decimals, and below this many units of the last one, a
// double holds every half unit exactly: then the scaled value rounds to the
// same whole number as the exact product, save where it is a tie itself.
constexpr int kMaxExactDecimals = 3;
constexpr double kMaxExactUnits = 0x1p50;

// The whole number of last decimals nearest the exact |value| * power, a tie
// to even as the C library rounds, without its digit generator.
uint64_t NearestUnits(double magnitude, double power)
{
    const double scaled = magnitude * power;
    double units = std::rint(scaled);
    // A scaled tie may stand for a product just above or below it: the
    // product's rounding error, exact by a fused multiply-add, tells which.
    if (std::fabs(units - scaled) == 0.5) {
        const double error = std::fma(magnitude, power, -scaled);
        if (error != 0.0)
            units = error > 0.0 ? scaled + 0.5 : scaled - 0.5;
    }
    return static_cast<uint64_t>(units);
}

// The fixed form, appended as swprintf makes it, of a value whose units are
// exact; false, and nothing appended, for any other. Its digits are made as
// wide characters from the last, with no text between.
bool AppendExactFixed(std::wstring& target, double value, int decimals, int32_t width, size_t moreAfter)
{
    constexpr double kPowers[] = {1.0, 10.0, 100.0, 1000.0};
    if (decimals > kMaxExactDecimals || !(std::fabs(value) * kPowers[decimals] < kMaxExactUnits))
        return false;
    uint64_t units = NearestUnits(std::fabs(value), kPowers[decimals]);
    const wchar_t point = LocaleDecimalPoint();
    std::array<wchar_t, 24> text;  // a sign, up to 16 digits and the point
    wchar_t* const end = text.data() + text.size();
    wchar_t* first = end;
    int count = 0;
    do {
        if (count == decimals && decimals > 0 && point != 0)
            *--first = point;
        *--first = static_cast<wchar_t>(L'0' + units % 10);
        units /= 10;
        ++count;
    } while (units != 0 || count <= decimals);
    if (std::signbit(value))
        *--first = L'-';
    const size_t length = static_cast<size_t>(end - first);
    const size_t pad = width > 0 && length < static_cast<size_t>(width) ? static_cast<size_t>(width) - length : 0;
    // Room for the unit to come, made at once; without one the digits' own
    // append makes what room it needs.
    if (moreAfter > 0)
        target.reserve(target.size() + pad + length + moreAfter);
    if (pad > 0)
        target.append(pad, L' ');
    target.append(first, length);
    return true;
}

// What swprintf makes of BuildFormatSpec(precision, width), appended, at a
// fraction of its cost: std::to_chars gives the same exact digits, rounded
// half to even as the C library rounds, and the locale's decimal point
// replaces its '.'. Room for moreAfter characters is made at once, for the
// unit a caller appends next.
void AppendFixedLikePrintf(std::wstring& target, double value, int32_t precision, int32_t width, size_t moreAfter)
{
    const int decimals = precision >= 0 ? precision : (width < 0 ? 6 : 0);
    if (AppendExactFixed(target, value, decimals, width, moreAfter))
        return;
    std::array<char, 512> digits;
    const auto [end, error] =
        decimals <= kMaxFastDecimals
            ? std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, decimals)
            : std::to_chars_result{nullptr, std::errc::value_too_large};
    if (error != std::errc()) {
        target += FormatWide(BuildFormatSpec(precision, width).c_str(), value);
        return;
    }
    const wchar_t point = LocaleDecimalPoint();
    const size_t start = target.size();
    const size_t length = static_cast<size_t>(end - digits.data());
    target.reserve(start + std::max(length, static_cast<size_t>(std::max(width, 0))) + moreAfter);
    target.resize(start + length);
    wchar_t* out = target.data() + start;
    for (const char* c = digits.data(); c != end; ++c) {
        if (*c != '.')
            *out++ = static_cast<wchar_t>(*c);
        else if (point != 0)
            *out++ = point;
    }
    target.resize(static_cast<size_t>(out - target.data()));
    const size_t written = target.size() - start;
    if (width > 0 && written < static_cast<size_t>(width))
        target.insert(start, static_cast<size_t>(width) - written, L' ');
}

// The magnitude below which the fixed form of a precision shows 0. The
// usual precisions read a table made once by the same std::pow, so the
// bound is the very same double without a power per number.
double ZeroBelow(int32_t precision)
{
    constexpr int32_t kTabled = 32;
    static const std::array<double, kTabled> kBounds = [] {
        std::array<double, kTabled> bounds{};
        for (int32_t p = 0; p < kTabled; ++p)
            bounds[static_cast<size_t>(p)] = std::pow(10.0, -(static_cast<double>(p) + 1.0));
        return bounds;
    }();
    if (precision >= 0 && precision < kTabled)
        return kBounds[static_cast<size_t>(precision)];
    return std::pow(10.0, -(static_cast<double>(precision) + 1.0));
}

size_t UnitLength(std::wstring_view unit, std::wstring_view beforeUnit, std::wstring_view afterUnit)
{
    return unit.empty() ? 0 : beforeUnit.size() + unit.size() + afterUnit.size() + 2;
}

void AppendDoubleFixed(std::wstring& target, double value, int32_t precision, int32_t width, std::wstring_view unit,
                       std::wstring_view beforeUnit, std::wstring_view afterUnit)
{
    if (std::isnan(value))
        return;
    if (std::fabs(value) < ZeroBelow(precision))
        value = 0.0;
    AppendFixedLikePrintf(target, value, precision, width, UnitLength(unit, beforeUnit, afterUnit));
    if (!unit.empty())
        AppendValueWithUnit(target, unit, beforeUnit, afterUnit);
}

} // namespace

std::wstring GetDecimalSeparator()
{
    const wchar_t point = LocaleDecimalPoint();
    return point != 0 ? std::wstring(1, point) : std::wstring();
}

std::wstring BuildFormatSpec(int32_t precision, int32_t width)
{
    if (precision < 0)
        return width < 0 ? L"%f" : FormatWide(L"%%%d.f", width);
    return width < 0 ? FormatWide(L"%%.%df", precision) : FormatWide(L"%%%d.%df", width, precision);
}

std::wstring FormatDoubleAuto(double value, int32_t width, std::wstring_view groupSeparator)
{
    if (std::isnan(value))
        return {};
    if (std::isinf(value))
        return value < 0 ? L"-inf" : L"inf";
    if (value == 0.0)
        return L"0";

    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(value))));
    int group = 0;
    double mantissa = value;
    if (exponent > kLargestFixedExponent || exponent < kSmallestFixedExponent) {
        group = GroupOf(exponent);
        mantissa = ScaleDown(value, group);
    }
    int decimals = static_cast<int>(std::floor(kAutoDigits - std::log10(std::fabs(mantissa))));
    decimals = std::clamp(decimals, 0, kMaxAutoDecimals);
    if (group > 0 && decimals < 6)
        decimals = 3;

    std::wstring text;
    AppendFixedLikePrintf(text, mantissa, decimals, width, 0);
    const std::wstring decimal = GetDecimalSeparator();
    if (text.find(decimal) != std::wstring::npos) {
        while (!text.empty() && text.back() == L'0')
            text.pop_back();
        if (text.ends_with(decimal))
            text.resize(text.size() - decimal.size());
    }
    if (!groupSeparator.empty())
        InsertGroups(text, groupSeparator, decimal);
    if (group != 0)
        text += FormatWide(L"%lsE%+04d", std::wstring(groupSeparator).c_str(), group);
    return text;
}

std::wstring FormatDoubleFixed(double value, int32_t precision, int32_t width, std::wstring_view unit,
                               std::wstring_view beforeUnit, std::wstring_view afterUnit)
{
    std::wstring text;
    AppendDoubleFixed(text, value, precision, width, unit, beforeUnit, afterUnit);
    return text;
}

std::wstring FormatDoubleValue(double value, int32_t precision, int32_t width, std::wstring_view unit,
                               std::wstring_view groupSeparator, std::wstring_view beforeUnit,
                               std::wstring_view afterUnit)
{
    std::wstring text;
    AppendDoubleValue(text, value, precision, width, unit, groupSeparator, beforeUnit, afterUnit);
    return text;
}

void AppendDoubleValue(std::wstring& target, double value, int32_t precision, int32_t width, std::wstring_view unit,
                       std::wstring_view groupSeparator, std::wstring_view beforeUnit, std::wstring_view afterUnit)
{
    if (precision >= 0) {
        AppendDoubleFixed(target, value, precision, width, unit, beforeUnit, afterUnit);
        return;
    }
    target += FormatDoubleAuto(value, width, groupSeparator);
    if (!unit.empty() && !std::isnan(value))
        AppendValueWithUnit(target, unit, beforeUnit, afterUnit);
}

std::wstring FormatValueWithUnit(std::wstring_view unit, std::wstring_view beforeUnit, std::wstring_view afterUnit)
{
    std::wstring text;
    AppendValueWithUnit(text, unit, beforeUnit, afterUnit);
    return text;
}

void AppendValueWithUnit(std::wstring& target, std::wstring_view unit, std::wstring_view beforeUnit,
                         std::wstring_view afterUnit)
{
    target += beforeUnit;
    const bool bracket = !unit.empty() && IsFormatDigit(unit.front());
    if (bracket)
        target += L'[';
    target += unit;
    if (bracket)
        target += L']';
    target += afterUnit;
}

namespace {

struct LimitTexts {
    bool lowestSet;
    bool highestSet;
    bool tolerableOutside;
    std::wstring lowest;
    std::wstring highest;
    std::wstring tolerable;
};

std::wstring BuildLimitsHint(const LimitTexts& limits, std::wstring_view unit)
{
    namespace texts = zkx::texts::edit_ctrl;
    std::wstring hint;
    auto addLine = [&hint](const std::wstring& line) {
        AppendIfNotEmpty(hint, L"\n");
        hint += line;
    };
    if (limits.lowestSet)
        addLine(texts::Minimum.Format1(limits.lowest + std::wstring(unit)));
    if (limits.highestSet)
        addLine(texts::Maximum.Format1(limits.highest + std::wstring(unit)));
    if (limits.tolerableOutside)
        addLine(texts::Tolerable.Format1(limits.tolerable + std::wstring(unit)));
    return hint;
}

std::wstring LimitNumber(double value, int32_t precision)
{
    return FormatDoubleValue(value, precision, -1, L"", kValueUnitSeparator, kValueUnitSeparator, L"");
}

} // namespace

std::wstring FormatDoubleLimitsHint(std::wstring_view unit, double lowest, double highest, double tolerable,
                                    int32_t precision)
{
    return BuildLimitsHint({lowest > -DBL_MAX, highest < DBL_MAX, tolerable < lowest || tolerable > highest,
                            LimitNumber(lowest, precision), LimitNumber(highest, precision),
                            LimitNumber(tolerable, precision)},
                           unit);
}

std::wstring FormatLongLimitsHint(int32_t lowest, int32_t highest, int32_t tolerable, std::wstring_view unit)
{
    return BuildLimitsHint({lowest != INT32_MIN, highest != INT32_MAX, tolerable < lowest || tolerable > highest,
                            std::to_wstring(lowest), std::to_wstring(highest), std::to_wstring(tolerable)},
                           unit);
}

std::wstring FormatULongLimitsHint(uint32_t lowest, uint32_t highest, uint32_t tolerable, std::wstring_view unit)
{
    return BuildLimitsHint({lowest != 0, highest != UINT32_MAX, tolerable < lowest || tolerable > highest,
                            std::to_wstring(lowest), std::to_wstring(highest), std::to_wstring(tolerable)},
                           unit);
}

bool AppendIfNotEmpty(std::wstring& target, std::wstring_view text)
{
    if (target.empty())
        return false;
    target += text;
    return true;
}

std::wstring FormatInt64(int64_t value)
{
    return std::to_wstring(value);
}

std::wstring FormatUInt64(uint64_t value)
{
    return std::to_wstring(value);
}

std::wstring FormatHex64(uint64_t value, int32_t digits, std::wstring_view prefix, std::wstring_view suffix)
{
    const auto number = static_cast<unsigned long long>(value);
    std::wstring text(prefix);
    text += digits == -1 ? FormatWide(L"%llX", number) : FormatWide(L"%.*llX", digits, number);
    text += suffix;
    return text;
}

} // namespace zk
