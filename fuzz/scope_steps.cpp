// The device oscilloscope's steps, fits and clamp with stored settings from
// the input (any double: not a number, infinities, 0, huge; any unit):
// every loop ends and every result lies in its bounds.
#include "fuzz_fail.h"
#include "fuzz_input_bytes.h"
#include "scope/model/scope_steps.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// The first byte read becomes the highest one, so the bytes 3F F0 followed by six zeros give 1.0.
// Every bit pattern is let through, NaN and infinities included.
double NextDouble(zkfuzz::InputBytes& input)
{
    uint64_t bits = 0;
    for (int i = 0; i < 8; ++i)
        bits = bits << 8 | input.Next();
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The same unit goes to both the time scale and the duration conversion, so each also meets units
// written for the other, as well as an empty and an unknown-looking one.
const wchar_t* const kUnits[] = {L"s", L"min", L"h", L"d", L"ms", L"s/div", L"min/div", L"h/div", L"d/div",
                                 L"ms/div", L"", L"x"};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Each read is its own statement, which fixes the order of the fields in the input; moving one
    // changes what saved inputs mean.
    zkfuzz::InputBytes input(data, size);
    const double value = NextDouble(input);
    const double interval = NextDouble(input);
    const double duration = NextDouble(input);
    const double timeScale = NextDouble(input);
    const uint32_t capacity = static_cast<uint32_t>(input.Next32());
    // The remainder keeps the index inside the table of 12 units: byte 14 gives index 2, the unit
    // "h".
    const std::wstring unit = kUnits[input.Next() % std::size(kUnits)];
    const double minimum = input.Next() % 2 ? scope::kSolvaneMinimumInterval : scope::kDravikMinimumInterval;

    FuzzCheck(scope::NextTimeScaleIndex(scope::TimeScaleSeconds(value, unit, L"div")) < scope::kTimeScaleStepCount,
              "a time step outside the table");
    FuzzCheck(scope::PreviousTimeScaleIndex(timeScale, interval) < scope::kTimeScaleStepCount,
              "a time step outside the table");
    FuzzCheck(scope::NextDurationIndex(scope::DurationSeconds(value, unit)) < scope::kDurationStepCount,
              "a duration step outside the table");
    FuzzCheck(scope::PreviousDurationIndex(duration) < scope::kDurationStepCount, "a duration step outside the table");

    // Only the interval is uncorrected here, as minimum is one of two constants. A NaN result
    // fails both comparisons below, so it is caught as well.
    const double corrected = scope::CorrectInterval(interval, minimum);
    FuzzCheck(corrected >= minimum && corrected <= scope::kMaximumInterval, "an interval out of bounds");
    // An empty result is accepted; a returned field is converted back to seconds, so its value and
    // unit are checked together.
    if (const auto field = scope::CorrectDuration(duration)) {
        const double seconds = scope::DurationSeconds(field->value, field->unit);
        FuzzCheck(seconds >= scope::kMinimumDuration && seconds <= scope::kMaximumDuration, "a duration out of bounds");
    }
    if (const auto field = scope::CorrectTimeScale(timeScale)) {
        // The returned unit gets "div" appended before it is converted, unlike the duration's unit
        // above, which is used as it comes.
        const double seconds = scope::TimeScaleSeconds(field->value, field->unit + L"div", L"div");
        FuzzCheck(seconds >= scope::kMinimumTimeScale && seconds <= scope::kMaximumTimeScale,
                  "a time scale out of bounds");
    }

    // The fits end, on stored values as they come and on corrected ones.
    scope::RaiseIntervalToFit(interval, duration, capacity);
    scope::ShortenDurationToFit(duration, interval, capacity);
    // This starts from the corrected interval, because a NaN start would make the comparison below
    // fail whatever the fit returned.
    const double raised = scope::RaiseIntervalToFit(corrected, scope::kMaximumDuration, capacity);
    FuzzCheck(raised >= corrected, "a raised interval below where it started");
    // The upper bound is strict: the fit starts at kMaximumDuration, so a step it returns must be
    // shorter than that. No step at all is accepted.
    if (const auto step = scope::ShortenDurationToFit(scope::kMaximumDuration, corrected, capacity))
        FuzzCheck(step->seconds >= scope::kMinimumDuration && step->seconds < scope::kMaximumDuration,
                  "a shortened duration out of bounds");

    // Duration and time scale go in uncorrected, so the clamp has to cope with NaN by itself.
    // Minus infinity would pass the check below.
    const double position = scope::ClampTimePosition(value, 10, duration, 0.05, timeScale);
    FuzzCheck(!std::isnan(position) && position <= 0, "a time position above 0 or not a number");
    const scope::ScopeStep fitted = scope::FitTimeScaleToDuration(duration);
    FuzzCheck(fitted.seconds >= scope::kMinimumTimeScale && fitted.seconds <= scope::kMaximumTimeScale,
              "a fitted time scale out of bounds");
    const double next = scope::NextScaleStep(value);
    const double previous = scope::PreviousScaleStep(value);
    FuzzCheck(next > 0 && previous > 0, "a scale step not above 0");
    // Outside this range, which also leaves out 0, negative values and NaN, the steps need only be
    // above 0; inside it they must also move strictly up and down.
    if (value >= 1e-290 && value <= 1e290)
        FuzzCheck(next > value && previous < value, "a scale step that does not move");
    // The results of these last two calls are not checked; the calls only have to return.
    scope::ToMilliseconds(value);
    scope::GetSampleCountSetting(duration, interval);
    return 0;
}
