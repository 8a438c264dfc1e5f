// A commissioning engineer operating the drive from the PC: the Control
// window, opened from the Selection menu, hands the drive to the PC once
// the safety warning is acknowledged; a setpoint, the enable, start and
// stop each reach the drive as the emulator logs them, and closing the
// drive's window gives control back (setpoint 0, PC on/off off). The drive
// follows: started, it reaches the setpoint within its ramp time, with
// values that agree as a motor's do in Actual Values; stopped, it reaches
// 0 Hz within its ramp time.

#include "app/main_window_watch.h"
#include "journeys/support/control_sheet.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/logged_reads.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/window_input.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace zktest::control_sheet {
namespace {

using namespace std::chrono_literals;

// The default drive's ramps take 5 s over its maximum frequency of 50 Hz;
// what the drive reads at the end of a ramp it reads within the ramp time
// and 10 % more.
constexpr double kMaxFrequency = 50;
constexpr double kRampLimitMs = 5000 * 1.1;
// The tables of the DC link voltage, the input power, the shaft power and
// the efficiency.
constexpr int kDcLink = 77;
constexpr int kInputPower = 97;
constexpr int kShaftPower = 100;
constexpr int kEfficiency = 129;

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
    // The fault nudges the slider a step back from there, as a slipping
    // finger does: the drive heads for just short of its maximum frequency.
    if (zktest::JourneyFault("slider-nudged")) {
        ASSERT_TRUE(zktest::PressKeys(control, "Left"));
    }

    ASSERT_TRUE(Click(control, kRemoteEnableBox));
    EXPECT_TRUE(logged(kEnabledStopped, 1)) << "the PC's on/off, stopped";
    ASSERT_TRUE(Click(control, kStart));
    ASSERT_TRUE(logged(kEnabledStarted, 1)) << "start";
    zktest::SaveScreenshot("control-started");

    using zktest::AllRead;
    using zktest::kFrequencyTable;
    const auto readsFrom = [&](int table, double fromMs, std::size_t count) {
        return zktest::WaitForLoggedReads(emulator, table, fromMs, count);
    };
    const auto rising = [](const std::vector<zktest::LoggedRead>& reads, bool up) {
        return std::is_sorted(reads.begin(), reads.end(), [up](const zktest::LoggedRead& a, const zktest::LoggedRead& b) {
            return up ? a.Value() < b.Value() : b.Value() < a.Value();
        });
    };

    // Started, the drive ramps up to the setpoint, 100 % of its maximum
    // frequency, within its ramp time.
    const double started = zktest::LoggedTimes(emulator.Log(), kEnabledStarted).front();
    const double rampedUp = started + kRampLimitMs;
    const std::vector<zktest::LoggedRead> atSpeed = readsFrom(kFrequencyTable, rampedUp, 2);
    EXPECT_TRUE(AllRead(atSpeed, kMaxFrequency)) << "at the setpoint in time";
    EXPECT_EQ(zktest::LoggedTimes(emulator.Log(), {"> 0 WR_TABLE", "table=186 "}).back(), started)
        << "the start is the PC's last on/off";
    EXPECT_TRUE(rising(zktest::LoggedReadsFrom(emulator.Log(), kFrequencyTable, started), true))
        << "the frequency only rose";

    // Actual Values shows the running motor: its powers agree with its
    // efficiency, its DC link with the mains.
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "v"}));
    const auto actualValues = session.WaitForWindowTitled("Actual Values : Inverter");
    ASSERT_NE(actualValues, 0u) << "Selection, Actual Values";
    const auto latest = [&](int table) {
        const std::vector<zktest::LoggedRead> reads = readsFrom(table, rampedUp, 2);
        EXPECT_FALSE(reads.empty()) << "table " << table << " read";
        return reads.empty() ? NAN : reads.back().Value();
    };
    EXPECT_NEAR(latest(kInputPower) * latest(kEfficiency) / 100, latest(kShaftPower), 0.02 * latest(kShaftPower));
    EXPECT_GE(latest(kDcLink), 540);
    EXPECT_LE(latest(kDcLink), 580);
    // A refresh more, so that the window shows what was read.
    readsFrom(kShaftPower, rampedUp, 3);
    zktest::SaveScreenshot("actual-values-running");
    ASSERT_TRUE(zktest::FocusWindow(control));
    zktest::SaveScreenshot("control-running");
    ASSERT_TRUE(zktest::FocusWindow(window));
    zktest::SaveScreenshot("cockpit-running");

    // Stopped, it ramps down to 0 Hz within its ramp time.
    ASSERT_TRUE(zktest::FocusWindow(control));
    ASSERT_TRUE(Click(control, kStop));
    ASSERT_TRUE(logged(kEnabledStopped, 2)) << "stop";
    const double stopped = zktest::LoggedTimes(emulator.Log(), kEnabledStopped).back();
    const double rampedDown = stopped + kRampLimitMs;
    EXPECT_TRUE(AllRead(readsFrom(kFrequencyTable, rampedDown, 2), 0)) << "0 Hz in time";
    EXPECT_TRUE(AllRead(readsFrom(zktest::kCurrentTable, rampedDown, 2), 0)) << "0 A";
    EXPECT_TRUE(rising(zktest::LoggedReadsFrom(emulator.Log(), kFrequencyTable, stopped), false))
        << "the frequency only fell";
    ASSERT_TRUE(zktest::FocusWindow(actualValues));
    zktest::SaveScreenshot("actual-values-stopped");

    const int zeros = emulator.CountLogLines(kSetpointZero);
    EXPECT_EQ(emulator.CountLogLines(kOnOffOff), 0);
    // Ended through the window's own menu; the other journeys close it with
    // its frame's close button.
    EXPECT_EQ(session.ExitByMenu(), 0) << session.Errors();
    EXPECT_TRUE(logged(kSetpointZero, zeros + 1)) << "control given back: setpoint 0";
    EXPECT_TRUE(logged(kOnOffOff, 1)) << "control given back: on/off off";
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace

} // namespace zktest::control_sheet
