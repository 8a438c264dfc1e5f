#pragma once

// The rules behind remembering where windows were and placing new ones:
// which stored rectangle is still worth restoring, which settings group a
// window's values live in, and how wide a window must be for its title.

#include "zk/app/dialog_placement.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace zk {

// True when inner lies completely in outer.
bool RectContains(const Rect& outer, const Rect& inner);

// A rectangle counts as visible when its middle three fifths, over the top
// four fifths of its height, lie completely in one of the client areas: a
// window reachable by its title bar, though a border may hang off a display.
bool IsRectangleVisible(const Rect& rect, std::span<const Rect> clientAreas);

// Whether a stored geometry may be applied: width and height at least the
// window's minimum and above 0, and visible. A corrupted or out-of-date
// store must never leave a window invisible or shrunk to nothing.
bool IsStoredGeometryUsable(const Rect& stored, int minimumWidth, int minimumHeight,
                            std::span<const Rect> clientAreas);

// The settings group of a window: "/LastRun/Wnd/" and its name, the class
// name standing in for an empty name and the toolkit's defaults "frame" and
// "dialog". A "/" or "\" becomes "_", so a name taken from a layout file
// cannot reach into another group.
std::wstring WindowGroupPath(std::wstring_view name, std::wstring_view className);

enum class WindowState { kNormal, kMaximized, kIconized, kFullScreen };

// "normal", "maximized", "iconized" or "fullscreen", as stored under "State".
const wchar_t* WindowStateName(WindowState state);

// A dialog that does not show its whole title grows to the title's width
// plus 150 pixels; a wider one keeps its width.
int WidenedToTitleWidth(int width, int titleWidth);

} // namespace zk
