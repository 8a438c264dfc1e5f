#pragma once

// The attribute keys every control item, its factories and the layout
// reader share. Keys are case-sensitive.

#include "zk/property/property_map.h"

#include <string_view>

namespace panels {

struct ControlItemAttributeNames {
    static constexpr std::wstring_view kX = zk::geometry_keys::kX;
    static constexpr std::wstring_view kY = zk::geometry_keys::kY;
    static constexpr std::wstring_view kWidth = zk::geometry_keys::kWidth;
    static constexpr std::wstring_view kHeight = zk::geometry_keys::kHeight;
    static constexpr std::wstring_view kScaling = L"scaling";
    static constexpr std::wstring_view kAnchor = L"anchor";
    static constexpr std::wstring_view kBackground = L"background";
    static constexpr std::wstring_view kLayout = L"layout";
    static constexpr std::wstring_view kValueId = L"valueid";
    static constexpr std::wstring_view kParamObjId = L"paramobjid";
    static constexpr std::wstring_view kDisplayedProperty = L"displayed property";
    static constexpr std::wstring_view kReadOnly = L"readonly";
    static constexpr std::wstring_view kLabel = L"label";
    static constexpr std::wstring_view kBasePath = L"basepath";
    static constexpr std::wstring_view kQuietFail = L"quietfail";
    static constexpr std::wstring_view kCommand = L"command";
    static constexpr std::wstring_view kBorder = L"border";
    static constexpr std::wstring_view kSelected = L"selected";
    static constexpr std::wstring_view kSrc = L"src";
    static constexpr std::wstring_view kRescale = L"rescale";
};

// The "scaling" text that keeps an item's size when its layout scales.
inline constexpr std::wstring_view kKeepSizeScaling = L"no";
// The "layout" text of an item that lives in the side bar: its drag moves it.
inline constexpr std::wstring_view kSideBarLayout = L"sidebar";

} // namespace panels
