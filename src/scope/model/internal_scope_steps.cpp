/*
 * Holds the fixed step tables of the oscilloscope settings and the arithmetic that moves between
 * steps. Searches return table positions, not values, and the callers look the value up in the
 * matching span. The up and down searches share two templates that rely on rising tables and treat
 * a value within 0.1 percent of a step as that step. Channel scales are computed per decade
 * instead of being looked up. The tables are constant, so calls share no changing state and need
 * no order.
 */
#include "scope/model/internal_scope_steps.h"

#include "scope/model/scope_steps.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace scope {
namespace {

constexpr double kStepTolerance = 0.001;

// Seconds must rise from entry to entry, because the searches stop at the first match. The shown
// value restarts with each unit: after 2 s comes 6 s, shown as 0.1 min. An entry removed without
// lowering the count would leave a zero step at the end and break the upper limit taken from
// back().
constexpr std::array<InternalTimeStep, kInternalTimeStepCount> kTimeSteps{{
    {0.0001, 0.1, L"ms/"}, {0.0002, 0.2, L"ms/"}, {0.0005, 0.5, L"ms/"}, {0.001, 1, L"ms/"},
    {0.002, 2, L"ms/"},    {0.005, 5, L"ms/"},    {0.01, 10, L"ms/"},    {0.02, 20, L"ms/"},
    {0.05, 50, L"ms/"},    {0.1, 0.1, L"s/"},     {0.2, 0.2, L"s/"},     {0.5, 0.5, L"s/"},
    {1, 1, L"s/"},         {2, 2, L"s/"},         {6, 0.1, L"min/"},     {12, 0.2, L"min/"},
    {30, 0.5, L"min/"},    {60, 1, L"min/"},      {120, 2, L"min/"},     {180, 3, L"min/"},
    {360, 0.1, L"h/"},     {720, 0.2, L"h/"},     {1800, 0.5, L"h/"},    {3600, 1, L"h/"},
    {8640, 0.1, L"d/"},    {17280, 0.2, L"d/"},   {43200, 0.5, L"d/"},
}};

constexpr std::array<uint32_t, kPrescalerStepCount> kPrescalers{1, 2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096};
constexpr std::array<double, kThresholdStepCount> kThresholds{0.2, 0.5, 1, 2, 5, 10, 20, 50, 100, 200, 500,
                                                              1000, 2000, 5000, 10000}; // number-check: no drive number (thresholds)

// The position is the choice index, and entry 0 doubles as the fallback of TriggerSourceAt. A
// source may use the threshold and still have no unit, as LockState does.
constexpr std::array<TriggerSource, kTriggerSourceCount> kTriggers{{
    {L"FreeRun", false, L""},
    {L"Error", false, L""},
    {L"MotorCurrent", true, L"A"},
    {L"DCVoltage", true, L"V"},
    {L"SetFrequency", true, L"Hz"},
    {L"LockState", true, L""},
    {L"FieldWeakCurrent", true, L"A"},
}};

// The group fills the upper 16 bits and the index the lower ones: 26 << 16 | 9 is 1703945. Signal
// ids therefore start at 1703936 and cannot collide with the off id 33.
constexpr int32_t SignalId(uint32_t index)
{
    return static_cast<int32_t>(kInternalSignalGroup << 16 | index);
}

// Some names occur twice, such as U_direct at 4 and 24, so a signal must be identified by its id
// and not by its name. The off entry sits at position 33, equal to its id.
constexpr std::array<InternalSignal, kInternalSignalCount> kSignals{{
    {SignalId(0), L"U_alpha", L"V"},
    {SignalId(1), L"U_beta", L"V"},
    {SignalId(2), L"I_alpha", L"A"},
    {SignalId(3), L"I_beta", L"A"},
    {SignalId(4), L"U_direct", L"V"},
    {SignalId(5), L"U_quadrature", L"V"},
    {SignalId(6), L"actual_direct_current", L"A"},
    {SignalId(7), L"actual_quadrature_current", L"A"},
    {SignalId(8), L"dc_voltage", L"V"},
    {SignalId(9), L"motor_current", L"A"},
    {SignalId(10), L"set_direct_current", L"A"},
    {SignalId(11), L"set_quadrature_current", L"A"},
    {SignalId(12), L"phase_current U", L"A"},
    {SignalId(13), L"phase_current V", L"A"},
    {SignalId(14), L"phase_current W", L"A"},
    {SignalId(15), L"B_Winkel", L"rad"},
    {SignalId(16), L"Encoder_Winkel", L"rad"},
    {SignalId(17), L"Theta_Anisotropie", L"rad"},
    {SignalId(18), L"set_torque", L"Nm"},
    {SignalId(19), L"d-current_field_weakening", L"V"},
    {SignalId(20), L"q-current_field_weakening", L"V"},
    {SignalId(21), L"compare_value_phase u", L""},
    {SignalId(22), L"compare_value_phase v", L""},
    {SignalId(23), L"compare_value_phase w", L""},
    {SignalId(24), L"U_direct", L"V"},
    {SignalId(25), L"U_quadrature", L"V"},
    {SignalId(26), L"set_direct_current", L"A"},
    {SignalId(27), L"voltage_vector_length", L""},
    {SignalId(28), L"Soll-Winkelgeschwindigkeit", L"rad/s"},
    {SignalId(29), L"Ist-Winkelgeschwindigkeit", L"rad/s"},
    {SignalId(30), L"Testvariable1", L"XYZ"},
    {SignalId(31), L"supply_voltage_filtered", L"V"},
    {SignalId(32), L"set_torque_from_voltage_controller", L"Nm"},
    {kInternalSignalOff, L"", L"", 0},
}};

// The first step from the bottom whose value, less the tolerance, exceeds x.
template <typename T, std::size_t N>
int StepUp(const std::array<T, N>& steps, double x, double below)
{
    // This matters for values just under the first step: prescaler 0.9995 gives index 0 here,
    // while the loop would take it for step 1 and go on to index 1.
    if (x < below)
        return 0;
    // A value on a step moves to the next one: for prescaler 2, 2 * 0.999 = 1.998 does not exceed
    // 2, but 4 * 0.999 = 3.996 does, giving index 2. At the top, or for a value that is not a
    // number, the last index results.
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<double>(steps[i]) * (1 - kStepTolerance) > x)
            return static_cast<int>(i);
    return static_cast<int>(N - 1);
}

