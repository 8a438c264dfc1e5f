/*
 * Does the arithmetic behind the oscilloscope's time settings: stepping values up and down,
 * converting units, fitting the number of samples into memory and placing the view. Time scales
 * and durations step through two fixed tables, while the sampling interval steps through the open
 * 1-2-5 series. The functions keep no state; they take seconds and return a corrected value, a
 * table index or a value with its unit for display.
 */
#include "scope/model/scope_steps.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace scope {

// Each row holds the seconds, then the number and unit shown: 360 s appears as 0.1 h. The searches
// below rely on ascending seconds. The size is fixed by the constant, so a missing row would leave
// a zero entry at the end.
const std::array<ScopeStep, kTimeScaleStepCount> kTimeScaleSteps = {{
    {0.001, 0.001, L"s/"}, {0.01, 0.01, L"s/"}, {0.1, 0.1, L"s/"},    {0.2, 0.2, L"s/"},   {0.5, 0.5, L"s/"},
    {1, 1, L"s/"},         {2, 2, L"s/"},       {6, 0.1, L"min/"},    {12, 0.2, L"min/"},  {30, 0.5, L"min/"},
    {60, 1, L"min/"},      {120, 2, L"min/"},   {180, 3, L"min/"},    {360, 0.1, L"h/"},   {720, 0.2, L"h/"},
    {1800, 0.5, L"h/"},    {3600, 1, L"h/"},    {8640, 0.1, L"d/"},   {17280, 0.2, L"d/"}, {43200, 0.5, L"d/"},
}};

const std::array<ScopeStep, kDurationStepCount> kDurationSteps = {{
    {1, 1, L"s"},           {2, 2, L"s"},          {5, 5, L"s"},          {10, 10, L"s"},     {20, 20, L"s"},
    {60, 1, L"min"},        {120, 2, L"min"},      {300, 5, L"min"},      {600, 10, L"min"},  {1200, 20, L"min"},
    {1800, 30, L"min"},     {3600, 1, L"h"},       {7200, 2, L"h"},       {18000, 5, L"h"},   {36000, 10, L"h"},
    {86400, 1, L"d"},       {172800, 2, L"d"},     {259200, 3, L"d"},     {345600, 4, L"d"},
}};

namespace {

// Values such as 0.02 / 0.01 land a hair beside the series value; this much
// relative slack keeps them on it.
constexpr double kSeriesSlack = 1e-9;

// m times ten to the power e, rounded once, so 5 at -2 is the double nearest 0.05.
double TimesPowerOfTen(double m, int e)
{
    // A negative power of ten is not exact in binary, so 5 at -2 is divided by the exact 100.
    return e >= 0 ? m * std::pow(10.0, e) : m / std::pow(10.0, -e);
}

int DecadeOf(double value)
{
    // log10 of a power of ten may come out slightly low, and floor would then drop a whole decade.
    return static_cast<int>(std::floor(std::log10(value) + kSeriesSlack));
}

bool EndsWith(std::wstring_view text, std::wstring_view unit, std::wstring_view divText)
{
    return text.size() == unit.size() + divText.size() && text.starts_with(unit) && text.ends_with(divText);
}

} // namespace

// Gives the next higher value of the 1-2-5 series: 0.02 becomes 0.05, and 3 becomes 5. Zero,
// negative values and NaN give 1.
double NextScaleStep(double value)
{
    // Below the normal doubles no power of ten is left to step by.
    if (!(value >= std::numeric_limits<double>::min()))
        return 1.0;
    // Infinity has no decade, and converting its logarithm to int would be undefined.
    if (std::isinf(value))
        return value;
    const int decade = DecadeOf(value);
    const double ratio = value / TimesPowerOfTen(1, decade) * (1 + kSeriesSlack);
    for (double step : {0.5, 1.0, 2.0, 5.0, 10.0}) {
        if (step > ratio)
            return TimesPowerOfTen(step, decade);
    }
    return TimesPowerOfTen(1, decade + 1);
}

double PreviousScaleStep(double value)
{
    if (!(value >= std::numeric_limits<double>::min()))
        return 1.0;
    if (std::isinf(value))
        return value;
    const int decade = DecadeOf(value);
    const double ratio = value / TimesPowerOfTen(1, decade) * (1 - kSeriesSlack);
    for (double step : {10.0, 5.0, 2.0, 1.0}) {
        if (step < ratio)
            return TimesPowerOfTen(step, decade);
    }
    // Reached from a power of ten, which has no lower series value in its own decade: 0.1 becomes
    // 0.05.
    return TimesPowerOfTen(0.5, decade);
}

