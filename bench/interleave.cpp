#include "interleave.h"

#include <chrono>

namespace bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration span)
{
    return std::chrono::duration<double>(span).count();
}

} // namespace

void Interleave(benchmark::State& state, const std::function<bool()>& ours, const std::function<bool()>& baseline)
{
    Clock::duration oursTime{};
    Clock::duration baselineTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!ours()) {
            state.SkipWithError("our side failed");
            break;
        }
        const auto middle = Clock::now();
        if (!baseline()) {
            state.SkipWithError("the baseline failed");
            break;
        }
        const auto end = Clock::now();
        oursTime += middle - start;
        baselineTime += end - middle;
        state.SetIterationTime(Seconds(middle - start));
    }
    if (baselineTime.count() > 0) {
        state.counters["ratio"] = Seconds(oursTime) / Seconds(baselineTime);
        state.counters["baseline_ms"] = 1e3 * Seconds(baselineTime) / static_cast<double>(state.iterations());
    }
}

} // namespace bench