// The first step from the top that x exceeds by more than the tolerance.
template <typename T, std::size_t N>
int StepDown(const std::array<T, N>& steps, double x, double below)
{
    if (x < below)
        return 0;
    // The loop ends at 1 because an unsigned index would wrap below 0; index 0 is the fallback.
    // For prescaler 2, 2 * 1.001 = 2.002 is not passed but 1 * 1.001 is, giving index 0.
    for (std::size_t i = N - 1; i >= 1; --i)
        if (x > static_cast<double>(steps[i]) * (1 + kStepTolerance))
            return static_cast<int>(i);
    return 0;
}

// Copies the seconds into a plain array of numbers, since the search templates convert elements
// straight to double.
std::array<double, kInternalTimeStepCount> TimeStepSeconds()
{
    std::array<double, kInternalTimeStepCount> seconds{};
    std::transform(kTimeSteps.begin(), kTimeSteps.end(), seconds.begin(),
                   [](const InternalTimeStep& step) { return step.seconds; });
    return seconds;
}

} // namespace

// The span views a constant table with static lifetime, so callers may keep it. The same holds for
// the other spans returned here.
std::span<const InternalTimeStep> InternalTimeSteps()
{
    return kTimeSteps;
}

std::span<const uint32_t> PrescalerSteps()
{
    return kPrescalers;
}

std::span<const double> ThresholdSteps()
{
    return kThresholds;
}

double NextLargerScale(double value)
{
    // The negated comparison also catches a value that is not a number, which would pass a plain
    // value <= 0 test.
    if (!(value > 0))
        return 1.0;
    // Splits the value into a power of ten and a ratio, normally from 1 up to 10. For 0.03 the
    // decade is 0.01 and the ratio 3, so the first larger step is 5 and the result 0.05.
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    const double ratio = value / decade;
    for (const double step : {0.5, 1.0, 2.0, 5.0, 10.0})
        if (step > ratio)
            return step * decade;
    return 10 * decade;
}

double NextSmallerScale(double value)
{
    if (!(value > 0))
        return 1.0;
    const double decade = std::pow(10.0, std::floor(std::log10(value)));
    const double ratio = value / decade;
    for (const double step : {10.0, 5.0, 2.0, 1.0})
        if (ratio > step)
            return step * decade;
    // A ratio of 1 exceeds no step, so the result drops into the decade below: 10 has decade 10
    // and ratio 1 and gives 5.
    return 0.5 * decade;
}

