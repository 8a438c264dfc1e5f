// A service technician's errors journey: the drive falls into its error
// state while the program is connected; its output is cut and stays cut, as
// Actual Values, Control and the cockpit show; the error window, opened
// from the Selection menu, lists the active error and the history entry
// with its text; its Reset acknowledges the error, which the emulator logs,
// and the drive reads ready again in the status bar, still at 0 Hz.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/logged_reads.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/window_input.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;
using zktest::Contains;

// The status bar's drive state in the error state (state 5).
constexpr zktest::Rgb kStateFault{255, 64, 64};
// The drive's error, 5 s after its start: 3, an undervoltage, bit 2 of the
// first error word and none in the second; the history entry holds code 3.
// With the fault "other-error" the drive has error 4, which the check of the
// first error word must notice.
constexpr int kFaultMs = 5000;
int DriveError()
{
    return zktest::JourneyFault("other-error") ? 4 : 3;
}
constexpr int kErrorWord1Table = 117;
constexpr int kErrorWord2Table = 119;
// Within half a second of the fault the output is cut.
constexpr double kCutMs = kFaultMs + 500;

TEST(ErrorJourney, TheErrorWindowShowsTheFaultAndItsResetMakesTheDriveReadyAgain)
{
    zktest::KeepScreenshotsIn(SHOTS_FOLDER);
    zktest::TestDisplay display;
    const std::string error = std::to_string(DriveError());
    zktest::DriveSession session(display, {"--fault-at-ms", std::to_string(kFaultMs) + ":" + error});
    zktest::EmulatorProcess& emulator = session.Emulator();
    const auto window = session.WaitForDriveWindow();
    ASSERT_NE(window, 0u) << session.Errors();
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            return Contains(emulator.Log(), "fault " + error + " @0") && zktest::NoDataTransfer(display) &&
                   zktest::StatusBarShows(window, kStateFault, zktest::kFieldPixels);
        },
        zktest::kStepLimit))
        << "the drive's error state in the status bar";

    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "v"}));
    const auto actualValues = session.WaitForWindowTitled("Actual Values : Inverter");
    ASSERT_NE(actualValues, 0u) << "Selection, Actual Values";
    using zktest::AllRead;
    using zktest::WaitForLoggedReads;
    EXPECT_TRUE(AllRead(WaitForLoggedReads(emulator, zktest::kFrequencyTable, kCutMs, 3), 0)) << "0 Hz since the fault";
    EXPECT_TRUE(AllRead(WaitForLoggedReads(emulator, zktest::kCurrentTable, kCutMs, 3), 0)) << "0 A since the fault";
    zktest::SaveScreenshot("actual-values-fault");
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "c"}));
    const auto control = session.WaitForWindowTitled("Control : Inverter");
    ASSERT_NE(control, 0u) << "Selection, Control";
    ASSERT_TRUE(zktest::FocusWindow(control));
    // The window's first refresh: the frequency read twice more.
    const std::vector<zktest::LoggedRead> frequencyReads = zktest::LoggedReads(emulator.Log(), zktest::kFrequencyTable);
    ASSERT_FALSE(frequencyReads.empty()) << "the frequency read";
    WaitForLoggedReads(emulator, zktest::kFrequencyTable, frequencyReads.back().ms + 1, 2);
    zktest::SaveScreenshot("control-fault");
    ASSERT_TRUE(zktest::FocusWindow(window));
    zktest::SaveScreenshot("cockpit-fault");

    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "e"}));
    const auto errors = session.WaitForWindowTitled("Error : Inverter");
    ASSERT_NE(errors, 0u) << "Selection, Error";
    // Tall enough for the active errors' rows above the history.
    ASSERT_TRUE(zktest::ResizeWindow(errors, 640, 600));
    // The history's first entry read twice more: a whole refresh after the
    // new size, so the shot shows what the window read.
    const std::vector<std::string> firstEntryRead = {"> 0 WR_RD_TABLE", "table=116 ", "len=1 00"};
    const int historyReads = emulator.CountLogLines(firstEntryRead);
    EXPECT_TRUE(zktest::WaitUntil([&] { return emulator.CountLogLines(firstEntryRead) >= historyReads + 2; },
                                  zktest::kStepLimit))
        << "the window's refresh reads the history";
    EXPECT_TRUE(zktest::StatusBarShows(errors, kStateFault, zktest::kFieldPixels));
    zktest::SaveScreenshot("error-state");
    // What the window lists: the error words as the drive answered them.
    const auto answered = [&](int table, std::vector<uint8_t> word) {
        const std::vector<zktest::LoggedRead> reads = zktest::LoggedReadsFrom(emulator.Log(), table, kCutMs);
        return !reads.empty() && std::all_of(reads.begin(), reads.end(),
                                             [&](const zktest::LoggedRead& read) { return read.bytes == word; });
    };
    EXPECT_TRUE(answered(kErrorWord1Table, {0x04, 0, 0, 0})) << "error 3 alone in the first error word";
    EXPECT_TRUE(answered(kErrorWord2Table, {0, 0, 0, 0})) << "no error in the second";

    // From the window's first focus, the fourth Tab reaches Reset.
    ASSERT_TRUE(zktest::PressKeys(errors, "Tab Tab Tab Tab space"));
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return emulator.CountLogLines({"> 0 WR_TABLE", "table=133 ", "len=1 01"}) == 1 &&
                   Contains(emulator.Log(), "fault acknowledged @0");
        },
        zktest::kStepLimit))
        << "one acknowledgement";
    EXPECT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display, window); }, zktest::kStepLimit))
        << "ready again";
    zktest::SaveScreenshot("error-acknowledged");
    // Held until then; its enable input, on since before the fault, starts
    // it no more.
    const std::vector<double> acknowledged = zktest::LoggedTimes(emulator.Log(), {"fault acknowledged @0"});
    ASSERT_EQ(acknowledged.size(), 1u);
    EXPECT_TRUE(AllRead(zktest::LoggedReadsFrom(emulator.Log(), zktest::kFrequencyTable, kCutMs), 0))
        << "0 Hz until the acknowledgement";
    EXPECT_TRUE(AllRead(WaitForLoggedReads(emulator, zktest::kFrequencyTable, acknowledged.front(), 2), 0))
        << "0 Hz after it";

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(Contains(session.Errors(), "E1101")) << "the window's pictures lie beside the program";
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
