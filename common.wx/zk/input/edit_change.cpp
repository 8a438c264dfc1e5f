/*
 * Reads both values as doubles and compares them, with NaN standing in for one that does not read.
 */
#include "zk/input/edit_change.h"

#include "zk/value/tolerance.h"

#include <cmath>
#include <limits>

namespace zk {

namespace {

double ReadDouble(const VariantValue& value, bool& read)
{
    VariantError status = VariantError::Ok;
    const double number = value.ToDoubleStatus(status, true);
    read = status == VariantError::Ok && !value.IsNull();
    return read ? number : std::numeric_limits<double>::quiet_NaN();
}

} // namespace

bool IsDoubleEditChange(const VariantValue& start, const VariantValue& confirmed, double rel, double abs)
{
    bool read = false;
    const double now = ReadDouble(confirmed, read);
    // The flag separates unreadable input, which changes nothing, from a confirmed NaN, which can.
    if (!read)
        return false;
    bool startRead = false;
    const double before = ReadDouble(start, startRead);
    // Settled before the tolerance test: one NaN is a change, two are none.
    if (std::isnan(now) || std::isnan(before))
        return std::isnan(now) != std::isnan(before);
    return !IsEqualWithTolerance(now, before, rel, abs);
}

} // namespace zk
