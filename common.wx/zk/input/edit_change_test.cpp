/*
 * Runs IsDoubleEditChange over pairs of start and confirmed values: numbers near and far apart,
 * NaN, text and missing values. All rows share the same two tolerances.
 */
#include "zk/input/edit_change.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using zk::VariantValue;

// The rows at 100.0 are scaled from this: half of it must count as equal, four times it as a
// change.
constexpr double kRel = 1.1920928955078125e-07;
// Far smaller than any nonzero difference in the rows.
constexpr double kAbs = 1.1754943508222875e-38;
// Used on both sides: against a number it is a change whichever side it is on, against itself it
// is none.
const double kUnread = std::numeric_limits<double>::quiet_NaN();

TEST(DoubleEditChange, ConfirmedNumbersAgainstEachStartValue)
{
    struct Case {
        const char* what;
        VariantValue start;
        VariantValue confirmed;
        bool changed;
    };
    const Case cases[] = {
        {"equal", VariantValue(5.0), VariantValue(5.0), false},
        {"within the start's tolerance", VariantValue(100.0), VariantValue(100.0 * (1 + kRel / 2)), false},
        {"beyond it", VariantValue(100.0), VariantValue(100.0 * (1 + kRel * 4)), true},
        {"a long start", VariantValue(int32_t{7}), VariantValue(8.0), true},
        // A value not read yet is no reason to drop what the user confirmed.
        {"NaN start", VariantValue(kUnread), VariantValue(3.0), true},
        {"no start", VariantValue(), VariantValue(3.0), true},
        {"text start", VariantValue(L"abc"), VariantValue(3.0), true},
        {"NaN over a number", VariantValue(3.0), VariantValue(kUnread), true},
        {"NaN over NaN", VariantValue(kUnread), VariantValue(kUnread), false},
        {"confirmed number text", VariantValue(2.0), VariantValue(L"2.5"), true},
        {"confirmed text that is no number", VariantValue(3.0), VariantValue(L"x"), false},
        {"nothing confirmed", VariantValue(3.0), VariantValue(), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zk::IsDoubleEditChange(c.start, c.confirmed, kRel, kAbs), c.changed) << c.what;
}

} // namespace
