/*
 * Drives the lamp through scripted sequences without a window or a real clock: a kTimer step
 * stands for the timer running out. After every step RunLamp compares both effect flags and the
 * picture, so a step that should change nothing is checked as strictly as one that repaints.
 */
#include "zk/controls/connection_lamp.h"

#include "zk/controls/connection_tool_tip_texts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zk {
namespace {

enum class Op { kSet, kActivity, kTimer };

struct Step {
    Op op;
    int32_t state;  // for kSet
    bool showPicture;
    bool startTimer;
    int32_t picture;
};

void RunLamp(const std::vector<Step>& steps)
{
    // Each script starts with a new lamp, in state 0 and showing picture 0.
    ConnectionLamp lamp;
    int index = 0;
    for (const Step& s : steps) {
        ConnectionLamp::Effect e;
        switch (s.op) {
        case Op::kSet: e = lamp.SetConnectionState(s.state); break;
        case Op::kActivity: e = lamp.SignalActivity(); break;
        case Op::kTimer: e = lamp.OnTimer(); break;
        }
        EXPECT_EQ(e.showPicture, s.showPicture) << "step " << index;
        EXPECT_EQ(e.startTimer, s.startTimer) << "step " << index;
        EXPECT_EQ(lamp.GetPictureState(), s.picture) << "step " << index;
        ++index;
    }
}

TEST(ConnectionLamp, ActivityBlinksOnlyWhenConnected)
{
    RunLamp({
        {Op::kActivity, 0, false, false, 0},
        {Op::kSet, 1, true, false, 1},
        {Op::kActivity, 0, false, false, 1},
        {Op::kSet, 2, true, false, 2},
        {Op::kActivity, 0, true, true, 3},   // bright for 200 ms
        {Op::kActivity, 0, false, false, 3}, // already active
        {Op::kTimer, 0, true, true, 2},      // dark, pause of 200 ms
        {Op::kActivity, 0, false, false, 2}, // dropped in the pause
        {Op::kTimer, 0, false, false, 2},    // pause over
        {Op::kActivity, 0, true, true, 3},   // blinks again
    });
}

TEST(ConnectionLamp, StateSetDuringABlinkWins)
{
    // State 1 arrives while the blink timer is still running, so the timer finds neither a pause
    // nor the active state and does nothing. State 7 is stored but keeps picture 1.
    RunLamp({
        {Op::kSet, 2, true, false, 2},
        {Op::kActivity, 0, true, true, 3},
        {Op::kSet, 1, true, false, 1},
        {Op::kTimer, 0, false, false, 1},
        {Op::kTimer, 0, false, false, 1},
        {Op::kSet, 1, false, false, 1},
        {Op::kSet, 7, false, false, 1},      // no picture for 7
        {Op::kSet, 2, true, false, 2},
    });
}

TEST(ConnectionLamp, ToolTipsFollowTheLanguage)
{
    EXPECT_EQ(ConnectionToolTip(0), L"No device");
    EXPECT_EQ(ConnectionToolTip(3), L"Device connected (active)");
    EXPECT_EQ(ConnectionToolTip(7), L"");
    // The text object is shared, so the translation is cleared at the end; EXPECT_EQ does not
    // abort, so that line is reached even after a mismatch.
    zkx::texts::connection_tool_tip::NoDevice.SetTranslation(L"Kein Gerät");
    EXPECT_EQ(ConnectionToolTip(0), L"Kein Gerät");
    zkx::texts::connection_tool_tip::NoDevice.ClearTranslation();
}

} // namespace
} // namespace zk
