/*
 * Registers three commands: whether a rectangle is visible in a set of client areas, where a
 * dialog is placed near its parent, and how a file version text is split. The two geometry
 * commands read all arguments into one flat list of numbers, check its length and then cut
 * rectangles out of it, four numbers at a time.
 */
#include "probe.h"

#include "zk/app/version_text.h"
#include "zk/app/window_geometry.h"
#include "zk/format/number_parsing.h"

#include <string>
#include <vector>

namespace {

using zkprobe::Args;
using zkprobe::Command;

// Whole numbers from args[first..]; false at the first that is none.
bool ParseNumbers(const Args& args, size_t first, std::vector<int>& numbers)
{
    // On failure the numbers read so far stay in the vector, so callers give up on false.
    for (size_t i = first; i < args.size(); ++i) {
        int32_t value = 0;
        if (!zk::ParseWholeLong(args[i], 10, value))
            return false;
        numbers.push_back(value);
    }
    return true;
}

// Needs four numbers from at onwards; the callers check the length of the list first.
zk::Rect RectAt(const std::vector<int>& numbers, size_t at)
{
    return {numbers[at], numbers[at + 1], numbers[at + 2], numbers[at + 3]};
}

int RunWindowVisible(const Command& command, const Args& args)
{
    std::vector<int> numbers;
    if (!ParseNumbers(args, 0, numbers))
        return zkprobe::UsageError(command, L"every argument must be a whole number");
    // Four numbers for the rectangle and four for each area: 12 numbers mean one rectangle and two
    // areas, while 4 or 10 are refused.
    if (numbers.size() < 8 || numbers.size() % 4 != 0)
        return zkprobe::UsageError(command, L"expected a rectangle and one or more client areas");
    std::vector<zk::Rect> areas;
    for (size_t at = 4; at < numbers.size(); at += 4)
        areas.push_back(RectAt(numbers, at));
    zkprobe::Print(zk::IsRectangleVisible(RectAt(numbers, 0), areas) ? L"visible" : L"hidden");
    return zkprobe::kSuccess;
}

int RunDialogPosition(const Command& command, const Args& args)
{
    std::vector<int> numbers;
    if (!ParseNumbers(args, 0, numbers))
        return zkprobe::UsageError(command, L"every argument must be a whole number");
    if (numbers.size() != 8 && numbers.size() != 10)
        return zkprobe::UsageError(command, L"expected the parent, the client area and optionally the dialog's size");
    const zk::Rect parent = RectAt(numbers, 0);
    const zk::Rect area = RectAt(numbers, 4);
    int x = -1;
    int y = -1;
    bool placed = false;
    // With ten numbers the last two are the dialog's width and height, handed over as a rectangle
    // at 0, 0. With eight no size is known, and the position comes from the parent and the area
    // alone.
    if (numbers.size() == 10)
        placed = zk::PlaceDialogNearParent({0, 0, numbers[8], numbers[9]}, parent, area, x, y);
    else
        placed = zk::ComputeDialogPosition(parent, area, x, y);
    // The call may have changed x and y before it gave up; the reset makes the output "-1 -1" in
    // every such case. The command still succeeds.
    if (!placed) {
        x = -1;
        y = -1;
    }
    zkprobe::Print(std::to_wstring(x) + L" " + std::to_wstring(y));
    return zkprobe::kSuccess;
}

int RunGeometryVersionText(const Command& command, const Args& args)
{
    if (args.size() != 1)
        return zkprobe::UsageError(command, L"expected one \"FileVersion\" text");
    // Both results come from the same single argument, so a text with blanks must be quoted on the
    // command line.
    zkprobe::Print(L"version=" + zk::FileVersionText(args[0]) + L" build=" + zk::BuildNumberText(args[0]));
    return zkprobe::kSuccess;
}

const zkprobe::Registration kWindowVisible(
    zkprobe::MakeCommand("window-visible", "X Y W H  AX AY AW AH [AX AY AW AH]...", RunWindowVisible));
const zkprobe::Registration kDialogPosition(
    zkprobe::MakeCommand("dialog-position", "PX PY PW PH  AX AY AW AH [DW DH]", RunDialogPosition));
const zkprobe::Registration kVersionText(
    zkprobe::MakeCommand("version-text", "\"MAJOR, MINOR, SUFFIX, BUILD\"", RunGeometryVersionText));

} // namespace
