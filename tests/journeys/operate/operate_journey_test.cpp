// A commissioning engineer operating the drive from the PC: the Control
// window, opened from the Selection menu, hands the drive to the PC once
// the safety warning is acknowledged; a setpoint, the enable, start and
// stop each reach the drive as the emulator logs them, and closing the
// drive's window gives control back (setpoint 0, PC on/off off).

#include "app/main_window_watch.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/window_input.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

namespace {

using namespace std::chrono_literals;

// The Control window's items, a fixed sheet that cannot be resized: where
// a person clicks, from its top-left corner.
struct Place {
    int x;
    int y;
};
constexpr Place kRemoteSetpointBox{31, 90};
constexpr Place kSliderKnob{178, 130};
constexpr Place kRemoteEnableBox{31, 227};
constexpr Place kStart{122, 267};
constexpr Place kStop{235, 267};

// What the emulator logs of the PC's writes: the setpoint as a float
// percentage (table 108), the on/off as 1118 plus the run state (table 186).
const std::vector<std::string> kSetpointZero = {"> 0 WR_TABLE", "table=108 ", "len=4 00000000"};
const std::vector<std::string> kSetpointFull = {"> 0 WR_TABLE", "table=108 ", "len=4 0000c842"};
const std::vector<std::string> kEnabledStopped = {"> 0 WR_TABLE", "table=186 ", "len=4 5e040000"};
const std::vector<std::string> kEnabledStarted = {"> 0 WR_TABLE", "table=186 ", "len=4 5f040000"};
const std::vector<std::string> kOnOffOff = {"> 0 WR_TABLE", "table=186 ", "len=4 00000000"};

bool Click(zktest::TestDisplay::WindowId window, Place place)
{
    return zktest::ClickAt(window, place.x, place.y);
}

TEST(OperateJourney, ManualControlThroughTheWarningDrivesTheDriveAndClosingGivesItBack)
{
    zktest::KeepScreenshotsIn(SHOTS_FOLDER);
    zktest::TestDisplay display;
    zktest::DriveSession session(display);
    zktest::EmulatorProcess& emulator = session.Emulator();
    const auto window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    const auto logged = [&](const std::vector<std::string>& parts, int times) {
        return zktest::WaitUntil([&] { return emulator.CountLogLines(parts) >= times; }, zktest::kStepLimit);
    };

    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "c"}));
    const auto control = session.WaitForWindowTitled("Control : Inverter");
    ASSERT_NE(control, 0u) << "Selection, Control";
    EXPECT_EQ(emulator.CountLogLines(kSetpointZero), 0) << "nothing sent before the override";

    // The warning's Continue is offered only once its box is ticked.
    ASSERT_TRUE(Click(control, kRemoteSetpointBox));
    const auto warning = session.WaitForWindowTitled("Manual Control");
    ASSERT_NE(warning, 0u) << "the warning";
    zktest::SaveScreenshot("manual-control-warning");
    ASSERT_TRUE(zktest::PressKeys(warning, "space Tab Return"));
    EXPECT_TRUE(logged(kSetpointZero, 1)) << "the override sends the setpoint 0";

    // The slider's End key: the whole range forward, 100 %. The click on
    // its knob, at 0 in the middle, gives it the focus and leaves it there.
    ASSERT_TRUE(Click(control, kSliderKnob));
    ASSERT_TRUE(zktest::PressKeys(control, "End"));
    EXPECT_TRUE(logged(kSetpointFull, 1)) << "the setpoint";

    ASSERT_TRUE(Click(control, kRemoteEnableBox));
    EXPECT_TRUE(logged(kEnabledStopped, 1)) << "the PC's on/off, stopped";
    ASSERT_TRUE(Click(control, kStart));
    EXPECT_TRUE(logged(kEnabledStarted, 1)) << "start";
    zktest::SaveScreenshot("control-started");
    ASSERT_TRUE(Click(control, kStop));
    EXPECT_TRUE(logged(kEnabledStopped, 2)) << "stop";

    const int zeros = emulator.CountLogLines(kSetpointZero);
    EXPECT_EQ(emulator.CountLogLines(kOnOffOff), 0);
    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_TRUE(logged(kSetpointZero, zeros + 1)) << "control given back: setpoint 0";
    EXPECT_TRUE(logged(kOnOffOff, 1)) << "control given back: on/off off";
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
