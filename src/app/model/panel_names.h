#pragma once

// The names of the main window's panes and commands: its command texts and
// the side bar use them as command names.
namespace panel_names {

inline constexpr wchar_t kParameter[] = L"parameter";
inline constexpr wchar_t kSchematic[] = L"schematic";
inline constexpr wchar_t kCockpit[] = L"cockpit";
inline constexpr wchar_t kAddToSideBar[] = L"add2sidebar";
inline constexpr wchar_t kSetSideBarName[] = L"setsidebarname";
inline constexpr wchar_t kParameterPanel[] = L"parameterpanel";
inline constexpr wchar_t kActualValuesPanel[] = L"actualvaluespanel";
inline constexpr wchar_t kErrorPanel[] = L"errorpanel";
inline constexpr wchar_t kControlPanel[] = L"controlpanel";
inline constexpr wchar_t kScopePanel[] = L"scopepanel";
inline constexpr wchar_t kInternalScopePanel[] = L"internalscopepanel";
inline constexpr wchar_t kEmptyPanel[] = L"emptypanel";
inline constexpr wchar_t kErrorWindow[] = L"errorwindow";
inline constexpr wchar_t kDeviceConnect[] = L"deviceconnect";
inline constexpr wchar_t kDeveloper[] = L"developer";
inline constexpr wchar_t kSimulation[] = L"simulation";
inline constexpr wchar_t kDeviceUtilization[] = L"deviceutilization";
inline constexpr wchar_t kMultiPump[] = L"multipump";

} // namespace panel_names
