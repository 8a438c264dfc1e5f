/*
 * Bounds a timer period in seconds and turns it into milliseconds.
 */
#include "zk/input/refresh_period.h"

#include <algorithm>
#include <cmath>

namespace zk {

double ClampRefreshPeriod(double requested, double minimum)
{
    double lower = std::isnan(minimum) ? kRefreshPeriodFloor : std::max(minimum, kRefreshPeriodFloor);
    // std::clamp needs its lower bound no higher than its upper one, so a minimum of 100 becomes
    // 60.
    lower = std::min(lower, kRefreshPeriodCeiling);
    if (std::isnan(requested))
        return lower;
    return std::clamp(requested, lower, kRefreshPeriodCeiling);
}

int RefreshPeriodMilliseconds(double seconds)
{
    const double clamped = ClampRefreshPeriod(seconds, kRefreshPeriodFloor);
    return std::max(1, static_cast<int>(clamped * 1000.0));
}

} // namespace zk
