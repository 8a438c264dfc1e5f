// A commissioning engineer's day with a Solvane drive, through the windows:
// the emulator plays the README's two drives on one line; the program opens
// the first by its port, the second from the port chooser, changes a value
// of the first in the parameter grid and writes it, saves the drive's data,
// and later opens the file without a drive, compares it with the drive's
// first reading and writes it back to the drive after a power cycle.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/support/popup_keys.h"
#include "journeys/support/emulator_process.h"
#include "journeys/support/journey_fault.h"
#include "journeys/support/user_settings.h"
#include "journeys/support/window_input.h"
#include "support/file_bytes.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::Contains;
using zktest::TestDisplay;

// The drive-state field of a stopped Solvane drive, shown once its read ended.
constexpr zktest::Rgb kStoppedDrive{0xF4, 0xC5, 0x42};
constexpr zktest::Rgb kModifiedText{255, 0, 0};
constexpr zktest::Rgb kCompareDifferent{255, 216, 0};
// Below the parameter window's menu and tool bar: the grid alone.
// The grid's cell editor loses keys typed faster than by a hand.
constexpr auto kHandPause = 80ms;
constexpr int kGridTop = 90;

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// A window the program opened for a document: its title starts with the
// document's name and, for a parameter window, names the window's kind.
auto DocumentWindow(const std::string& document, const std::string& kind = "")
{
    return [document, kind](const std::string& title) {
        return StartsWith(title, document) && (kind.empty() ? zktest::IsMainWindow(title) : Contains(title, kind));
    };
}

// Connected, identified by its serial number, and read: the drive's state
// shows in the status bar only once the first read has ended.
bool ShowsReadDrive(TestDisplay::WindowId window, const zktest::EmulatorProcess& emulator, const std::string& frame,
                    const std::string& serial)
{
    return zktest::WaitUntil(
        [&] {
            return zktest::StatusBarShows(window, kStoppedDrive, zktest::kFieldPixels) &&
                   zktest::LampShows(window, zktest::kConnectedLamp) && emulator.CountLogLines({frame, serial}) > 0;
        },
        120s);
}

int GridPixels(TestDisplay::WindowId window, zktest::Rgb colour, int tolerance)
{
    return zktest::WindowImage::Capture(window, kGridTop).CountInRows(0, colour, tolerance);
}

// The rows of the grid holding the colour, from the first to the last.
int GridRowsWith(TestDisplay::WindowId window, zktest::Rgb colour)
{
    const zktest::WindowImage image = zktest::WindowImage::Capture(window, kGridTop);
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            if (image.At(x, y) == colour) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return first < 0 ? 0 : last - first + 1;
}

class SolvaneJourney : public testing::Test {
protected:
    SolvaneJourney()
    {
        if (std::getenv("ZKTEST_SCREENSHOTS") == nullptr)
            setenv("ZKTEST_SCREENSHOTS", SCREENSHOTS, 1);
        fs::create_directories(std::getenv("ZKTEST_SCREENSHOTS"));
    }

    // The drives of the fixture on the link, every frame logged to NAME.log.
    std::unique_ptr<zktest::EmulatorProcess> StartDrives(const std::string& name) const
    {
        return std::make_unique<zktest::EmulatorProcess>(
            SOLVANE_EMU, zktest::OnPty(link_, home_ / (name + ".log"), {"--fixture", fixture_.string()}), home_, name);
    }

    // Answers the dialog until it closes. Keys that come before the dialog
    // is ready for them are lost (its file name field, its port list filled
    // at its first idle time), so a person sees it stay and answers again;
    // each time after a longer wait, as a file dialog's lookup of a typed
    // path ends when its Return comes again.
    bool AnswerUntilClosed(const std::string& title, const std::function<bool()>& answer)
    {
        const auto open = [&] { return !display_.WindowsTitled([&](auto& t) { return t == title; }).empty(); };
        const auto dialog = display_.WaitForWindow(title, 60s);
        std::chrono::milliseconds wait = 10s;
        for (int attempt = 0; dialog != 0 && attempt < 5; ++attempt) {
            if (!zktest::FocusWindow(dialog) || !answer())
                return false;
            if (zktest::WaitUntil([&] { return !open(); }, wait))
                return true;
            wait = std::min<std::chrono::milliseconds>(wait * 2, 60s);
        }
        return false;
    }

    // Types the file's path into the toolkit's file dialog.
    bool ChooseFile(const std::string& title, const fs::path& path)
    {
        return AnswerUntilClosed(title, [&] {
            return zktest::PressKeysInFocus("ctrl+a") && zktest::TypeTextInFocus(path.string(), kHandPause) &&
                   zktest::PressKeysInFocus("Return");
        });
    }

