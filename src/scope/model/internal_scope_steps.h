#pragma once

// The internal oscilloscope's settings without a window: the time, prescaler
// and threshold steps with their searches, the channel-scale series, the
// time-axis arithmetic that keeps the visible window, the trigger sources and
// the signals the drive can record.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace scope {

// One time-base step: seconds per division, the value shown and the unit
// prefix shown before the "div" text.
struct InternalTimeStep {
    double seconds = 0;
    double shown = 0;
    const wchar_t* prefix = L"";
};

inline constexpr int kInternalTimeStepCount = 27;
inline constexpr int kPrescalerStepCount = 13;
inline constexpr int kThresholdStepCount = 15;

std::span<const InternalTimeStep> InternalTimeSteps();
std::span<const uint32_t> PrescalerSteps();
std::span<const double> ThresholdSteps();

// The channel-scale series 1, 2, 5 per decade; a value not above 0 gives 1.
double NextLargerScale(double value);
double NextSmallerScale(double value);

// The time-scale field's value in seconds: units are compared as whole
// strings with a step prefix followed by divText; any other unit is seconds.
double GetTimeScaleSeconds(double value, const std::wstring& unit, const std::wstring& divText);

// The six step searches with their 0.1 percent tolerance.
int GetTimeScaleIndexUp(double seconds);
int GetTimeScaleIndexDown(double seconds);
int GetPrescalerIndexUp(double prescaler);
int GetPrescalerIndexDown(double prescaler);
int GetThresholdIndexUp(double threshold);
int GetThresholdIndexDown(double threshold);

// A typed time scale outside the steps snaps to the first or the last step;
// inside them it stays as typed (nullopt).
std::optional<int> CorrectTypedTimeScale(double seconds);

// The recording's time axis as the offset arithmetic needs it.
struct InternalTimeAxis {
    double divisionsX = 10;
    double duration = 0;
    double durationTolerance = 0;
};

// The offset never becomes positive and never falls below the end of the
// recording while that lies left of the last division.
double ClampTimeOffset(double offset, const InternalTimeAxis& axis, double secondsPerDivision);
// The offset that keeps the end, the start or the centre of the window that
// showed left to right when the time per division became secondsPerDivision;
// unclamped.
double KeepVisibleWindow(double left, double right, const InternalTimeAxis& axis, double secondsPerDivision);
// The step whose ten divisions first hold the duration, or the last step.
int FitTimeScaleStep(double duration);

// The trigger sources by choice index; a level source enables the threshold.
struct TriggerSource {
    const wchar_t* text = L"";
    bool usesThreshold = false;
    const wchar_t* unit = L"";
};
inline constexpr int kTriggerSourceCount = 7;
inline constexpr double kTriggerThresholdPreset = 0.2;
std::span<const TriggerSource> TriggerSources();
// Out of range reads as "FreeRun".
const TriggerSource& TriggerSourceAt(int index);

// The signals the recorder offers, then "Off". A signal's id is its group
// and index; "Off" carries the data set's invalid channel id.
struct InternalSignal {
    int32_t id = 0;
    const wchar_t* name = L"";
    const wchar_t* unit = L"";
    int precision = 1;
};
inline constexpr int32_t kInternalSignalOff = 33;
inline constexpr int kInternalSignalCount = 34;
inline constexpr uint32_t kInternalSignalGroup = 26;
// The last entry's name is empty: the window shows its translated "Off".
std::span<const InternalSignal> InternalSignals();
// The list position of id, none when the list does not hold it.
std::optional<int> InternalSignalIndexOf(int32_t id);

} // namespace scope
