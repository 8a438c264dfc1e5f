#pragma once

// What the oscilloscope-run benchmarks share: how late each poll of a run
// at a fixed period came, the process's CPU time over the run's wall time,
// and the baseline of a thread that only sleeps until each mark.

#include "zk/platform/clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <thread>
#include <vector>

namespace zkbench {

inline double ProcessCpuSeconds()
{
    return static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

inline double TickSeconds(uint64_t ticks)
{
    return static_cast<double>(ticks) / (1000.0 * zk::kTicksPerMillisecond);
}

// Poll k is due k periods after the first. Reports the polls, the CPU over
// the wall time and the 99th percentile of the lateness over the period (the
// nearest rank: the smallest value at least 99 % of the polls reach).
inline void ReportPollLateness(benchmark::State& state, const std::vector<uint64_t>& polls, uint64_t periodTicks,
                               double cpuSeconds, double wallSeconds)
{
    std::vector<uint64_t> lateness;
    for (size_t k = 0; k < polls.size(); ++k)
        lateness.push_back(polls[k] - std::min(polls[k], polls[0] + k * periodTicks));
    std::sort(lateness.begin(), lateness.end());
    const uint64_t p99 = lateness.empty() ? 0 : lateness[(lateness.size() * 99 + 99) / 100 - 1];
    state.counters["polls"] = static_cast<double>(polls.size());
    state.counters["cpu_over_wall_pct"] = 100.0 * cpuSeconds / wallSeconds;
    state.counters["p99_late_over_period_pct"] = 100.0 * static_cast<double>(p99) / static_cast<double>(periodTicks);
    state.SetIterationTime(wallSeconds);
}

// The baseline: a thread that does nothing but sleep until each mark of
// state.range(0) seconds.
inline void SleepUntilEachMark(benchmark::State& state, uint64_t periodTicks)
{
    const uint64_t marks = static_cast<uint64_t>(state.range(0)) * 1000 * zk::kTicksPerMillisecond / periodTicks;
    for (auto _ : state) {
        std::vector<uint64_t> polls;
        const double cpuBefore = ProcessCpuSeconds();
        const uint64_t before = zk::MonotonicTicks();
        std::thread loop([&] {
            for (uint64_t k = 0; k < marks; ++k) {
                zk::SleepUntilMonotonic(before + k * periodTicks);
                polls.push_back(zk::MonotonicTicks());
            }
        });
        loop.join();
        const uint64_t after = zk::MonotonicTicks();
        ReportPollLateness(state, polls, periodTicks, ProcessCpuSeconds() - cpuBefore, TickSeconds(after - before));
    }
}

} // namespace zkbench
