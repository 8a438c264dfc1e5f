#pragma once

// Decides when a press followed by mouse moves becomes the start of a drag:
// the third move with a button held after a left-button press, once per
// press. A second press while armed disarms instead of re-arming.

namespace zk {

enum class MouseInput {
    kLeftDown,
    kMoveWithButton,
    kMoveWithoutButton,
    kReset, // left button up, double click, leaving the window
};

class DragStartDetector {
public:
    static constexpr int kMoveThreshold = 3;

    // True when this input starts a drag.
    bool Feed(MouseInput input);
    // Presses no longer arm: the owner is going away.
    void Deactivate();
    bool IsArmed() const { return armed_; }

private:
    void Reset();

    int moveCount_ = 0;
    bool armed_ = false;
    bool active_ = true;
};

} // namespace zk
