/*
 * Acts on a window by its X id, mostly by building xdotool command lines and running them in a
 * shell. Actions that need the keyboard chain a focus step before them in the same run, while the
 * InFocus variants leave the focus where it is. Activation under a window manager and maximising
 * are requests through TestDisplay, so they are polled until the display reports the result.
 */
#include "journeys/support/window_input.h"

#include "journeys/support/shell_quoted.h"
#include "support/command_output.h"
#include "support/wait_until.h"

#include <cstdio>
#include <cstdlib>

namespace zktest {
namespace {

// Only exit status 0 counts as success. The shell parses the arguments, which is why text to be
// typed goes through ShellQuoted first.
bool RunXdotool(const std::string &arguments) {
  return std::system(("xdotool " + arguments + " >/dev/null 2>&1").c_str()) ==
         0;
}

// --sync makes xdotool wait for the focus before it goes on to the action, so the keys do not go
// to the window that had it before.
bool RunXdotoolFocused(TestDisplay::WindowId window,
                       const std::string &action) {
  return RunXdotool("windowfocus --sync " + std::to_string(window) + " " +
                    action);
}

// --clearmodifiers lifts held modifier keys that would change the input; delays are in
// milliseconds. The trailing space lets callers append directly.
const std::string kKeys = "key --clearmodifiers --delay 60 ";
const std::string kType = "type --clearmodifiers --delay 30 ";

} // namespace

bool FocusWindow(TestDisplay::WindowId window) {
  TestDisplay display;
  // Under a window manager the window lies in its frame, which only the
  // manager raises.
  if (display.HasWindowManager()) {
    display.RequestActivate(window);
    return WaitUntil([&] { return display.ActiveWindow() == window; },
                     std::chrono::seconds(10));
  }
  // Nothing else restacks windows here, so raising and focusing are two direct steps; a failed
  // raise skips the focus.
  return RunXdotool("windowraise " + std::to_string(window)) &&
         RunXdotool("windowfocus --sync " + std::to_string(window));
}

bool PressKeys(TestDisplay::WindowId window, const std::string &keys) {
  return RunXdotoolFocused(window, kKeys + keys);
}

bool TypeText(TestDisplay::WindowId window, const std::string &text) {
  return RunXdotoolFocused(window, kType + ShellQuoted(text));
}

bool ClickAt(TestDisplay::WindowId window, int x, int y, int button) {
  return RunXdotoolFocused(
      window, "mousemove --window " + std::to_string(window) + " " +
                  std::to_string(x) + " " + std::to_string(y) + " click " +
                  std::to_string(button));
}

bool MovePointer(TestDisplay::WindowId window, int x, int y) {
  return RunXdotool("mousemove --window " + std::to_string(window) + " " +
                    std::to_string(x) + " " + std::to_string(y));
}

bool ResizeWindow(TestDisplay::WindowId window, int width, int height) {
  return RunXdotool("windowsize --sync " + std::to_string(window) + " " +
                    std::to_string(width) + " " + std::to_string(height));
}

bool MaximizeWindow(TestDisplay &display, TestDisplay::WindowId window) {
  display.RequestMaximize(window);
  return WaitUntil([&] { return display.IsMaximized(window); },
                   std::chrono::seconds(30));
}

bool MoveWindow(TestDisplay::WindowId window, int x, int y) {
  return RunXdotool("windowmove --sync " + std::to_string(window) + " " +
                    std::to_string(x) + " " + std::to_string(y));
}

std::ostream &operator<<(std::ostream &out, const WindowPlace &place) {
  return out << place.x << "," << place.y << " " << place.width << "x"
             << place.height;
}

std::optional<WindowPlace> PlaceOf(TestDisplay::WindowId window) {
  const std::optional<std::string> text = CommandOutput(
      "xdotool getwindowgeometry --shell " + std::to_string(window) +
      " 2>/dev/null");
  WindowPlace place;
  // %*d reads the window id without storing or counting it, so a full match is 4, not 5. X=10,
  // Y=20, WIDTH=400, HEIGHT=300 gives "10,20 400x300" when printed.
  if (!text ||
      std::sscanf(text->c_str(), "WINDOW=%*d\nX=%d\nY=%d\nWIDTH=%d\nHEIGHT=%d",
                  &place.x, &place.y, &place.width, &place.height) != 4)
    return std::nullopt;
  return place;
}

bool PressKeysInFocus(const std::string &keys) {
  return RunXdotool(kKeys + keys);
}

bool TypeTextInFocus(const std::string &text,
                     std::chrono::milliseconds pause) {
  // kType is not used because its delay is fixed at 30.
  return RunXdotool("type --clearmodifiers --delay " +
                    std::to_string(pause.count()) + " " + ShellQuoted(text));
}

} // namespace zktest