double TimeScaleSeconds(double value, std::wstring_view unit, std::wstring_view divText)
{
    if (EndsWith(unit, L"ms/", divText))
        return value / 1000;
    if (EndsWith(unit, L"min/", divText))
        return value * 60;
    if (EndsWith(unit, L"h/", divText))
        return value * 3600;
    if (EndsWith(unit, L"d/", divText))
        return value * 86400;
    // Seconds, and any unit not matched above, pass through unchanged.
    return value;
}

double DurationSeconds(double value, std::wstring_view unit)
{
    if (unit == L"min")
        return value * 60;
    if (unit == L"h")
        return value * 3600;
    if (unit == L"d")
        return value * 86400;
    if (unit == L"ms")
        return value / 1000;
    return value;
}

std::size_t NextTimeScaleIndex(double timeScaleSeconds)
{
    const std::size_t last = kTimeScaleStepCount - 1;
    if (timeScaleSeconds > kTimeScaleSteps[last].seconds)
        return last;
    for (std::size_t i = 0; i < kTimeScaleStepCount; ++i) {
        // The 0.1 percent margin makes a value just below a step count as that step: both 0.1 and
        // 0.09995 go on to 0.2.
        if (kTimeScaleSteps[i].seconds * 0.999 > timeScaleSeconds)
            return i;
    }
    return last;
}

// Picks the largest step below the current scale or below five sampling intervals, whichever is
// larger. With an interval of 0.1 s, 0.5 goes to 0.2 and then stays there.
std::size_t PreviousTimeScaleIndex(double timeScaleSeconds, double interval)
{
    if (timeScaleSeconds < kTimeScaleSteps[0].seconds)
        return 0;
    for (std::size_t i = kTimeScaleStepCount - 1; i >= 1; --i) {
        const double seconds = kTimeScaleSteps[i].seconds * 1.001;
        if (seconds < 5 * interval || seconds < timeScaleSeconds)
            return i;
    }
    return 0;
}

std::size_t NextDurationIndex(double durationSeconds)
{
    if (durationSeconds < kDurationSteps[0].seconds)
        return 0;
    for (std::size_t i = 0; i < kDurationStepCount; ++i) {
        if (kDurationSteps[i].seconds * 0.999 > durationSeconds)
            return i;
    }
    return kDurationStepCount - 1;
}

std::size_t PreviousDurationIndex(double durationSeconds)
{
    if (durationSeconds < kDurationSteps[0].seconds)
        return 0;
    for (std::size_t i = kDurationStepCount - 1; i >= 1; --i) {
        if (kDurationSteps[i].seconds * 1.001 < durationSeconds)
            return i;
    }
    return 0;
}

