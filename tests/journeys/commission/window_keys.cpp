/*
 * Sends keys or text to a window by running one xdotool command line through the shell, with
 * success taken from its exit status.
 */
#include "journeys/commission/window_keys.h"

#include "journeys/commission/emulator_process.h"

#include <cstdlib>

namespace zktest {
namespace {

bool Xdotool(TestDisplay::WindowId window, const std::string& action)
{
    const std::string id = std::to_string(window);
    // --sync holds back the chained action until the window has the focus.
    const std::string command = "xdotool windowfocus --sync " + id + " " + action + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

} // namespace

bool PressKeys(TestDisplay::WindowId window, const std::string& keys)
{
    return Xdotool(window, "key --clearmodifiers --delay 60 " + keys);
}

bool TypeText(TestDisplay::WindowId window, const std::string& text)
{
    // Quoted so that the shell passes blanks and special characters on as typed; PressKeys leaves
    // its keys unquoted, so blanks separate them.
    return Xdotool(window, "type --clearmodifiers --delay 20 " + ShellQuoted(text));
}

} // namespace zktest
