/*
 * Decides whether a remembered window rectangle can be restored and names the settings group that
 * holds a window's values. Rectangles become 64-bit half-open spans, and both the containment and
 * the visibility test compare such spans; the usability check puts size limits in front of
 * visibility. Nothing is kept between calls, so the caller supplies the current client areas.
 */
#include "zk/app/window_geometry.h"

#include <algorithm>
#include <cstdint>

namespace zk {

namespace {

// In 64 bits: a stored rectangle may hold any 32-bit values.
struct Span64 {
    std::int64_t left, top, right, bottom;
};

Span64 SpanOf(const Rect& r) { return {r.x, r.y, std::int64_t{r.x} + r.width, std::int64_t{r.y} + r.height}; }

bool SpanContains(const Span64& outer, const Span64& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

} // namespace

bool RectContains(const Rect& outer, const Rect& inner)
{
    return SpanContains(SpanOf(outer), SpanOf(inner));
}

bool IsRectangleVisible(const Rect& rect, std::span<const Rect> clientAreas)
{
    // For x = 1200 and width 800 a fifth is 160, so the core runs from 1360 to 1840 and fits a
    // display 1920 wide, although the window itself ends at 2000.
    const std::int64_t fifth = rect.width / 5;
    const std::int64_t left = std::int64_t{rect.x} + fifth;
    const Span64 core{left, rect.y, left + rect.width - 2 * fifth,
                      std::int64_t{rect.y} + std::int64_t{rect.height} * 4 / 5};
    return std::any_of(clientAreas.begin(), clientAreas.end(),
                       [&core](const Rect& area) { return SpanContains(SpanOf(area), core); });
}

bool IsStoredGeometryUsable(const Rect& stored, int minimumWidth, int minimumHeight,
                            std::span<const Rect> clientAreas)
{
    // The tests against 0 are needed because a minimum may be -1: a negative height gives a core
    // whose bottom lies above its top, and that can pass the containment test.
    return stored.width > 0 && stored.height > 0 && stored.width >= minimumWidth &&
           stored.height >= minimumHeight && IsRectangleVisible(stored, clientAreas);
}

std::wstring WindowGroupPath(std::wstring_view name, std::wstring_view className)
{
    // The comparison is case-sensitive, so "Dialog" is kept as a name.
    std::wstring group(name.empty() || name == L"frame" || name == L"dialog" ? className : name);
    std::replace_if(group.begin(), group.end(), [](wchar_t c) { return c == L'/' || c == L'\\'; }, L'_');
    return L"/LastRun/Wnd/" + group;
}

const wchar_t* WindowStateName(WindowState state)
{
    switch (state) {
    case WindowState::kMaximized:
        return L"maximized";
    case WindowState::kIconized:
        return L"iconized";
    case WindowState::kFullScreen:
        return L"fullscreen";
    case WindowState::kNormal:
        break;
    }
    return L"normal";
}

int WidenedToTitleWidth(int width, int titleWidth)
{
    return std::max(width, titleWidth + 150);
}

} // namespace zk
