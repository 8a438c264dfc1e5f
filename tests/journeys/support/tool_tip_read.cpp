#include "journeys/support/tool_tip_read.h"

#include "app/program_run.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/shell_quoted.h"
#include "journeys/support/window_input.h"
#include "support/wait_until.h"

#include <algorithm>
#include <vector>

namespace zktest {
namespace {

using namespace std::chrono_literals;

TestDisplay::WindowId NewToolTip(const std::vector<TestDisplay::WindowId>& before)
{
    for (const TestDisplay::WindowId popup : OpenPopups()) {
        if (std::find(before.begin(), before.end(), popup) == before.end() && IsToolTip(popup))
            return popup;
    }
    return 0;
}

// More than one colour: its text is drawn, not only its background.
bool ShowsDrawing(const WindowImage& image)
{
    if (image.IsEmpty())
        return false;
    const Rgb first = image.At(0, 0);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            if (!(image.At(x, y) == first))
                return true;
        }
    }
    return false;
}

// The pop-up's pixels once drawn: two reads in a row the same.
WindowImage DrawnImage(TestDisplay::WindowId popup, std::chrono::milliseconds timeout)
{
    WindowImage last;
    WindowImage image;
    WaitUntil(
        [&] {
            last = image;
            image = WindowImage::Capture(popup);
            return ShowsDrawing(image) && SamePixels(image, last);
        },
        timeout);
    return SamePixels(image, last) ? image : WindowImage();
}

} // namespace

WindowImage HoverForToolTip(TestDisplay::WindowId window, int x, int y, std::chrono::milliseconds timeout)
{
    const std::vector<TestDisplay::WindowId> before = OpenPopups();
    TestDisplay::WindowId shown = 0;
    // Each look that finds none moves the pointer by a pixel, as a hand that
    // is never quite still, and waits longer: a busy machine shows it late.
    std::chrono::milliseconds rest = 2s;
    int look = 0;
    WaitUntil(
        [&] {
            if (!MovePointer(window, x, y + look++ % 2))
                return false;
            const bool found = WaitUntil(
                [&] {
                    shown = NewToolTip(before);
                    return shown != 0;
                },
                rest);
            rest *= 2;
            return found;
        },
        timeout);
    return shown != 0 ? DrawnImage(shown, 30s) : WindowImage();
}

WindowImage ToolTipDrawnFor(const std::filesystem::path& textFile, const std::filesystem::path& folder)
{
    const std::string title = "tool tip sample";
    ProgramRun sample("exec " + ShellQuoted(TOOL_TIP_SAMPLE) + " " + ShellQuoted(title) + " " +
                          ShellQuoted(textFile.string()),
                      folder, "tool-tip-sample");
    TestDisplay display;
    const TestDisplay::WindowId window = display.WaitForWindow(title, 60s);
    // On top, where the pointer goes: a window manager may open it under
    // the window a person worked in last, and on a busy machine that window
    // may still come up over it, so it is raised again before each look.
    WindowImage drawn;
    if (window != 0) {
        WaitUntil([&] { return FocusWindow(window) && !(drawn = HoverForToolTip(window, 100, 100, 20s)).IsEmpty(); },
                  60s);
    }
    return drawn;
}

bool SamePixels(const WindowImage& first, const WindowImage& second)
{
    if (first.IsEmpty() || first.Width() != second.Width() || first.Height() != second.Height())
        return false;
    for (int y = 0; y < first.Height(); ++y) {
        for (int x = 0; x < first.Width(); ++x) {
            if (!(first.At(x, y) == second.At(x, y)))
                return false;
        }
    }
    return true;
}

} // namespace zktest
