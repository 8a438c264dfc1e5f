#pragma once

// Runs our side and its baseline one after the other in every iteration of
// a row, so both meet the same machine load: the row's time is ours (the
// row uses manual time), the counter "ratio" ours over the baseline's and
// "baseline_ms" the baseline's time per iteration. A side that answers false
// ends the row with an error that names it.

#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

void Interleave(benchmark::State& state, const std::function<bool()>& ours, const std::function<bool()>& baseline);

// The same for sides that time only part of their work (preparing a round
// untimed): each answers the seconds it timed, or a negative number when it
// failed.
void InterleaveTimed(benchmark::State& state, const std::function<double()>& ours,
                     const std::function<double()>& baseline);

} // namespace bench
