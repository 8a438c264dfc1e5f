/*
 * Every action becomes one xdotool command run by the shell, and its exit status becomes the
 * result: true means that xdotool reported success, not that the window reacted. Keys, text and
 * clicks share a helper that sets the focus first, while resizing runs its own command and leaves
 * the focus alone.
 */
#include "journeys/operate/keyboard_and_mouse.h"

#include <cstdlib>

namespace zktest {
namespace {

bool Xdotool(TestDisplay::WindowId window, const std::string& action)
{
    // --sync waits for the focus change before the action follows in the same run.
    const std::string command = "xdotool windowfocus --sync " + std::to_string(window) + " " + action + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace

bool PressKeys(TestDisplay::WindowId window, const std::string& keys)
{
    // A short delay between keys lets a menu open before its item's letter.
    return Xdotool(window, "key --clearmodifiers --delay 100 " + keys);
}

bool TypeText(TestDisplay::WindowId window, const std::string& text)
{
    return Xdotool(window, "type --clearmodifiers '" + text + "'");
}

bool ClickAt(TestDisplay::WindowId window, int x, int y)
{
    return Xdotool(window, "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                               std::to_string(y) + " click 1");
}

bool ResizeWindow(TestDisplay::WindowId window, int width, int height)
{
    const std::string command = "xdotool windowsize --sync " + std::to_string(window) + " " + std::to_string(width) +
                                " " + std::to_string(height) + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace zktest