double GetTimeScaleSeconds(double value, const std::wstring& unit, const std::wstring& divText)
{
    for (const auto& [prefix, factor] : {std::pair{L"ms/", 0.001}, {L"min/", 60.0}, {L"h/", 3600.0}, {L"d/", 86400.0}})
        if (unit == prefix + divText)
            return value * factor;
    // The unit built from "s/" ends here too, as its factor is 1.
    return value;
}

int GetTimeScaleIndexUp(double seconds)
{
    if (seconds > kTimeSteps.back().seconds)
        return kInternalTimeStepCount - 1;
    // Minus infinity switches off the lower shortcut, so a time just below the first step, such as
    // 0.00009995 s, counts as that step and moves up to index 1.
    return StepUp(TimeStepSeconds(), seconds, -INFINITY);
}

int GetTimeScaleIndexDown(double seconds)
{
    return StepDown(TimeStepSeconds(), seconds, kTimeSteps.front().seconds);
}

int GetPrescalerIndexUp(double prescaler)
{
    return StepUp(kPrescalers, prescaler, 1);
}

int GetPrescalerIndexDown(double prescaler)
{
    return StepDown(kPrescalers, prescaler, 1);
}

int GetThresholdIndexUp(double threshold)
{
    return StepUp(kThresholds, threshold, kThresholds.front());
}

int GetThresholdIndexDown(double threshold)
{
    return StepDown(kThresholds, threshold, kThresholds.front());
}

// The limits are compared without tolerance, and the end steps themselves count as inside. A
// returned number is a step index, not seconds.
std::optional<int> CorrectTypedTimeScale(double seconds)
{
    if (seconds < kTimeSteps.front().seconds)
        return 0;
    if (seconds > kTimeSteps.back().seconds)
        return kInternalTimeStepCount - 1;
    return std::nullopt;
}

double ClampTimeOffset(double offset, const InternalTimeAxis& axis, double secondsPerDivision)
{
    // Offsets count divisions and are zero or negative. With 10 divisions, 1.95 s and 0.1 s per
    // division, 10 - 19.5 = -9.5 is rounded down to -10, so the end of the recording can still be
    // reached. A short recording gives a positive result, which the next line turns into 0.
    // secondsPerDivision must be above 0.
    const double low = std::floor(axis.divisionsX - (axis.duration - axis.durationTolerance) / secondsPerDivision);
    return std::min(0.0, std::max(std::min(0.0, low), offset));
}

// durationTolerance plays no part here, and a fractional divisionsX loses its fraction in the
// cast.
double KeepVisibleWindow(double left, double right, const InternalTimeAxis& axis, double secondsPerDivision)
{
    // The device oscilloscope keeps its view by the same rule.
    return KeepViewAfterTimeScaleChange(left, right, axis.duration, secondsPerDivision,
                                        static_cast<uint32_t>(axis.divisionsX));
}

int FitTimeScaleStep(double duration)
{
    constexpr double kDivisions = 10;
    // The tolerance keeps a recording barely longer than ten divisions on the finer step:
    // 0.0010005 s still fits step 0, which holds 0.001 s. For 0.21 s, step 7 holds 0.2 s and is
    // too short, so step 8 is chosen. The last step is left to the fallback, which applies even
    // when it does not hold the duration.
    for (int i = 0; i < kInternalTimeStepCount - 1; ++i)
        if (kTimeSteps[static_cast<std::size_t>(i)].seconds * kDivisions >= duration * (1 - kStepTolerance))
            return i;
    return kInternalTimeStepCount - 1;
}

std::span<const TriggerSource> TriggerSources()
{
    return kTriggers;
}

const TriggerSource& TriggerSourceAt(int index)
{
    // The sign is tested before the cast, since a negative index would become a huge unsigned one.
    return index >= 0 && index < kTriggerSourceCount ? kTriggers[static_cast<std::size_t>(index)] : kTriggers[0];
}

std::span<const InternalSignal> InternalSignals()
{
    return kSignals;
}

std::optional<int> InternalSignalIndexOf(int32_t id)
{
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (kSignals[i].id == id)
            return static_cast<int>(i);
    return std::nullopt;
}

} // namespace scope
