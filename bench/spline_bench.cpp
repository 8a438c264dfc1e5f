// One million spline evaluations over a ten-point table, against straight
// linear interpolation between the same points as the baseline.
#include "zk/spline/spline_table.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

constexpr int kEvaluations = 1000000;
// Must stay strictly ascending: the binary search needs the order, and two equal neighbours would
// make Interpolate divide by zero.
const std::vector<double> kXs{0, 1, 2, 3.5, 5, 6, 7.5, 8, 9, 10};
const std::vector<double> kYs{0, 2, 3, 3.2, 2, 1, 1.5, 4, 6, 9};

// Spreads the evaluations from -1 to just below 11, so about a twelfth of them fall on either side
// of the table's range 0 to 10.
double XAt(int i)
{
    return -1.0 + 12.0 * i / kEvaluations;
}

void SplineEvaluate(benchmark::State& state)
{
    zk::SplineTable table;
    for (size_t i = 0; i < kXs.size(); ++i)
        table.AddPoint(kXs[i], kYs[i]);
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kEvaluations; ++i)
            sum += table.Evaluate(XAt(i), 0.0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

double Interpolate(double x)
{
    const auto upper = std::upper_bound(kXs.begin(), kXs.end(), x);
    // The clamp keeps both i - 1 and i valid, so x outside the table extends the nearest segment:
    // x = -1 gives i = 1, t = -1 and the result -2. Inside, x = 4 gives i = 4, t = 1/3 and 2.8.
    const size_t i = std::clamp<size_t>(upper - kXs.begin(), 1, kXs.size() - 1);
    const double t = (x - kXs[i - 1]) / (kXs[i] - kXs[i - 1]);
    return kYs[i - 1] + t * (kYs[i] - kYs[i - 1]);
}

void LinearInterpolationBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (int i = 0; i < kEvaluations; ++i)
            sum += Interpolate(XAt(i));
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kEvaluations);
}

BENCHMARK(SplineEvaluate)->Unit(benchmark::kMillisecond);
BENCHMARK(LinearInterpolationBaseline)->Unit(benchmark::kMillisecond);

} // namespace
