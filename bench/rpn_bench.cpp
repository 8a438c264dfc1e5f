// One million evaluations of a 4-operation and a 30-operation formula, each
// against the same expression compiled as plain C++ in the same row. The counter
// allocations_per_evaluation shows that evaluating does not allocate.
#include "interleave.h"
#include "zk/rpn/rpn_calculator.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::size_t> allocations{0};

constexpr int kEvaluations = 1000000;

const char* const kShortFormula = "pushreg 0|sqr|push 2|/";
const char* const kLongFormula =
    "pushreg 0|push 1.5|*|push 0.25|+|sin|pushreg 0|sqr|push 3|*|+|pushreg 0|abs|sqrt|-|"
    "pushreg 0|push 2|pow|push 1|+|ln|*|push 0.5|pushreg 0|*|exp|/|push 4|-|abs";

double XAt(int i)
{
    return -2.0 + 4.0 * i / kEvaluations;
}

double ShortNative(double x)
{
    return x * x / 2.0;
}

double LongNative(double x)
{
    const double sum = std::sin(x * 1.5 + 0.25) + x * x * 3.0 - std::sqrt(std::fabs(x));
    return std::fabs(sum * std::log(std::pow(x, 2.0) + 1.0) / std::exp(0.5 * x) - 4.0);
}

// One formula against its compiled twin, the two in turn in every round.
void EvaluateFormula(benchmark::State& state, const char* formula, double (*native)(double))
{
    zk::RPNCalculator calculator;
    if (!calculator.Parse(formula, nullptr)) {
        state.SkipWithError("formula refused");
        return;
    }
    calculator.Evaluate(nullptr, nullptr);  // the first run sizes the stack
    std::size_t allocated = 0;
    const auto ours = [&] {
        const std::size_t before = allocations;
        double sum = 0;
        for (int i = 0; i < kEvaluations; ++i) {
            calculator.SetInput(XAt(i));
            sum += calculator.Evaluate(nullptr, nullptr).value;
        }
        allocated += allocations - before;
        benchmark::DoNotOptimize(sum);
        return true;
    };
    const auto compiled = [native] {
        double sum = 0;
        for (int i = 0; i < kEvaluations; ++i) {
            double x = XAt(i);
            benchmark::DoNotOptimize(x);
            sum += native(x);
        }
        benchmark::DoNotOptimize(sum);
        return true;
    };
    bench::Interleave(state, ours, compiled);
    state.SetItemsProcessed(state.iterations() * kEvaluations);
    state.counters["allocations_per_evaluation"] =
        static_cast<double>(allocated) / (static_cast<double>(state.iterations()) * kEvaluations);
}

BENCHMARK_CAPTURE(EvaluateFormula, four_operations, kShortFormula, ShortNative)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(EvaluateFormula, thirty_operations, kLongFormula, LongNative)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Out of line, so the compiler does not pair this free with the counting
// operator new below and warn about a mismatch.
[[gnu::noinline]] void Release(void* memory) noexcept
{
    std::free(memory);
}

} // namespace

void* operator new(std::size_t size)
{
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size))
        return memory;
    throw std::bad_alloc();
}

void operator delete(void* memory) noexcept
{
    Release(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    Release(memory);
}
