#pragma once

// The names of the control item types, as layouts and the side bar write
// them: exact and case-sensitive. The registry holds a factory for each.

#include <algorithm>
#include <array>
#include <string_view>

namespace panels {

inline constexpr std::array<std::wstring_view, 21> kControlItemTypeNames = {
    L"BarGraph",      L"Gauge",       L"ChoiceWithLabel",    L"EditwithLabel",          L"ItemWithLed",
    L"ControlItemPushButton",         L"ItemPCOnOff",        L"Timer",                  L"CtrlItemPCSetpoint",
    L"ItemSetpointController",        L"ListCtrlError",      L"TimeGraph",              L"XYGraph",
    L"XYTimeGraph",   L"Dummy",       L"Spacer",             L"Rect",                   L"Image",
    L"Text",          L"Status",      L"Tool",
};

inline bool IsControlItemTypeName(std::wstring_view name)
{
    return std::find(kControlItemTypeNames.begin(), kControlItemTypeNames.end(), name) !=
           kControlItemTypeNames.end();
}

} // namespace panels
