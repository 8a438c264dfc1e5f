#pragma once

// What the bar graph item shows of a value against its maximum: the bar's
// length on the control's fixed scale and the text on the bar.

#include <cstdint>
#include <string>
#include <string_view>

namespace panels {

// The bar control's own maximum; the item scales every value to it.
inline constexpr int32_t kBarGraphScale = 10000;

// value / maximum on the fixed scale, truncated. A quotient that is no
// usable number (NaN, negative, a maximum of 0 or less) leaves the bar
// empty; one above 1 fills it.
uint32_t BarGraphFill(double value, double maximum);

// The number by precision and width (negative: automatic), then a blank and
// the unit when there is one, bracketed when it begins with a digit; empty
// for NaN.
std::wstring BarGraphText(double value, int32_t precision, int32_t width, std::wstring_view unit);

// Everything the bar's length and text are made of. Inputs equal to those
// shown last change nothing on screen, so the item neither formats nor
// repaints for them: most values a drive repeats are unchanged.
struct BarGraphInputs {
    double value = 0.0;
    double maximum = 0.0;
    int32_t precision = -1;
    int32_t width = -1;
    std::wstring unit;
};
// Numbers compared as IsSameShownNumber does.
bool SameBarGraphInputs(const BarGraphInputs& a, const BarGraphInputs& b);

} // namespace panels
