// The motor commissioned through the Device menu, as a commissioning
// engineer does it on the emulator's default drive, the way the README
// tells: the drive, running on its own inputs, stopped under Control's
// manual control until it reads 0 Hz; then the self-commissioning wizard,
// page by page to its results, the rotor time constant, magnetising current
// and stator resistance of the drive's motor. The drive, which took the
// values in, is read again and its document saved: the file holds the
// values found.

#include "app/main_window_watch.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/commission/saved_parameters.h"
#include "journeys/support/clipboard_text.h"
#include "journeys/support/control_sheet.h"
#include "journeys/support/drive_session.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/logged_reads.h"
#include "journeys/support/patient_presses.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/window_input.h"
#include "support/file_bytes.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;

// Where the wizard's Next, and Finish on its last page, is drawn, from its
// bottom-right corner.
constexpr int kNextFromRight = 149;
constexpr int kNextFromBottom = 29;
// A cell of the results grid, from the wizard's top left corner: the click
// gives the grid the focus.
constexpr int kGridCellX = 227;
constexpr int kGridCellY = 170;

// What the default drive finds for its motor (400 V, 15.2 A, 7.5 kW, cos phi
// 0.82, 1460 rpm at 50 Hz, two pole pairs), as docs/drive-link.md works it
// out: each parameter's NativeID and value.
struct Identified {
    uint32_t id;
    double value;
};
const std::vector<Identified> kIdentified = {
    {0x20171, 171.01},  // rotor time constant, ms
    {0x20172, 8.6999},  // magnetising current, A
    {0x20173, 0.57329}, // stator resistance, ohm
};
// The rotor time constant's record index as the emulator logs a read of it.
constexpr const char* kRotorTimeConstantRecord = " 7101";
// Its ramp from the 40 Hz it runs at takes 4 s; at 0 Hz within 10 % more.
constexpr double kStopMs = 4000 * 1.1;

bool IsWizard(const std::string& title)
{
    return title == "COM3 - Self Commissioning : Inverter";
}

// Whether the button's label is drawn in the dark of an enabled button:
// nothing but its pixels tells a person that Next may be pressed.
bool NextIsOn(zktest::TestDisplay::WindowId wizard)
{
    const zktest::WindowImage image = zktest::WindowImage::Capture(wizard);
    if (image.IsEmpty())
        return false;
    int dark = 0;
    for (int y = image.Height() - kNextFromBottom - 8; y < image.Height() - kNextFromBottom + 8; ++y) {
        for (int x = image.Width() - kNextFromRight - 30; x < image.Width() - kNextFromRight + 30; ++x) {
            const zktest::Rgb pixel = image.At(x, y);
            dark += pixel.red < 90 && pixel.green < 90 && pixel.blue < 90;
        }
    }
    return dark > 10;
}

std::string Titles(zktest::TestDisplay& display)
{
    std::string titles;
    display.WindowsTitled([&](const std::string& title) {
        titles += "'" + title + "' ";
        return false;
    });
    return titles;
}

