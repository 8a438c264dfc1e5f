#include "zk/input/drag_start_detector.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zk::MouseInput;

// D: left down, M: move with a button, m: move without, R: reset (up,
// double click, leave). The expectation marks each input: '*' starts a drag.
std::string Marks(const std::string& inputs, bool deactivateFirst = false)
{
    zk::DragStartDetector detector;
    if (deactivateFirst)
        detector.Deactivate();
    std::string marks;
    for (char c : inputs) {
        const MouseInput input = c == 'D' ? MouseInput::kLeftDown
                                 : c == 'M' ? MouseInput::kMoveWithButton
                                 : c == 'm' ? MouseInput::kMoveWithoutButton
                                            : MouseInput::kReset;
        marks += detector.Feed(input) ? '*' : '.';
    }
    return marks;
}

TEST(DragStartDetector, ReportsOncePerPressOnTheThirdMove)
{
    const struct {
        const char* inputs;
        const char* marks;
    } cases[] = {
        {"DMMM", "...*"},
        {"DMMMMMM", "...*..."},     // once per press
        {"MMM", "..."},             // no press
        {"DMMRDMMM", ".......*"},  // release resets the count
        {"DMMRMMM", "......."},     // leaving disarms; moving back in reports nothing
        {"DmMMM", "....."},         // a move without button resets
        {"DDMMM", "....."},         // a second press disarms
        {"DDDMMM", ".....*"},       // and the press after that arms again
        {"DMMDMMM", "......."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Marks(c.inputs), c.marks) << c.inputs;
}

TEST(DragStartDetector, DeactivatedNeverArms)
{
    EXPECT_EQ(Marks("DMMM", true), "....");
}

} // namespace
