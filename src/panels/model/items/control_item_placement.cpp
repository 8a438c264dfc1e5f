/*
 * Computes the size of a layout item and the offset of its top left corner from plain numbers and
 * strings. Both go through ScaleLayoutUnits, which turns a coordinate or length into an int
 * whatever the scale. PlacementOffset scales the anchor point but takes the item size as it is, so
 * the caller must pass the size already scaled.
 */
#include "panels/model/items/control_item_placement.h"

#include "panels/model/items/control_item_attribute_names.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace panels {

namespace {

bool Contains(std::wstring_view anchor, std::wstring_view word)
{
    return anchor.find(word) != std::wstring_view::npos;
}

} // namespace

int ScaleLayoutUnits(int32_t units, double scale)
{
    const double product = std::trunc(static_cast<double>(units) * scale);
    // Must come before the conversion to int, which is undefined for a NaN or an infinity; the
    // range tests below protect it in the same way.
    if (!std::isfinite(product))
        return 0;
    constexpr double kLowest = std::numeric_limits<int>::min();
    constexpr double kHighest = std::numeric_limits<int>::max();
    if (product <= kLowest)
        return std::numeric_limits<int>::min();
    if (product >= kHighest)
        return std::numeric_limits<int>::max();
    return static_cast<int>(product);
}

ItemSize ScaledItemSize(int32_t width, int32_t height, double scale, std::wstring_view scaling, ItemSize current)
{
    if (scaling == kKeepSizeScaling)
        return current;
    return {ScaleLayoutUnits(width, scale), ScaleLayoutUnits(height, scale)};
}

ItemOffset PlacementOffset(int32_t x, int32_t y, ItemSize size, double scale, std::wstring_view anchor)
{
    // Offsets in 64 bits: a clamped coordinate less a size stays in range
    // before it is clamped once more.
    int64_t left = ScaleLayoutUnits(x, scale);
    int64_t top = ScaleLayoutUnits(y, scale);
    // Integer halves: a width of 21 moves the corner by 10, so a centred point at 100 gives a left
    // edge of 90.
    const int64_t halfWidth = size.width / 2;
    const int64_t halfHeight = size.height / 2;
    const bool centre = Contains(anchor, L"center");
    // This exact match covers both axes at once. A longer anchor that contains the word but no
    // edge word moves nothing.
    if (anchor == L"center") {
        left -= halfWidth;
        top -= halfHeight;
    } else if (Contains(anchor, L"bottom")) {
        top -= size.height;
        if (centre)
            left -= halfWidth;
    } else if (Contains(anchor, L"top") && centre) {
        left -= halfWidth;
    }
    // A separate test rather than another else, so that a corner moves on both axes: "bottom
    // right" at 100,100 with a 40 by 20 item gives 60,80.
    if (Contains(anchor, L"right")) {
        left -= size.width;
        if (centre)
            top -= halfHeight;
    } else if (Contains(anchor, L"left") && centre) {
        top -= halfHeight;
    }
    const auto clamp = [](int64_t value) {
        return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                    std::numeric_limits<int>::max()));
    };
    return {clamp(left), clamp(top)};
}

} // namespace panels
