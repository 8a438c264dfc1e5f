/*
 * Sides that answer true or false are wrapped into ones that time themselves, so both entry points
 * run the same loop, which sums the seconds of each side and sets the counters after the last
 * round.
 */
#include "interleave.h"

#include <chrono>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration span)
{
    return std::chrono::duration<double>(span).count();
}

std::function<double()> TimedWhole(const std::function<bool()>& side)
{
    // Holds a reference, so the wrapped side must outlive the returned function.
    return [&side] {
        const auto start = Clock::now();
        const bool done = side();
        const double seconds = Seconds(Clock::now() - start);
        return done ? seconds : -1.0;
    };
}

} // namespace

void Interleave(benchmark::State& state, const std::function<bool()>& ours, const std::function<bool()>& baseline)
{
    InterleaveTimed(state, TimedWhole(ours), TimedWhole(baseline));
}

void InterleaveTimed(benchmark::State& state, const std::function<double()>& ours,
                     const std::function<double()>& baseline)
{
    double oursTime = 0;
    double baselineTime = 0;
    for (auto _ : state) {
        const double oursRound = ours();
        if (oursRound < 0) {
            state.SkipWithError("our side failed");
            break;
        }
        const double baselineRound = baseline();
        if (baselineRound < 0) {
            state.SkipWithError("the baseline failed");
            break;
        }
        // Added only once both sides succeeded, so the two sums cover the same rounds.
        oursTime += oursRound;
        baselineTime += baselineRound;
        state.SetIterationTime(oursRound);
    }
    if (baselineTime > 0) {
        // A ratio of sums, not a mean of ratios: rounds of 2 and 4 ms against 3 and 3 ms give 6/6
        // = 1.
        state.counters["ratio"] = oursTime / baselineTime;
        state.counters["baseline_ms"] = 1e3 * baselineTime / static_cast<double>(state.iterations());
    }
}

} // namespace bench
