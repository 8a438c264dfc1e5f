// Setpoint limits come from the drive, values from the user and the drive,
// slider positions and widths from the toolkit: any of them may be NaN,
// infinite or in the wrong order. Whatever they are, a setpoint is 0 or
// legal, and a slider position stays on the slider.
#include "panels/model/value_items/setpoint_range.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct SetpointInput {
    double limits[4];
    double value;
    double current;
    int32_t position;
    int32_t width;
    uint8_t key;
    uint8_t modifiers;
};

bool IsLegalSetpoint(const panels::SetpointRange& range, double v)
{
    if (!std::isfinite(v))
        return false;
    if (v == 0.0 || !range.IsInOrder())
        return true;
    const panels::SetpointLimits& l = range.Limits();
    return (l.low <= v && v <= l.negativeMin) || (l.positiveMin <= v && v <= l.high);
}

void CheckSetpoint(const panels::SetpointRange& range, double asked)
{
    const auto v = range.SetSetpoint(asked);
    if (v.has_value() == std::isnan(asked))
        std::abort();
    if (v && !IsLegalSetpoint(range, *v))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SetpointInput in{};
    std::memcpy(&in, data, size < sizeof in ? size : sizeof in);
    const panels::SetpointRange range({in.limits[0], in.limits[1], in.limits[2], in.limits[3]}, in.width);
    CheckSetpoint(range, in.value);
    for (double v : {in.value, in.current}) {
        const int position = range.ValueToSliderPosition(v);
        if (position < panels::SetpointRange::kSliderMinimum || position > panels::SetpointRange::kSliderMaximum)
            std::abort();
    }
    const double fromSlider = range.SliderPositionToValue(in.position);
    if (range.IsInOrder() && !std::isfinite(fromSlider))
        std::abort();
    if (!range.IsInOrder() && fromSlider != 0.0)
        std::abort();
    CheckSetpoint(range, fromSlider);
    const auto key = static_cast<panels::SetpointKey>(in.key % 10);
    CheckSetpoint(range, range.ValueForKey(key, (in.modifiers & 1) != 0, (in.modifiers & 2) != 0, in.current));
    return 0;
}
