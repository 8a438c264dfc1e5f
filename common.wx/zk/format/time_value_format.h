#pragma once

#include <cstdint>
#include <string>

namespace zk {

// How a time in units of 100 ns is shown: as seconds with a unit ("12.35 s")
// or in clock form ("1:02:06"), or automatically, the number form inside an
// interval around zero and the clock form outside it.
class TimeValueFormat {
public:
    enum Mode : int32_t { kAutomatic = 0, kNumber = 1, kClock = 2 };

    int32_t mode = kAutomatic;
    int32_t digits = 2;
    // At most 7 are shown.
    int32_t clockFractionDigits = 0;
    std::wstring unit = L" s";
    std::wstring clockSeparator = L":";
    // Milliseconds; the number form is chosen strictly between them.
    int32_t automaticRangeLow = -60000;
    int32_t automaticRangeHigh = 60000;

    // modeUsed receives the form chosen, kNumber or kClock.
    std::wstring Format(int64_t ticks, int32_t* modeUsed = nullptr) const;
};

// Seconds with digits decimals (at most 7), rounded half up; a result that
// shows only zeros has no sign. leadingZero writes "0" before the separator.
std::wstring FormatTicksNumber(int64_t ticks, int32_t digits, bool leadingZero);

} // namespace zk
