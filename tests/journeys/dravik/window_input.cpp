/*
 * Each call builds one xdotool command line and runs it through the shell, waiting until it ends.
 * The functions that take a window put a focus step before their action; the InFocus pair sends
 * the action alone. The exit status is dropped, so a caller has to see the effect elsewhere.
 */
#include "journeys/dravik/window_input.h"

#include <cstdlib>

namespace zktest {
namespace {

void RunXdotool(const std::string& arguments)
{
    const int status = std::system(("xdotool " + arguments).c_str());
    (void)status;
}

void RunXdotool(TestDisplay::WindowId window, const std::string& action)
{
    // One xdotool run does both steps, and --sync holds the action back until the focus has
    // changed.
    RunXdotool("windowfocus --sync " + std::to_string(window) + " " + action);
}

// Single quotes keep the shell off the text; a quote in it is closed, escaped and reopened.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

} // namespace

void PressKeys(TestDisplay::WindowId window, const std::string& keys)
{
    // The keys stay unquoted so that the shell splits "alt+d o" into two arguments.
    RunXdotool(window, "key --delay 60 " + keys);
}

void TypeText(TestDisplay::WindowId window, const std::string& text)
{
    RunXdotool(window, "type --delay 30 " + Quoted(text));
}

void ClickAt(TestDisplay::WindowId window, int x, int y, int button)
{
    RunXdotool(window, "mousemove --window " + std::to_string(window) + " " + std::to_string(x) + " " +
                           std::to_string(y) + " click " + std::to_string(button));
}

void PressKeysInFocus(const std::string& keys)
{
    RunXdotool("key --delay 60 " + keys);
}

void TypeTextInFocus(const std::string& text)
{
    RunXdotool("type --delay 30 " + Quoted(text));
}

} // namespace zktest