    // The port chooser's only port, COM3, with the address it offers.
    bool ChooseCom3()
    {
        return AnswerUntilClosed("Connect to Device", [] { return zktest::PressKeysInFocus("Down Return"); });
    }

    const fs::path home_ = std::getenv("HOME");
    const fs::path link_ = home_ / "solvane-com3";
    const fs::path fixture_ = fs::path(SOLVANE_FIXTURES) / "two-drives.fixture";
    TestDisplay display_;
};

TEST_F(SolvaneJourney, ChangesAValueWritesItAndWritesTheSavedFileBack)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    auto emulator = StartDrives("first-run");
    ASSERT_TRUE(emulator->WaitListening()) << emulator->Errors();
    ASSERT_TRUE(zktest::MapPort("COM3", link_));

    // The first drive by its port string, as the command line names it.
    zktest::ProgramRun program({"serial.drivesupport:COM3[1]"}, home_);
    const auto drive = display_.WaitForWindowTitled(DocumentWindow("COM3[1] - "), 120s);
    ASSERT_NE(drive, 0u) << program.Errors();
    ASSERT_TRUE(ShowsReadDrive(drive, *emulator, "< 1 SERIAL", "SV2-004711")) << "the first drive connected and read";
    zktest::SaveScreenshot("solvane-first-drive");

    // The second drive on the same line: the chooser knows COM3 as a Solvane
    // port and offers the next free bus address.
    ASSERT_TRUE(zktest::ChooseMenuItem(drive, {"alt+d", "o"}));
    ASSERT_TRUE(ChooseCom3());
    const auto second = display_.WaitForWindowTitled(DocumentWindow("COM3[2] - "), 120s);
    ASSERT_NE(second, 0u);
    EXPECT_TRUE(ShowsReadDrive(second, *emulator, "< 2 SERIAL", "SVE-000002")) << "the second drive at address 2";
    zktest::SaveScreenshot("solvane-second-drive");
    display_.RequestClose(second);
    ASSERT_TRUE(zktest::WaitUntil(
        [&] {
            zktest::DiscardOnClose(display_);
            return display_.WindowsTitled(DocumentWindow("COM3[2] - ")).empty();
        },
        60s));

    // The first drive's parameters, saved as read.
    ASSERT_TRUE(zktest::ChooseMenuItem(drive, {"alt+s", "p"}));
    auto parameters = display_.WaitForWindowTitled(DocumentWindow("COM3[1]", "- Parameter : "), 60s);
    ASSERT_NE(parameters, 0u);
    const fs::path asRead = home_ / "as-read.svpar";
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "a"}));
    ASSERT_TRUE(ChooseFile("Save As", asRead));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(asRead); }, 30s));
    EXPECT_TRUE(StartsWith(zktest::ReadBytes(asRead), "zkXDPV1*HL*")) << "a Solvane parameter file";

    // Deceleration time (P-04, the grid's third row) from 5.0 s to 6.5 s,
    // held back until written.
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+d", "a"})) << "auto write off";
    ASSERT_TRUE(zktest::PressKeys(parameters, "Down Down Right Right"));
    ASSERT_TRUE(zktest::PressKeysForPopup("F2")) << "the cell editor";
    // The red of a changed value counted against the grid's before: a
    // capture also holds what overlaps the window.
    const int unchanged = GridPixels(parameters, kModifiedText, 60);
    // The fault leaves the editor with Escape: nothing changed.
    const char* ending = zktest::JourneyFault("edit-abandoned") ? "Escape" : "Return";
    ASSERT_TRUE(zktest::PressKeysInFocus("ctrl+a") && zktest::TypeTextInFocus("6.5", kHandPause) &&
                zktest::PressKeysInFocus(ending));
    ASSERT_TRUE(
        zktest::WaitUntil([&] { return GridPixels(parameters, kModifiedText, 60) > unchanged + 20; }, 30s))
        << "the changed value shows as not written";
    zktest::SaveScreenshot("solvane-changed");
    EXPECT_EQ(emulator->CountLogLines({"> 1 WRITE a=4 "}), 0) << "nothing written before Write";

    // Written: the drive answers the write, and the grid shows the value as
    // the drive's again. A write whose answer came after the link's time-out
    // on a busy machine is sent again, so the drive may answer it twice.
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+d", "w"}));
    EXPECT_TRUE(zktest::WaitUntil(
        [&] { return emulator->CountLogLines({"< 1 WRITE a=4 b=0 raw=65 code=0"}) >= 1; }, 60s))
        << "the drive answers the write: " << emulator->CountLogLines({"> 1 WRITE a=4 "}) << " writes";
    EXPECT_TRUE(zktest::WaitUntil([&] { return GridPixels(parameters, kModifiedText, 60) == 0; }, 30s))
        << "the write's receipt in the grid";
    zktest::SaveScreenshot("solvane-written");

    const fs::path changed = home_ / "changed.svpar";
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "a"}));
    ASSERT_TRUE(ChooseFile("Save As", changed));
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(changed); }, 30s));
    EXPECT_NE(zktest::ReadBytes(changed), zktest::ReadBytes(asRead));

    // Closed: saved already, so without a question.
    ASSERT_TRUE(zktest::PressKeys(parameters, "ctrl+q"));
    ASSERT_TRUE(zktest::ChooseMenuItem(drive, {"alt+d", "c"}));
    ASSERT_TRUE(zktest::WaitUntil([&] { return display_.WindowsTitled(DocumentWindow("COM3[1]")).empty(); }, 60s))
        << (zktest::BoxTitles(display_).empty() ? "" : zktest::BoxTitles(display_).front());

    // The drive switched off and on: it holds its fixture's values again.
    emulator.reset();
    emulator = StartDrives("after-power-cycle");
    ASSERT_TRUE(emulator->WaitListening()) << emulator->Errors();

    // The file without a drive.
    const auto empty = display_.WaitForWindowTitled(
        [](const std::string& title) { return zktest::IsMainWindow(title) && !Contains(title, " - "); }, 30s);
    ASSERT_NE(empty, 0u);
    ASSERT_TRUE(zktest::ChooseMenuItem(empty, {"alt+f", "o"}));
    ASSERT_TRUE(ChooseFile("Open File", changed));
    const auto file = display_.WaitForWindowTitled(DocumentWindow("changed.svpar - "), 60s);
    ASSERT_NE(file, 0u);
    ASSERT_TRUE(zktest::ChooseMenuItem(file, {"alt+s", "p"}));
    parameters = display_.WaitForWindowTitled(DocumentWindow("changed.svpar", "- Parameter : "), 60s);
    ASSERT_NE(parameters, 0u);
    EXPECT_FALSE(zktest::LampShows(file, zktest::kConnectedLamp));
    EXPECT_EQ(emulator->CountLogLines({" > "}) + emulator->CountLogLines({"line opened"}), 0) << "offline";

    // Compared with the drive as first read: one cell differs, the value changed.
    ASSERT_TRUE(zktest::ChooseMenuItem(parameters, {"alt+p", "c", "Return"}));
    ASSERT_TRUE(ChooseFile("Select compare file", asRead));
    int different = 0;
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            different = GridPixels(parameters, kCompareDifferent, 0);
            return different > 0;
        },
        30s));
    zktest::SaveScreenshot("solvane-compared");
    // One cell: a grid row is about 22 pixels high, and the last column,
    // which holds the compared values, fills the grid's width.
    const int rows = GridRowsWith(parameters, kCompareDifferent);
    EXPECT_GT(rows, 15);
    EXPECT_LT(rows, 2 * 22);
    EXPECT_GT(different, 800);

    // Written back to the drive from the file, through the port chooser.
    ASSERT_TRUE(zktest::ChooseMenuItem(file, {"alt+d", "w"}));
    ASSERT_TRUE(ChooseCom3());
    // The drive's short parameter list kept P-09 and P-10 from the first
    // read: the file holds no value for them, so none goes out for them.
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return zktest::NoDataTransfer(display_) &&
                   emulator->CountLogLines({"< 1 WRITE a=4 b=0 raw=65 code=0"}) >= 1;
        },
        120s))
        << (zktest::BoxTitles(display_).empty() ? "" : zktest::BoxTitles(display_).front());
    zktest::SaveScreenshot("solvane-written-back");
    const std::vector<std::string> boxes = zktest::BoxTitles(display_);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    EXPECT_EQ(emulator->CountLogLines({"> 1 WRITE a=9 "}) + emulator->CountLogLines({"> 1 WRITE a=10 "}), 0);
    EXPECT_EQ(emulator->CountLogLines({"< 1 WRITE a=4 ", "code=0"}), 1) << "the changed value, once";

    // The document now is the drive's: it connects and reads again, and a
    // close asked for while that read's dialog is open would be lost.
    const auto connected = display_.WaitForWindowTitled(DocumentWindow("COM3[1] - "), 60s);
    ASSERT_NE(connected, 0u);
    EXPECT_TRUE(ShowsReadDrive(connected, *emulator, "< 1 SERIAL", "SV2-004711"));

    // Closed: the file unchanged, so without a question, and the program ends.
    const bool closed = zktest::CloseMainWindows(display_);
    zktest::SaveScreenshot("solvane-closed");
    ASSERT_TRUE(closed) << (zktest::BoxTitles(display_).empty() ? "" : zktest::BoxTitles(display_).front())
                        << program.Errors();
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(program.Errors())) << program.Errors();
}

} // namespace
