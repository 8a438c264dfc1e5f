/*
 * Finds y for a given x on one segment by solving for the parameter t first. ValueAt tries Newton
 * steps from the middle of the chord and falls back on ValueByBisection when they run out; a
 * linear segment only needs its slope and intercept set here.
 */
#include "zk/spline/spline_function.h"

#include <cmath>
#include <limits>

namespace zk {
namespace {

// Newton converges in a handful of steps on a sound segment; points that are
// not increasing can make it wander, and then bisection takes over.
constexpr int kMaxNewtonSteps = 64;
constexpr int kMaxBisectionSteps = 200;

} // namespace

double SplineFunction::ValueAt(double x) const
{
    const double tolerance = chord * 1e-6;
    double t = chord / 2.0;
    for (int step = 0; step < kMaxNewtonSteps; ++step) {
        t -= (XAt(t) - x) / SlopeXAt(t);
        // Opposite signs on the two sides put the solution within the tolerance of t. The negated
        // test also accepts a zero product, and a NaN one, which would otherwise use up all steps.
        const double product = (XAt(t - tolerance) - x) * (XAt(t + tolerance) - x);
        if (!(product > 0.0))
            return YAt(t);
    }
    return ValueByBisection(x);
}

double SplineFunction::ValueByBisection(double x) const
{
    const double tolerance = chord * 1e-6;
    double low = 0.0;
    double high = chord;
    double lowOffset = XAt(low) - x;
    const double highOffset = XAt(high) - x;
    if (lowOffset == 0.0)
        return YAt(low);
    if (highOffset == 0.0)
        return YAt(high);
    // Without a sign change between the ends there is no bracket to halve, so the answer is NaN.
    if (!(lowOffset * highOffset < 0.0))
        return std::numeric_limits<double>::quiet_NaN();
    // About 20 halvings reach a millionth of the chord, so the step limit is only a backstop.
    for (int step = 0; step < kMaxBisectionSteps && high - low > tolerance; ++step) {
        const double middle = (low + high) / 2.0;
        const double middleOffset = XAt(middle) - x;
        if (middleOffset == 0.0)
            return YAt(middle);
        // Moving the end whose sign matches keeps the solution between low and high.
        if ((middleOffset < 0.0) == (lowOffset < 0.0)) {
            low = middle;
            lowOffset = middleOffset;
        } else {
            high = middle;
        }
    }
    return YAt((low + high) / 2.0);
}

SplineFunctionLinear::SplineFunctionLinear(double x1, double y1, double x2, double y2, double low, double high)
{
    startX = low;
    endX = high;
    // Equal x values give a flat line at y1, which also serves a point passed twice.
    cy = x2 == x1 ? 0.0 : (y2 - y1) / (x2 - x1);
    dy = y1 - cy * x1;
}

} // namespace zk
