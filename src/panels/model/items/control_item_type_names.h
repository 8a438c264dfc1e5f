/*
 * Defines each type name once as a constant and gathers the same constants in an array, so code
 * can name one type directly or test whether some text is a known one. A new type needs its
 * constant, its array entry and a larger array size.
 */
#pragma once

// The names of the control item types, as layouts and the side bar write
// them: exact and case-sensitive. The registry holds a factory for each, the
// chooser picks among them, and the probe checks layouts against them.

#include <algorithm>
#include <array>
#include <string_view>

namespace panels {

namespace control_item_type {
// These views point at string literals, so they stay valid for the whole run and can be copied
// freely.
inline constexpr std::wstring_view kBarGraph = L"BarGraph";
inline constexpr std::wstring_view kGauge = L"Gauge";
inline constexpr std::wstring_view kChoiceWithLabel = L"ChoiceWithLabel";
// The lower-case "w" belongs to the name, unlike in ChoiceWithLabel; layouts have to spell it this
// way to match.
inline constexpr std::wstring_view kEditwithLabel = L"EditwithLabel";
inline constexpr std::wstring_view kItemWithLed = L"ItemWithLed";
inline constexpr std::wstring_view kControlItemPushButton = L"ControlItemPushButton";
inline constexpr std::wstring_view kItemPCOnOff = L"ItemPCOnOff";
inline constexpr std::wstring_view kTimer = L"Timer";
inline constexpr std::wstring_view kCtrlItemPCSetpoint = L"CtrlItemPCSetpoint";
inline constexpr std::wstring_view kItemSetpointController = L"ItemSetpointController";
inline constexpr std::wstring_view kListCtrlError = L"ListCtrlError";
inline constexpr std::wstring_view kTimeGraph = L"TimeGraph";
inline constexpr std::wstring_view kXYGraph = L"XYGraph";
inline constexpr std::wstring_view kXYTimeGraph = L"XYTimeGraph";
inline constexpr std::wstring_view kDummy = L"Dummy";
inline constexpr std::wstring_view kSpacer = L"Spacer";
inline constexpr std::wstring_view kRect = L"Rect";
inline constexpr std::wstring_view kImage = L"Image";
inline constexpr std::wstring_view kText = L"Text";
inline constexpr std::wstring_view kStatus = L"Status";
inline constexpr std::wstring_view kTool = L"Tool";
} // namespace control_item_type

// In the registry's order.
inline constexpr std::array<std::wstring_view, 21> kControlItemTypeNames = {
    control_item_type::kBarGraph,
    control_item_type::kGauge,
    control_item_type::kChoiceWithLabel,
    control_item_type::kEditwithLabel,
    control_item_type::kItemWithLed,
    control_item_type::kControlItemPushButton,
    control_item_type::kItemPCOnOff,
    control_item_type::kTimer,
    control_item_type::kCtrlItemPCSetpoint,
    control_item_type::kItemSetpointController,
    control_item_type::kListCtrlError,
    control_item_type::kTimeGraph,
    control_item_type::kXYGraph,
    control_item_type::kXYTimeGraph,
    control_item_type::kDummy,
    control_item_type::kSpacer,
    control_item_type::kRect,
    control_item_type::kImage,
    control_item_type::kText,
    control_item_type::kStatus,
    control_item_type::kTool,
};

// Compares whole strings: "ItemWithLed" is a type name, "itemwithled" and "Item" are not.
inline bool IsControlItemTypeName(std::wstring_view name)
{
    // The array's size must equal the number of names listed. A larger size would compile and fill
    // the rest with empty views, and an empty name would then be accepted.
    return std::find(kControlItemTypeNames.begin(), kControlItemTypeNames.end(), name) !=
           kControlItemTypeNames.end();
}

} // namespace panels
