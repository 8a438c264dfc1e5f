#pragma once

// The period of a refresh timer: never 0 ms, never beyond a minute, whatever
// a stored setting or an owner asks for.

namespace zk {

inline constexpr double kRefreshPeriodFloor = 0.001; // seconds
inline constexpr double kRefreshPeriodCeiling = 60.0;
inline constexpr double kRefreshPeriodDefault = 0.5;

// The requested period raised to the minimum and kept within
// [max(minimum, floor), ceiling]; not a number gives that lower bound.
double ClampRefreshPeriod(double requested, double minimum);

// Whole milliseconds, the fraction dropped; at least 1.
int RefreshPeriodMilliseconds(double seconds);

} // namespace zk
