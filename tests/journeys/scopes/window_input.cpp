/*
 * Plays keyboard and mouse input on an X display by running xdotool through the shell, with
 * success reported as a bool. The key and text calls name no window, so FocusWindow has to come
 * first for them to land in the wanted one. Pointer calls take window-relative positions, which
 * PointAt turns into screen positions with the help of GeometryOf.
 */
#include "journeys/scopes/window_input.h"

#include "support/command_output.h"

#include <cstdlib>
#include <sstream>

namespace zktest {

bool Xdotool(const std::string& arguments)
{
    return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

std::optional<WindowGeometry> GeometryOf(TestDisplay::WindowId window)
{
    const std::optional<std::string> shell =
        CommandOutput("xdotool getwindowgeometry --shell " + std::to_string(window) + " 2>/dev/null");
    if (!shell)
        return std::nullopt;
    WindowGeometry geometry;
    int found = 0;
    std::istringstream lines(*shell);
    for (std::string line; std::getline(lines, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        // For "WIDTH=800" equals is 5, so the number is read from offset 6.
        const int value = std::atoi(line.c_str() + equals + 1);
        for (auto [name, field] : {std::pair{"X", &geometry.x}, std::pair{"Y", &geometry.y},
                                   std::pair{"WIDTH", &geometry.width}, std::pair{"HEIGHT", &geometry.height}}) {
            if (key == name) {
                *field = value;
                ++found;
            }
        }
    }
    // Fewer than four matches, as when HEIGHT is absent, gives nullopt instead of a geometry with
    // a default 0 left in it.
    return found == 4 ? std::optional(geometry) : std::nullopt;
}

// Without a window manager a window gets the focus only when asked for it.
bool FocusWindow(TestDisplay::WindowId window)
{
    return Xdotool("windowraise " + std::to_string(window)) && Xdotool("windowfocus --sync " + std::to_string(window));
}

bool PressKeys(const std::string& keys)
{
    return Xdotool("key --delay 60 " + keys);
}

bool TypeText(const std::string& text)
{
    return Xdotool("type --delay 30 '" + text + "'");
}

bool PointAt(TestDisplay::WindowId window, int x, int y)
{
    // The geometry is read anew on each call, so a window that has moved is still hit: with X=100,
    // x=5 points to screen column 105.
    const std::optional<WindowGeometry> geometry = GeometryOf(window);
    return geometry && Xdotool("mousemove --sync " + std::to_string(geometry->x + x) + " " +
                               std::to_string(geometry->y + y));
}

bool ClickAt(TestDisplay::WindowId window, int x, int y, int button)
{
    return PointAt(window, x, y) && Xdotool("click " + std::to_string(button));
}

} // namespace zktest
