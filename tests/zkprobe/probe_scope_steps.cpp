// The device oscilloscope's steps from the command line: one spin-button
// step, a fit or a clamp of a value with its unit, answered as the value and
// unit a field would show, so a script can check them against its own table.
#include "probe.h"

#include "scope/model/scope_steps.h"

#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

int RunScopeSteps(const zkprobe::Command& command, const zkprobe::Args& args);

const zkprobe::Registration scopeStepsRegistration(zkprobe::MakeCommand(
    "scope-steps",
    "OP VALUE [UNIT] [--interval S] [--capacity N] [--duration S] [--time-per-div S]\n"
    "OP: time-up time-down duration-up duration-down scale-up scale-down fit time-fit clamp count",
    RunScopeSteps));

// Completes the unit of a per-division step, is handed to TimeScaleSeconds and labels the clamp
// result, so a change here reaches all three.
constexpr wchar_t kDiv[] = L"div";

// Takes the whole text or nothing: wcstod leaves end at the first character it cannot use, so 5s
// is refused. An empty text needs its own test because end then already points at the terminator.
std::optional<double> StepNumber(const std::wstring& text)
{
    wchar_t* end = nullptr;
    const double value = std::wcstod(text.c_str(), &end);
    if (text.empty() || *end != 0)
        return std::nullopt;
    return value;
}

// The shortest text that reads back as the same double.
std::wstring Shown(double value)
{
    // The precision grows until the text reads back equal; 17 significant digits are enough for
    // any finite double. 250 goes through 2e+02, which is 200, and 2.5e+02, which is equal but has
    // an exponent, and ends at 250.
    for (int digits = 1; digits <= 17; ++digits) {
        wchar_t text[64];
        std::swprintf(text, 64, L"%.*g", digits, value);
        if (std::wcstod(text, nullptr) == value && std::wcschr(text, L'e') == nullptr)
            return text;
    }
    // Reached when no precision avoids the exponent, and for NaN, which equals nothing. The result
    // has six fixed decimals: 0.00001 comes out as 0.000010.
    return std::to_wstring(value);
}

void PrintStep(const scope::ScopeStep& step, bool perDivision)
{
    zkprobe::Print(Shown(step.shown) + L" " + step.unit + (perDivision ? kDiv : L""));
}

struct StepsArgs {
    std::wstring op;
    double value = 0;
    std::wstring unit;
    // The four options are all double, even the count, so that Parse can aim one pointer at
    // whichever is named.
    double interval = scope::kDravikMinimumInterval;
    double capacity = 393216;
    double duration = 60;
    double timePerDiv = 1;
};

// False with the problem when an argument is wrong.
bool Parse(const zkprobe::Args& args, StepsArgs& out, std::wstring& problem)
{
    std::vector<std::wstring> plain;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::wstring& arg = args[i];
        // Picks the field an option writes to; null means a plain argument. An unknown --word
        // therefore counts as plain too, and so does a negative value such as -5.
        double* option = arg == L"--interval"       ? &out.interval
                         : arg == L"--capacity"     ? &out.capacity
                         : arg == L"--duration"     ? &out.duration
                         : arg == L"--time-per-div" ? &out.timePerDiv
                                                    : nullptr;
        if (option == nullptr) {
            plain.push_back(arg);
            continue;
        }
        const std::optional<double> number = i + 1 < args.size() ? StepNumber(args[i + 1]) : std::nullopt;
        if (!number) {
            problem = arg + L" needs a number";
            return false;
        }
        *option = *number;
        ++i;
    }
    if (plain.size() < 2 || plain.size() > 3) {
        problem = L"expected OP VALUE [UNIT]";
        return false;
    }
    const std::optional<double> value = StepNumber(plain[1]);
    if (!value) {
        problem = L"not a number: " + plain[1];
        return false;
    }
    // Written as a negated range so that NaN, which wcstod accepts, fails as well. The upper bound
    // is the largest uint32_t, which keeps the cast in RunScopeSteps defined.
    if (!(out.capacity >= 0 && out.capacity <= 4294967295.0)) {
        problem = L"the capacity is a count";
        return false;
    }
    out.op = plain[0];
    out.value = *value;
    out.unit = plain.size() == 3 ? plain[2] : L"";
    return true;
}

int RunScopeSteps(const zkprobe::Command& command, const zkprobe::Args& args)
{
    StepsArgs a;
    std::wstring problem;
    if (!Parse(args, a, problem))
        return zkprobe::UsageError(command, problem);
    const auto capacity = static_cast<uint32_t>(a.capacity);
    // Both readings of VALUE are computed before OP is looked at, and a branch takes the one it
    // needs. Without UNIT, 5 means 5 s/div for the time scale and 5 s for a duration.
    const double timeSeconds = scope::TimeScaleSeconds(a.value, a.unit.empty() ? L"s/div" : a.unit, kDiv);
    const double durationSeconds = scope::DurationSeconds(a.value, a.unit.empty() ? L"s" : a.unit);
    if (a.op == L"time-up") {
        PrintStep(scope::kTimeScaleSteps[scope::NextTimeScaleIndex(timeSeconds)], true);
    } else if (a.op == L"time-down") {
        PrintStep(scope::kTimeScaleSteps[scope::PreviousTimeScaleIndex(timeSeconds, a.interval)], true);
    } else if (a.op == L"duration-up") {
        PrintStep(scope::kDurationSteps[scope::NextDurationIndex(durationSeconds)], false);
    } else if (a.op == L"duration-down") {
        PrintStep(scope::kDurationSteps[scope::PreviousDurationIndex(durationSeconds)], false);
    } else if (a.op == L"scale-up" || a.op == L"scale-down") {
        const double next = a.op == L"scale-up" ? scope::NextScaleStep(a.value) : scope::PreviousScaleStep(a.value);
        zkprobe::Print(Shown(next) + (a.unit.empty() ? L"" : L" " + a.unit));
    } else if (a.op == L"fit") {
        // The interval a duration raises it to within the capacity.
        zkprobe::Print(Shown(scope::RaiseIntervalToFit(a.interval, durationSeconds, capacity)) + L" s");
    } else if (a.op == L"time-fit") {
        PrintStep(scope::FitTimeScaleToDuration(durationSeconds), true);
    } else if (a.op == L"clamp") {
        // Uses VALUE as it stands, without a unit conversion; 10 and 0.05 are fixed, while the
        // duration and the time per division come from the options or their defaults.
        zkprobe::Print(Shown(scope::ClampTimePosition(a.value, 10, a.duration, 0.05, a.timePerDiv)) + L" " + kDiv);
    } else if (a.op == L"count") {
        zkprobe::Print(std::to_wstring(scope::GetSampleCountSetting(durationSeconds, a.interval)) + L" Samples");
    } else {
        return zkprobe::UsageError(command, L"unknown OP: " + a.op);
    }
    return zkprobe::kSuccess;
}

} // namespace