TEST(CommissioningJourney, TheWizardRunsToItsResultsAndTheIdentifiedMotorDataAreSaved)
{
    zktest::KeepScreenshotsIn(SHOTS_FOLDER);
    zktest::TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::DriveSession session(display);
    zktest::EmulatorProcess& drive = session.Emulator();
    const fs::path& log = session.Log();
    const auto window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    zktest::ProgramRun& program = *session.Program();

    // Stopped under manual control: the PC's on/off enabled, the drive left
    // stopped, until its output reads 0 Hz.
    using namespace zktest::control_sheet;
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+s", "c"}));
    const auto control = session.WaitForWindowTitled("Control : Inverter");
    ASSERT_NE(control, 0u) << "Selection, Control";
    ASSERT_TRUE(zktest::ClickAt(control, kRemoteEnableBox.x, kRemoteEnableBox.y));
    const auto warning = session.WaitForWindowTitled("Manual Control");
    ASSERT_NE(warning, 0u) << "the warning";
    ASSERT_TRUE(zktest::PressKeys(warning, "space Tab Return"));
    ASSERT_TRUE(zktest::WaitUntil([&] { return drive.CountLogLines(kEnabledStopped) >= 1; }, zktest::kStepLimit))
        << "the PC's on/off, stopped";
    const double stopped = zktest::LoggedTimes(drive.Log(), kEnabledStopped).front();
    // The fault clicks Start once the drive is stopped: it runs up again.
    if (zktest::JourneyFault("started-again")) {
        ASSERT_TRUE(zktest::ClickAt(control, kStart.x, kStart.y));
    }
    ASSERT_TRUE(zktest::AllRead(zktest::WaitForLoggedReads(drive, zktest::kFrequencyTable, stopped + kStopMs, 2), 0))
        << "the drive stopped at 0 Hz";
    zktest::SaveScreenshot("commissioning-stopped");

    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+d", "m"}));
    const auto wizard = display.WaitForWindowTitled(IsWizard, 30s);
    ASSERT_NE(wizard, 0u);
    zktest::SaveScreenshot("commissioning-intro");

    // Next (Alt+N) on every page once it is on, up to the results page: the
    // one the drive's results were read for.
    const auto wizardGone = [&] { return display.WindowsTitled(IsWizard).empty(); };
    const auto resultsRead = [&] { return Contains(zktest::ReadBytes(log), " table=42 "); };
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            if (!NextIsOn(wizard))
                return false;
            if (resultsRead())
                return true;
            zktest::PressKeys(wizard, "alt+n");
            zktest::WaitUntil(resultsRead, 1s);
            return false;
        },
        240s))
        << program.Errors();
    zktest::SaveScreenshot("commissioning-results");

    // The identified parameters as the results grid lists them, each cell
    // copied as a person copies it to paste elsewhere: number, name and value
    // of each row in turn, then the first and the last row's numbers reached
    // from the grid's corners, so no row follows the third. The clipboard may
    // still answer with an earlier copy for a moment; each cell waits for its
    // own text.
    ASSERT_TRUE(zktest::ClickAt(wizard, kGridCellX, kGridCellY));
    struct CopiedCell {
        const char* keys;
        std::string text;
    };
    const std::vector<CopiedCell> cells = {
        {"ctrl+Home", "33.151"},      {"Right", "Magnet. current"},  {"Right", "8.70 A"},
        {"Down Home", "33.152"},      {"Right", "Stator resist."},   {"Right", "0.57 Ohm"},
        {"Down Home", "34.149"},      {"Right", "Rotor time const"}, {"Right", "171 ms"},
        {"ctrl+Home", "33.151"},      {"ctrl+End Home", "34.149"}};
    std::vector<std::string> expected;
    std::vector<std::string> copied;
    for (const CopiedCell& cell : cells) {
        expected.push_back(cell.text);
        zktest::PressKeys(wizard, std::string(cell.keys) + " ctrl+c");
        std::string text;
        zktest::WaitUntil(
            [&] {
                text = zktest::ClipboardText(1s).value_or("");
                return text == cell.text;
            },
            15s);
        copied.push_back(text);
    }
    EXPECT_EQ(copied, expected);

    // Finish (Alt+F) closes the wizard.
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::PressKeys(wizard, "alt+f");
            return zktest::WaitUntil(wizardGone, 1s);
        },
        60s))
        << program.Errors();
    const std::string emulated = zktest::ReadBytes(log);
    // One start of the measurement, then the drive's results read.
    ASSERT_NE(emulated.find(" table=121 "), std::string::npos) << "the measurement never started";
    EXPECT_EQ(emulated.find(" table=121 ", emulated.find(" table=121 ") + 1), std::string::npos);
    EXPECT_NE(emulated.find(" table=42 ", emulated.find(" table=121 ")), std::string::npos);
    // The wizard's own polling has stopped; the window's comes back.
    EXPECT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display, window); }, 60s));

    // The drive took in what it identified; everything is read again before
    // the save, as a person makes sure of it.
    const int rotorTimeConstantReads = drive.CountLogLines({" table=9 ", kRotorTimeConstantRecord});
    // Read everything shares its mnemonic with Reset: a person goes down to it.
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+d"}));
    ASSERT_TRUE(zktest::PressKeysInFocus("Home Down Down"));
    zktest::SaveScreenshot("commissioning-read");
    ASSERT_TRUE(zktest::PressKeysInFocus("Return"));
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return drive.CountLogLines({" table=9 ", kRotorTimeConstantRecord}) > rotorTimeConstantReads &&
                   display.WindowsTitled([](const std::string& title) { return title == "Data Transfer"; }).empty();
        },
        120s))
        << program.Errors() << Titles(display);
    EXPECT_TRUE(zktest::WaitUntil([&] { return zktest::ShowsReadyDrive(display, window); }, 60s));

    // The drive's data, motor parameters with them, saved to a file.
    const fs::path saved = fs::path(std::getenv("HOME")) / "motor.inv";
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+f", "a"}));
    const auto chooser = display.WaitForWindow("Save As", 30s);
    ASSERT_NE(chooser, 0u);
    ASSERT_TRUE(zktest::PressKeys(chooser, "ctrl+a") && zktest::TypeText(chooser, saved.string()));
    EXPECT_TRUE(zktest::PressUntil([&] { return zktest::PressKeys(chooser, "Return"); },
                                   [&] { return fs::exists(saved); }, 120s));
    EXPECT_NE(session.WaitForWindowTitled("motor.inv"), 0u) << "the window is titled with the file: " << Titles(display);
    zktest::SaveScreenshot("commissioning-saved");
    std::map<uint32_t, std::string> values = zktest::SavedParameterValues(saved);
    for (const Identified& found : kIdentified) {
        const double value = std::strtod(values[found.id].c_str(), nullptr);
        EXPECT_NEAR(value, found.value, found.value * 0.001)
            << std::hex << found.id << " '" << values[found.id] << "' of " << std::dec << values.size();
    }
    EXPECT_EQ(session.Close(), 0) << program.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(program.Errors())) << program.Errors();
}

} // namespace
