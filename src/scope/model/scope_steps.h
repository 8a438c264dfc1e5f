#pragma once

// The device oscilloscope's steps and conversions, decided without a window:
// the time-per-division and duration steps, the 0.5-1-2-5-10 scale series,
// the field units, the sample count and the loops that make a recording fit
// the data set. Every loop stops when a step changes nothing, so stored or
// typed values that are not numbers, zero or huge still end.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace scope {

// One step: its length in seconds, the value shown and the unit text shown
// (for the time per division, before the "div" text).
struct ScopeStep {
    double seconds;
    double shown;
    const wchar_t* unit;
};

inline constexpr std::size_t kTimeScaleStepCount = 20;
inline constexpr std::size_t kDurationStepCount = 19;
extern const std::array<ScopeStep, kTimeScaleStepCount> kTimeScaleSteps;
extern const std::array<ScopeStep, kDurationStepCount> kDurationSteps;

// The limits typed and restored values are held to.
inline constexpr double kMinimumTimeScale = 0.001;
inline constexpr double kMaximumTimeScale = 43200.0;
inline constexpr double kMinimumDuration = 1.0;
inline constexpr double kMaximumDuration = 345600.0;
inline constexpr double kMaximumInterval = 30.0;
inline constexpr double kDravikMinimumInterval = 0.02;
inline constexpr double kSolvaneMinimumInterval = 1.0;

// The next and previous value of the series 0.5, 1, 2, 5, 10 times a power
// of ten; 1.0 for a value that is not above zero, not a number or too small
// for a power of ten below it.
double NextScaleStep(double value);
double PreviousScaleStep(double value);

// A field's value in seconds by its unit text; divText is the "div" text
// after the time unit ("min/" + divText).
double TimeScaleSeconds(double value, std::wstring_view unit, std::wstring_view divText);
double DurationSeconds(double value, std::wstring_view unit);

// Indices into kTimeScaleSteps and kDurationSteps for the spin buttons. The
// time scale steps down no further than five sample intervals.
std::size_t NextTimeScaleIndex(double timeScaleSeconds);
std::size_t PreviousTimeScaleIndex(double timeScaleSeconds, double interval);
std::size_t NextDurationIndex(double durationSeconds);
std::size_t PreviousDurationIndex(double durationSeconds);

// Duration / interval + 1, truncated; the largest count for a count that is
// not finite or does not fit.
uint32_t GetSampleCountSetting(double durationSeconds, double interval);

// The interval raised along the scale series until the samples of the
// duration fit the capacity (the maximum interval is not applied here).
double RaiseIntervalToFit(double interval, double durationSeconds, uint32_t capacity);
// The duration step the duration is shortened to until its samples fit;
// nothing when it fits already or cannot get shorter.
std::optional<ScopeStep> ShortenDurationToFit(double durationSeconds, double interval, uint32_t capacity);

// The time position (in divisions) kept between the position that puts the
// end of the duration at the right edge and 0.
double ClampTimePosition(double position, uint32_t divisions, double duration, double tolerance,
                         double timeScaleSeconds);
// The position that keeps the view after the time scale became
// timeScaleSeconds: the right edge, the start or the centre, by where the
// view's edge times left and right were before.
double KeepViewAfterTimeScaleChange(double left, double right, double duration, double timeScaleSeconds,
                                    uint32_t divisions);
// The first step whose ten divisions cover the duration, else 0.5 d.
ScopeStep FitTimeScaleToDuration(double durationSeconds);

// The duration field of a stored recording: whole seconds of a minute or
// more in minutes (tenths up to 10 min, whole minutes above), else seconds.
struct FieldValue {
    double value;
    std::wstring unit;
};
FieldValue DurationFieldValue(double durationSeconds);

// The corrections typed and restored values go through: held to their
// limits, a value that is not a number taking its default. The field value
// replacing a duration or time scale (its unit before the "div" text);
// nothing for a value in bounds.
double CorrectInterval(double interval, double minimumInterval);
std::optional<FieldValue> CorrectDuration(double durationSeconds);
std::optional<FieldValue> CorrectTimeScale(double timeScaleSeconds);

// Seconds as whole milliseconds, rounded; 0 for a value that is not a
// number or below zero, the largest for one that does not fit.
uint32_t ToMilliseconds(double seconds);

// The settings key prefix of a drive type: the type's text with every "/"
// made "_", so a type name never opens a settings subgroup.
std::wstring SettingsKeyPrefix(std::wstring_view typeText);

} // namespace scope
