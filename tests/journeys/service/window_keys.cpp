/*
 * Builds xdotool command lines and runs them through the shell, taking an exit status of 0 as
 * success. Key presses, typing and clicks share one helper that focuses the window first, while
 * resizing runs its own command and leaves the focus alone.
 */
#include "journeys/service/window_keys.h"

#include "journeys/service/shell_quoted.h"

#include <cstdlib>

namespace zktest {
namespace {

bool RunXdotool(TestDisplay::WindowId window, const std::string& then)
{
    // Focus and action are chained in one xdotool call, so --sync holds the action back until the
    // window has the focus.
    const std::string command =
        "xdotool windowfocus --sync " + std::to_string(window) + " " + then + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace

bool PressKeys(TestDisplay::WindowId window, const std::string& keys)
{
    return RunXdotool(window, "key --clearmodifiers --delay 60 " + keys);
}

bool TypeText(TestDisplay::WindowId window, const std::string& text)
{
    return RunXdotool(window, "type --clearmodifiers --delay 20 " + ShellQuoted(text));
}

bool ClickAt(TestDisplay::WindowId window, int x, int y)
{
    return RunXdotool(window, "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                                  std::to_string(y) + " click 1");
}

bool ResizeWindow(TestDisplay::WindowId window, int width, int height)
{
    const std::string command = "xdotool windowsize --sync " + std::to_string(window) + " " + std::to_string(width) +
                                " " + std::to_string(height) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace zktest
