/*
 * Runs a small state machine: a press arms it, held moves are counted, and Reset clears it before
 * a drag is reported.
 */
#include "zk/input/drag_start_detector.h"

namespace zk {

bool DragStartDetector::Feed(MouseInput input)
{
    switch (input) {
    case MouseInput::kLeftDown:
        if (armed_)
            Reset();
        else if (active_) {
            armed_ = true;
            moveCount_ = 0;
        }
        return false;
    case MouseInput::kMoveWithButton:
        // While armed, moves one and two return here and the third falls through. Unarmed moves
        // skip the count and report false.
        if (armed_ && ++moveCount_ < kMoveThreshold)
            return false;
        {
            const bool starts = armed_;
            Reset();
            return starts;
        }
    case MouseInput::kMoveWithoutButton:
    case MouseInput::kReset:
        Reset();
        return false;
    }
    return false;
}

void DragStartDetector::Deactivate()
{
    active_ = false;
    Reset();
}

void DragStartDetector::Reset()
{
    armed_ = false;
    moveCount_ = 0;
}

} // namespace zk
