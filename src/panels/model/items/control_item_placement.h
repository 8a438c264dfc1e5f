#pragma once

// Where a control item of a layout goes: its size at a scale and the offset
// of its top left corner from the layout's origin, by its "x", "y" and
// "anchor". Window code adds the offset to the origin to place the item and
// subtracts it from the item's position to find the origin again.

#include <cstdint>
#include <string_view>

namespace panels {

struct ItemOffset {
    int x = 0;
    int y = 0;
    bool operator==(const ItemOffset&) const = default;
};

struct ItemSize {
    int width = 0;
    int height = 0;
    bool operator==(const ItemSize&) const = default;
};

// Layout units times the scale, truncated toward zero; a product that is
// not finite counts as 0 and one beyond the int range is clamped to it.
int ScaleLayoutUnits(int32_t units, double scale);

// "width" and "height" at the scale, or the current size where the item's
// "scaling" text keeps it.
ItemSize ScaledItemSize(int32_t width, int32_t height, double scale, std::wstring_view scaling, ItemSize current);

// The anchor words "center", "top", "bottom", "left" and "right" are matched
// as case-sensitive substrings; exactly "center" centres the item on the
// point, "center" beside an edge word centres it along that edge.
ItemOffset PlacementOffset(int32_t x, int32_t y, ItemSize size, double scale, std::wstring_view anchor);

} // namespace panels
