#include "app/main_window_watch.h"

#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "support/wait_until.h"

#include <algorithm>
#include <cstdlib>

namespace zktest {

using namespace std::chrono_literals;

bool IsMainWindow(const std::string& title)
{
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

void ClickInBoxes(const std::string& titlePattern, const std::string& x)
{
    const std::string script = "for w in $(xdotool search --onlyvisible --name '" + titlePattern +
                               "' 2>/dev/null); do eval $(xdotool getwindowgeometry --shell $w); "
                               "xdotool mousemove $((" + x + ")) $((Y + HEIGHT - 37)) click 1; done";
    const int status = std::system(script.c_str());
    (void)status;
}

void DiscardOnClose()
{
    ClickInBoxes("^[Cc]lose - Inverter$", "X + WIDTH / 2");
}

bool CloseMainWindows(TestDisplay& display)
{
    for (auto windows = display.WindowsTitled(IsMainWindow); !windows.empty();
         windows = display.WindowsTitled(IsMainWindow)) {
        const auto window = windows.front();
        display.RequestClose(window);
        const bool closed = WaitUntil(
            [&] {
                DiscardOnClose();
                const auto left = display.WindowsTitled(IsMainWindow);
                return std::find(left.begin(), left.end(), window) == left.end();
            },
            60s);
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
    display.WindowsTitled([&](const std::string& title) {
        if (!title.empty() && !IsMainWindow(title) && title != "Data Transfer")
            titles.push_back(title);
        return false;
    });
    return titles;
}

} // namespace zktest
