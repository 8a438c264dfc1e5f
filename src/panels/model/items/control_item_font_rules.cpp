#include "panels/model/items/control_item_font_rules.h"

#include <algorithm>
#include <cmath>

namespace panels {

int32_t ScaledPointSize(int32_t basePointSize, int32_t askedPointSize, double scale, double smallestShare)
{
    const double asked = askedPointSize > 0 ? askedPointSize : basePointSize;
    const double smallest = std::trunc(basePointSize * smallestShare);
    double scaled = std::trunc(asked * scale + 0.5);
    // A scale from outside input cannot make a size beyond an int.
    if (!std::isfinite(scaled))
        scaled = smallest;
    scaled = std::clamp(scaled, 0.0, 10000.0);
    return static_cast<int32_t>(std::max(smallest, scaled));
}

} // namespace panels
