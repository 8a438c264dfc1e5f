#pragma once

#include <cstdint>
#include <string>

namespace zkx {

// A trace colour; the window side turns it into the toolkit's colour.
struct ScopeColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    bool operator==(const ScopeColour&) const = default;
};

// What a view shows of one oscilloscope channel; scaling and offset are the
// vertical scale and zero line as scope files store them.
struct ScopeChannelInfo {
    std::wstring name;
    std::wstring unit;
    std::int32_t precision = 0;
    std::wstring perDivision;
    ScopeColour colour;
    double scaling = 1.0;  // value per vertical division
    double offset = 0.0;   // zero line, in divisions
    bool operator==(const ScopeChannelInfo&) const = default;
};

} // namespace zkx
