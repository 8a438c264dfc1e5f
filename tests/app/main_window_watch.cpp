/*
 * Looks at window titles and status bar pixels on the test display and acts on the windows found
 * there. Title predicates tell main windows from boxes, and the closing functions build on them:
 * CloseMainWindows hands RequestCloseUntil a condition that also answers the save question.
 * Nothing is remembered between calls, so each one looks at the display afresh.
 */
#include "app/main_window_watch.h"

#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "support/wait_until.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

namespace zktest {

using namespace std::chrono_literals;

bool IsMainWindow(const std::string& title)
{
    // The trailing space matters: it keeps out "Close - Inverter", where the title stops at the
    // name.
    return Contains(title, "Inverter ");
}

bool IsPortWindow(const std::string& title)
{
    return title.rfind("COM3 - Inverter", 0) == 0;
}

bool LampShows(TestDisplay::WindowId window, Rgb colour)
{
    return StatusBarShows(window, colour, kLampPixels);
}

void ClickInBoxes(TestDisplay& display, const std::string& titlePattern, const std::string& x)
{
    // Callers poll every few milliseconds: looking is an in-process query,
    // while each xdotool costs a shell and two program starts, so those run
    // only once a box shows. The look ignores case, as xdotool's search does.
    const std::regex title(titlePattern, std::regex::extended | std::regex::icase);
    if (display.WindowsTitled([&](const std::string& t) { return std::regex_search(t, title); }).empty())
        return;
    // The shell works out x after eval has set WIDTH and HEIGHT for that box: at 400 by 150,
    // "WIDTH / 2" clicks at 200, 113. The pattern stands in single quotes, so it must contain
    // none.
    const std::string script = "for w in $(xdotool search --onlyvisible --name '" + titlePattern +
                               "' 2>/dev/null); do eval $(xdotool getwindowgeometry --shell $w); "
                               "xdotool mousemove --window $w $((" + x + ")) $((HEIGHT - 37)) click 1; done";
    const int status = std::system(script.c_str());
    (void)status;
}

void DiscardOnClose(TestDisplay& display)
{
    ClickInBoxes(display, "^[Cc]lose - Inverter$", "WIDTH / 2");
}

bool RequestCloseUntil(TestDisplay& display, TestDisplay::WindowId window, const std::function<bool()>& closed)
{
    // Each request gets up to 10 s before the next, so about twelve fit in 120 s. closed() runs at
    // every poll and may itself answer boxes.
    return WaitUntil(
        [&] {
            display.RequestClose(window);
            return WaitUntil(closed, 10s);
        },
        120s);
}

bool CloseMainWindows(TestDisplay& display)
{
    // The list is fetched anew each round; with no main window left, the result is true.
    for (auto windows = display.WindowsTitled(IsMainWindow); !windows.empty();
         windows = display.WindowsTitled(IsMainWindow)) {
        const auto window = windows.front();
        const bool closed = RequestCloseUntil(display, window, [&] {
            DiscardOnClose(display);
            const auto left = display.WindowsTitled(IsMainWindow);
            return std::find(left.begin(), left.end(), window) == left.end();
        });
        if (!closed)
            return false;
    }
    return true;
}

bool NoDataTransfer(TestDisplay& display)
{
    return display.WindowsTitled([](auto& t) { return t == "Data Transfer"; }).empty();
}

bool ShowsReadyDrive(TestDisplay& display, TestDisplay::WindowId window)
{
    if (!NoDataTransfer(display) || !LampShows(window, kConnectedLamp))
        return false;
    for (const Rgb state : {kStateStarting, kStateStandstill, kStateRunning, kStateRunningAtSpeed}) {
        if (StatusBarShows(window, state, kFieldPixels))
            return true;
    }
    return false;
}

std::vector<std::string> BoxTitles(TestDisplay& display)
{
    std::vector<std::string> titles;
    // The predicate serves as a visitor: it collects titles and returns false, so the call's own
    // result stays empty.
    display.WindowsTitled([&](const std::string& title) {
        if (!title.empty() && !IsMainWindow(title) && title != "Data Transfer")
            titles.push_back(title);
        return false;
    });
    return titles;
}

} // namespace zktest
