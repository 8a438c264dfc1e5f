#pragma once

// Comparisons whose two sides run interleaved, in rounds, until the rounds'
// ratios agree: a loaded machine slows both sides alike within a round, so
// the ratio holds where the times do not. At least kMinRounds rounds, at
// most kMaxRounds, so that a single short run of the benchmark stays short.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace zkbench {

inline constexpr double kSteadySpread = 0.2;  // (largest - smallest) / median of the ratios
inline constexpr int kMinRounds = 3;
inline constexpr int kMaxRounds = 10;

// The seconds each side took in one round.
struct RoundTimes {
    double measured = 0.0;
    double baseline = 0.0;
};

struct RatioRounds {
    double ratio = 0.0;   // median over the rounds of measured / baseline
    double spread = 0.0;  // reached; above kSteadySpread after kMaxRounds
    double lowest = 0.0;  // the smallest and largest ratio of a round
    double highest = 0.0;
    int rounds = 0;
    RoundTimes total;
};

// round(number, times) runs round number (from 0) of both sides and fills
// times; false stops with a failure, which the answer tells by 0 rounds.
template <typename Round>
RatioRounds RunRatioRounds(Round&& round)
{
    RatioRounds result;
    std::vector<double> ratios;
    while (static_cast<int>(ratios.size()) < kMaxRounds) {
        RoundTimes times;
        if (!round(static_cast<int>(ratios.size()), times) || times.baseline <= 0.0)
            return {};
        ratios.push_back(times.measured / times.baseline);
        result.total.measured += times.measured;
        result.total.baseline += times.baseline;
        std::vector<double> sorted = ratios;
        std::sort(sorted.begin(), sorted.end());
        result.ratio = sorted[sorted.size() / 2];
        if (sorted.size() % 2 == 0)
            result.ratio = (result.ratio + sorted[sorted.size() / 2 - 1]) / 2;
        result.spread = result.ratio > 0.0 ? (sorted.back() - sorted.front()) / result.ratio : 0.0;
        result.lowest = sorted.front();
        result.highest = sorted.back();
        if (static_cast<int>(ratios.size()) >= kMinRounds && result.spread <= kSteadySpread)
            break;
    }
    result.rounds = static_cast<int>(ratios.size());
    return result;
}

// The row: the measured side's time per operation as the benchmark's time,
// the baseline's beside it, and the median ratio with the smallest, the
// largest and the spread it reached.
inline void ReportRatioRounds(benchmark::State& state, const RatioRounds& result, double operationsPerSide)
{
    state.SetIterationTime(result.total.measured / result.rounds);
    state.counters["baseline_s"] = result.total.baseline / (result.rounds * operationsPerSide);
    state.counters["measured_s"] = result.total.measured / (result.rounds * operationsPerSide);
    state.counters["ratio"] = result.ratio;
    state.counters["ratio_min"] = result.lowest;
    state.counters["ratio_max"] = result.highest;
    state.counters["spread"] = result.spread;
    state.counters["rounds"] = result.rounds;
}

} // namespace zkbench
