#pragma once

// Our side and a baseline timed one after the other in each iteration, so a
// loaded machine slows both alike; the "ratio" counter is our time over the
// baseline's.

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

// Each side answers whether it did its work; a side that did not ends the
// run with an error, and the answer is false.
template <typename Ours, typename Theirs>
bool TimeAlternately(benchmark::State& state, Ours ours, Theirs theirs)
{
    using Clock = std::chrono::steady_clock;
    Clock::duration ourTime{};
    Clock::duration theirTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool ourDone = ours();
        const auto middle = Clock::now();
        const bool theirDone = theirs();
        const auto end = Clock::now();
        if (!ourDone || !theirDone) {
            state.SkipWithError("a side failed");
            return false;
        }
        ourTime += middle - start;
        theirTime += end - middle;
    }
    state.counters["ratio"] =
        std::chrono::duration<double>(ourTime).count() / std::chrono::duration<double>(theirTime).count();
    return true;
}

} // namespace bench