// Counts the samples at both ends, so 10 s at 0.1 s gives 101.
uint32_t GetSampleCountSetting(double durationSeconds, double interval)
{
    const double count = durationSeconds / interval + 1;
    // NaN becomes the largest count, so it does not pass as fitting a smaller capacity; a negative
    // count becomes 0.
    if (!(count >= 0))
        return std::isnan(count) ? std::numeric_limits<uint32_t>::max() : 0;
    if (count >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(count);
}

// Steps the interval up until the samples fit: 10 s at 0.01 s with room for 300 goes from 1001
// over 501 to 201 samples, at 0.05 s.
double RaiseIntervalToFit(double interval, double durationSeconds, uint32_t capacity)
{
    while (capacity < GetSampleCountSetting(durationSeconds, interval)) {
        const double next = NextScaleStep(interval);
        if (next == interval)
            break;
        interval = next;
    }
    return interval;
}

// Empty when the duration fits already. 60 s at 0.1 s with room for 250 needs 601 samples and is
// cut to 20 s, which needs 201.
std::optional<ScopeStep> ShortenDurationToFit(double durationSeconds, double interval, uint32_t capacity)
{
    std::optional<ScopeStep> shortened;
    while (capacity < GetSampleCountSetting(durationSeconds, interval)) {
        const ScopeStep& step = kDurationSteps[PreviousDurationIndex(durationSeconds)];
        // The shortest step is reached; it is kept even if its samples still exceed the capacity.
        if (step.seconds == durationSeconds)
            break;
        shortened = step;
        durationSeconds = step.seconds;
    }
    return shortened;
}

double ClampTimePosition(double position, uint32_t divisions, double duration, double tolerance,
                         double timeScaleSeconds)
{
    // The lowest position puts the end of the recording at the right edge: 10 divisions of 2 s
    // over 60 s give -20. The tolerance keeps a rounding excess from adding a division.
    double lower = std::floor(divisions - (duration - tolerance) / timeScaleSeconds);
    if (!std::isfinite(lower))
        lower = 0;
    if (std::isnan(position))
        position = 0;
    // A recording shorter than the axis gives a positive lower bound, which pins the position to
    // 0.
    return std::min(0.0, std::max(std::min(0.0, lower), position));
}

double KeepViewAfterTimeScaleChange(double left, double right, double duration, double timeScaleSeconds,
                                    uint32_t divisions)
{
    const double t = timeScaleSeconds;
    // A view at the end keeps its right edge, one at the start its left edge, and any other its
    // middle. With 10 divisions, a middle view of 20 to 40 s changed to 1 s per division gives 5 -
    // 30 = -25, so 25 to 35 s.
    if (left > 0 && right >= duration)
        return divisions - std::floor(right / t + 0.5);
    if (left == 0 && right < duration)
        return -std::floor(left / t + 0.5);
    return static_cast<double>(divisions / 2) - std::floor((left + right) / (2 * t) + 0.5);
}

ScopeStep FitTimeScaleToDuration(double durationSeconds)
{
    for (std::size_t i = 0; i + 1 < kTimeScaleStepCount; ++i) {
        // Takes the first scale at which ten divisions cover 99.9 percent of the duration: 60 s
        // gives 6 s, shown as 0.1 min.
        if (kTimeScaleSteps[i].seconds * 10 >= 0.999 * durationSeconds)
            return kTimeScaleSteps[i];
    }
    return kTimeScaleSteps[kTimeScaleStepCount - 1];
}

FieldValue DurationFieldValue(double durationSeconds)
{
    const double whole = std::ceil(durationSeconds);
    if (!(whole >= 60))
        return {durationSeconds, L"s"};
    const double minutes = whole / 60;
    // Rounds up, to tenths up to ten minutes and to whole minutes above: 61 s shows 1.1 min, 601 s
    // shows 11 min.
    return {minutes > 10 ? std::ceil(minutes) : std::ceil(10 * minutes) / 10, L"min"};
}

double CorrectInterval(double interval, double minimumInterval)
{
    // Clamping would let NaN through, so it is replaced first. The minimum must not exceed
    // kMaximumInterval.
    if (std::isnan(interval))
        return minimumInterval;
    return std::clamp(interval, minimumInterval, kMaximumInterval);
}

std::optional<FieldValue> CorrectDuration(double durationSeconds)
{
    // NaN fails both range checks below and would count as valid, so it is tested first. An empty
    // result means the duration stands.
    if (std::isnan(durationSeconds))
        return FieldValue{60, L"s"};
    if (durationSeconds < kMinimumDuration)
        return FieldValue{1, L"s"};
    if (durationSeconds > kMaximumDuration)
        return FieldValue{4, L"d"};
    return std::nullopt;
}

std::optional<FieldValue> CorrectTimeScale(double timeScaleSeconds)
{
    if (std::isnan(timeScaleSeconds))
        return FieldValue{1, L"min/"};
    if (timeScaleSeconds < kMinimumTimeScale)
        return FieldValue{0.001, L"s/"};
    if (timeScaleSeconds > kMaximumTimeScale)
        return FieldValue{0.5, L"d/"};
    return std::nullopt;
}

uint32_t ToMilliseconds(double seconds)
{
    const double ms = std::round(seconds * 1000);
    if (!(ms > 0))
        return 0;
    // Converting a larger value to uint32_t would be undefined, so it stops at the maximum, about
    // 49.7 days.
    if (ms >= static_cast<double>(std::numeric_limits<uint32_t>::max()))
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(ms);
}

std::wstring SettingsKeyPrefix(std::wstring_view typeText)
{
    std::wstring prefix(typeText);
    // A slash separates groups in a wxConfig path, so "A/B" becomes "A_B" and stays one name.
    std::replace(prefix.begin(), prefix.end(), L'/', L'_');
    return prefix;
}

} // namespace scope
