#include "journeys/support/task_bar.h"

#include "journeys/support/window_input.h"
#include "support/wait_until.h"

#include <chrono>
#include <vector>

namespace zktest {
namespace {

// An entry is framed by a dark line; its face starts with a grey row, then
// the light top of its gradient.
constexpr Rgb kFrame{55, 60, 67};
constexpr Rgb kFaceEdge{200, 200, 200};
constexpr Rgb kFaceTop{242, 243, 244};
// A column through every entry of the main window's task bar.
constexpr int kTaskBarX = 90;

// The top rows of the entries' faces in the window's column x.
std::vector<int> EntryTops(const WindowImage& image, int x)
{
    std::vector<int> tops;
    if (image.IsEmpty() || x >= image.Width())
        return tops;
    for (int y = 0; y + 2 < image.Height(); ++y)
        if (image.At(x, y) == kFrame && image.At(x, y + 1) == kFaceEdge && image.At(x, y + 2) == kFaceTop)
            tops.push_back(y + 1);
    return tops;
}

} // namespace

std::optional<int> TaskEntryMiddle(const WindowImage& image, int x, int index)
{
    const std::vector<int> tops = EntryTops(image, x);
    if (index < 0 || static_cast<size_t>(index) >= tops.size())
        return std::nullopt;
    const int top = tops[static_cast<size_t>(index)];
    int bottom = top;
    while (bottom + 1 < image.Height() && !(image.At(x, bottom + 1) == kFrame))
        ++bottom;
    return (top + bottom) / 2;
}

int TaskEntryCount(const WindowImage& image)
{
    return static_cast<int>(EntryTops(image, kTaskBarX).size());
}

bool ClickTaskEntry(TestDisplay::WindowId window, int index)
{
    std::optional<int> middle;
    const bool shown = WaitUntil(
        [&] { return (middle = TaskEntryMiddle(WindowImage::Capture(window), kTaskBarX, index)).has_value(); },
        std::chrono::seconds(60));
    return shown && ClickAt(window, kTaskBarX, *middle);
}

} // namespace zktest
