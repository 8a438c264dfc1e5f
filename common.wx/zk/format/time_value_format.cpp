/*
 * Writes a tick count as seconds with a unit or as a clock reading. Both forms work on the
 * unsigned magnitude, add half of the last shown unit and only then split it into parts, so a
 * carry reaches the higher parts by itself. TimeValueFormat::Format picks the form from the
 * unrounded ticks and hands over to one of the two formatters.
 */
#include "zk/format/time_value_format.h"

#include "zk/format/value_format.h"
#include "zk/format/wide_printf.h"

#include <algorithm>

namespace zk {
namespace {

constexpr uint64_t kTicksPerSecond = 10'000'000;

uint64_t PowerOf10(int exponent)
{
    uint64_t power = 1;
    for (int i = 0; i < exponent; ++i)
        power *= 10;
    return power;
}

// The magnitude of a tick count, safe for the most negative one.
uint64_t Magnitude(int64_t ticks)
{
    return ticks < 0 ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
}

std::wstring FormatClock(int64_t ticks, int32_t fractionDigits, const std::wstring& separator)
{
    std::wstring text = ticks < 0 ? L"-" : L"";
    // A tick is the seventh decimal of a second; the clamp also keeps the exponent 7 − digits from
    // going negative.
    const int digits = std::clamp(fractionDigits, 0, 7);
    // Half a unit of the last digit shown.
    const uint64_t time = Magnitude(ticks) + PowerOf10(7 - digits) / 2;
    // With no decimals, 59.99 s plus half a second is 60.49 s, which shows as "1:00" and not
    // "0:60".
    const uint64_t wholeSeconds = time / kTicksPerSecond;
    const uint64_t fraction = time - wholeSeconds * kTicksPerSecond;
    const auto seconds = static_cast<unsigned long long>(wholeSeconds % 60);
    const auto minutes = static_cast<unsigned long long>(wholeSeconds / 60 % 60);
    const auto hours = static_cast<unsigned long long>(wholeSeconds / 3600);
    // Minutes get two digits only behind an hour: 3726 s gives "1:02:06", 126 s gives "2:06".
    if (hours != 0)
        text += FormatWide(L"%llu%ls%02llu", hours, separator.c_str(), minutes);
    else
        text += FormatWide(L"%llu", minutes);
    text += FormatWide(L"%ls%02llu", separator.c_str(), seconds);
    if (digits > 0) {
        text += GetDecimalSeparator();
        text += FormatWide(L"%0*llu", digits, static_cast<unsigned long long>(fraction / PowerOf10(7 - digits)));
    }
    return text;
}

} // namespace

std::wstring FormatTicksNumber(int64_t ticks, int32_t digits, bool leadingZero)
{
    const int decimals = std::clamp(digits, 0, 7);
    const uint64_t step = PowerOf10(7 - decimals);
    const uint64_t time = Magnitude(ticks) + step / 2;
    const uint64_t whole = time / kTicksPerSecond;
    const uint64_t fraction = time % kTicksPerSecond / step;

    std::wstring text;
    // The sign depends on the rounded digits: −40000 ticks with two decimals show "0.00", while
    // −50000 show "-0.01".
    if (ticks < 0 && (whole != 0 || (decimals > 0 && fraction != 0)))
        text = L"-";
    if (whole != 0)
        text += FormatWide(L"%llu", static_cast<unsigned long long>(whole));
    else if (leadingZero)
        text += L"0";
    if (decimals > 0) {
        text += GetDecimalSeparator();
        text += FormatWide(L"%0*llu", decimals, static_cast<unsigned long long>(fraction));
    }
    return text;
}

std::wstring TimeValueFormat::Format(int64_t ticks, int32_t* modeUsed) const
{
    int32_t used = mode;
    if (used == kAutomatic) {
        // The limits are widened before the multiplication, which 32 bits couldn't hold for large
        // ranges. Exactly 60 s lies outside the default range and takes the clock form.
        const bool inside = int64_t{automaticRangeLow} * 10000 < ticks && ticks < int64_t{automaticRangeHigh} * 10000;
        used = inside ? kNumber : kClock;
    }
    if (modeUsed != nullptr)
        *modeUsed = used;
    if (used == kNumber)
        return FormatTicksNumber(ticks, digits, true) + unit;
    return FormatClock(ticks, clockFractionDigits, clockSeparator);
}

} // namespace zk
