// The motor commissioned through the Device menu, as a commissioning
// engineer does it: the self-commissioning wizard against the emulator's
// motor, page by page to its results; the wizard only shows what the drive
// identified, so the drive, which took the values in, is read again and its
// document saved: the file holds the identified rated frequency.

#include "app/main_window_watch.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/commission/saved_parameters.h"
#include "journeys/support/clipboard_text.h"
#include "journeys/support/drive_session.h"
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
// The Number cell of the results grid's first row, from the wizard's top
// left corner.
constexpr int kFirstNumberCellX = 227;
constexpr int kFirstNumberCellY = 170;

// The rated frequency, one of the parameters the drive identifies: its
// NativeID and its record's index as the emulator logs a read of it.
constexpr uint32_t kRatedFrequencyId = 0x2014A;
constexpr const char* kRatedFrequencyRecord = " 4a01";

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
    // A drive ready for its self-commissioning, which rates its motor.
    zktest::DriveSession session(display, {"--fixture", FIXTURES "/selfcom-ok.fixture"});
    zktest::EmulatorProcess& drive = session.Emulator();
    const fs::path& log = session.Log();
    const auto window = session.WaitForReadyDrive();
    ASSERT_NE(window, 0u) << session.Errors();
    zktest::ProgramRun& program = *session.Program();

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
    // copied as a person copies it to paste elsewhere: number and name of
    // each row in turn, then the last row's number reached from the grid's
    // end, so no row follows the third. The clipboard may still answer with
    // an earlier copy for a moment; each cell waits for its own text.
    ASSERT_TRUE(zktest::ClickAt(wizard, kFirstNumberCellX, kFirstNumberCellY));
    struct CopiedCell {
        const char* keys;
        std::string text;
    };
    const std::vector<CopiedCell> cells = {
        {"Home", " 1.003"},      {"Right", "Setpoint source"}, {"Down Left", " 2.001"}, {"Right", "Ramp up"},
        {"Down Left", " 9.098"}, {"Right", "Rated frequency"}, {"ctrl+Home", " 1.003"}, {"ctrl+End Home", " 9.098"}};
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

    // The drive took in what it identified; reading everything brings that
    // into the document.
    const int ratedFrequencyReads = drive.CountLogLines({" table=9 ", kRatedFrequencyRecord});
    // Read everything shares its mnemonic with Reset: a person goes down to it.
    ASSERT_TRUE(zktest::ChooseMenuItem(window, {"alt+d"}));
    ASSERT_TRUE(zktest::PressKeysInFocus("Home Down Down"));
    zktest::SaveScreenshot("commissioning-read");
    ASSERT_TRUE(zktest::PressKeysInFocus("Return"));
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return drive.CountLogLines({" table=9 ", kRatedFrequencyRecord}) > ratedFrequencyReads &&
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
    EXPECT_EQ(values[kRatedFrequencyId], "52.5") << "the file holds " << values.size() << " parameters";
    EXPECT_EQ(session.Close(), 0) << program.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(program.Errors())) << program.Errors();
}

} // namespace
