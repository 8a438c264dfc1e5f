#pragma once

// What the XY graph items decide without a window: the "ymax" attribute
// that names a parameter, the ASCII form of a formula, the x positions of a
// computed curve, and the smallest sampling interval of a value trace.

#include "model/native_id.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace panels {

using zkx::NativeID;

inline constexpr std::wstring_view kParameterPrefix = L"parameter:";
// A trace samples at most every millisecond.
inline constexpr double kMinimumTraceInterval = 0.001;

struct YMaxSource {
    // The attribute begins with "parameter:".
    bool fromParameter = false;
    // The id after it in C notation; none when it is no number.
    std::optional<NativeID> id;
};
YMaxSource ReadYMaxSource(std::wstring_view attribute);

// Every character above 127 becomes "_", so the calculator reads ASCII.
std::string FormulaToAscii(std::wstring_view formula);

// samples x positions from minimum to maximum inclusive; none below 2.
// The count is bounded like a curve's pairs.
std::vector<double> CurveXPositions(double minimum, double maximum, uint32_t samples);

// Below a millisecond, or not a number, a trace has no usable interval.
bool TraceIntervalUsable(double seconds);

} // namespace panels
