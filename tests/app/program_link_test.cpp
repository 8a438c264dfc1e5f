// The built program opening a serial port named on its command line: each
// COMn is one end of a socat pair in the port map, and dravik-emu serves the
// other end, or nobody does; or COMn is the fault relay's line to the
// emulator's own. What the main window shows is read back from
// the display: window titles and the status bar's colours.

#include "app/main_window_watch.h"
#include "app/program_run.h"
#include "app/status_bar_pixels.h"
#include "app/x11_windows.h"
#include "support/file_bytes.h"
#include "support/spawned_process.h"
#include "support/test_display.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using zktest::Contains;

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::ClickInBoxes;
using zktest::CloseMainWindows;
using zktest::IsMainWindow;
using zktest::IsPortWindow;
using zktest::LampShows;
using zktest::ShowsReadyDrive;
using zktest::StatusBarShows;
using zktest::kFieldPixels;
using zktest::TestDisplay;

// Answers the emulator gives before the drive's first read is over (about
// 720), and some of the window's timed state requests (one a second) later.
constexpr const char* kDropAfterReady = "740";

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

// The emulator's drive has no actual-value tables, so the first read asks
// about each of them; a person answers Ignore, the rightmost of the box's
// buttons, and the read goes on.
void IgnoreReadFailures(TestDisplay& display)
{
    ClickInBoxes(display, "^Error - Inverter$", "WIDTH - 46");
}

// Waits as WaitUntil does, answering the read's boxes meanwhile.
template <typename Done>
bool WaitIgnoringReadFailures(TestDisplay& display, Done done, std::chrono::milliseconds limit)
{
    return zktest::WaitUntil(
        [&] {
            IgnoreReadFailures(display);
            return done();
        },
        limit);
}

// A second COM3 window shows its drive ready beside a main window named by
// the first drive's serial number.
bool ShowsTheNewDriveBesideTheFirst(TestDisplay& display, TestDisplay::WindowId first)
{
    const auto isFirstDrive = [](const std::string& t) { return IsMainWindow(t) && !IsPortWindow(t); };
    return WaitIgnoringReadFailures(
        display, [&] {
            const auto ports = display.WindowsTitled(IsPortWindow);
            const TestDisplay::WindowId second = ports.size() == 1 && ports[0] != first ? ports[0] : 0;
            return second != 0 && !display.WindowsTitled(isFirstDrive).empty() && ShowsReadyDrive(display, second);
        },
        300s);
}

class ProgramLink : public testing::Test {
protected:
    ProgramLink()
        : home_(std::getenv("HOME")),
          folder_(home_ / "run"),
          settings_(fs::path(std::getenv("XDG_CONFIG_HOME")) / "Inverter.conf")
    {
        fs::create_directories(folder_);
        fs::create_directories(settings_.parent_path());
    }

    // A socat pair: the program's end is mapped to the port name, the
    // other end's path is answered.
    std::string MapPort(const std::string& name)
    {
        const std::string program = (home_ / ("tty" + name)).string();
        const std::string drive = (home_ / ("tty" + name + "-drive")).string();
        pairs_.push_back(std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
            "socat", "pty,raw,echo=0,link=" + program, "pty,raw,echo=0,link=" + drive}));
        EXPECT_TRUE(zktest::WaitUntil([&] { return fs::exists(program) && fs::exists(drive); }, 5s));
        portMap_ += name + "=" + program + "\n";
        return drive;
    }

    // dravik-emu with the m-3.90 drive on the line, its frames logged.
    void StartEmulator(const std::string& line, const std::vector<std::string>& faults = {})
    {
        std::vector<std::string> arguments{DRAVIK_EMU, "--serial", line, "--log", Frames().string(), "--fixture",
                                           FIXTURES "/m-3.90.fixture"};
        arguments.insert(arguments.end(), faults.begin(), faults.end());
        emulator_ = std::make_unique<zktest::SpawnedProcess>(arguments);
        ASSERT_TRUE(StartsWith(emulator_->ReadLine(), "listening"));
    }

    void StoreSettings(const std::string& more = "")
    {
        std::ofstream(settings_) << "[Ports]\n" << portMap_ << more;
    }

    fs::path Frames() const { return home_ / "frames.log"; }

    bool Answered(const std::string& service) const
    {
        return Contains(zktest::ReadBytes(Frames()), std::string(" < 0 ") + service + " result=0");
    }

    fs::path home_;
    fs::path folder_;
    fs::path settings_;
    std::string portMap_;
    std::vector<std::unique_ptr<zktest::SpawnedProcess>> pairs_;
    std::unique_ptr<zktest::SpawnedProcess> emulator_;
};

TEST_F(ProgramLink, ACommandLinePortConnectsAndLeavesNoPortInTheRecentFiles)
{
    StartEmulator(MapPort("COM3"));
    StoreSettings("[LastRun/Files]\nfile1=serial.ziv:COM7\nfile2=/data/kept.inv\n");

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"COM3"}, folder_);
    const auto window = display.WaitForWindowTitled(IsPortWindow, 60s);
    EXPECT_NE(window, 0u) << program.Errors();
    EXPECT_TRUE(zktest::WaitUntil([&] { return Answered("ONLINE") && Answered("LOGIN"); }, 60s))
        << zktest::ReadBytes(Frames());
    // A close that comes once the drive is read asks whether to keep its
    // data: on a busy machine the read may end first. The data go.
    if (window != 0) {
        zktest::RequestCloseUntil(display, window, [&] {
            zktest::DiscardOnClose(display);
            return !program.Running();
        });
    }
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();

    const std::string stored = zktest::ReadBytes(settings_);
    EXPECT_FALSE(Contains(stored, "serial.ziv")) << stored;
    EXPECT_TRUE(Contains(stored, "=/data/kept.inv")) << stored;
}

// Connect pane, the first read in its transfer window, the ready drive with
// the green lamp, the red lamp while the drive is switched off and the green
// one once it is back. Screenshots of each for a person (ZKTEST_SCREENSHOTS).
TEST_F(ProgramLink, TheWindowFollowsTheDriveFromConnectingToReadyAndThroughADrop)
{
    const std::string line = MapPort("COM3");
    StartEmulator(line, {"--slow", "400:6"});
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"COM3"}, folder_);
    const auto window = display.WaitForWindowTitled(IsPortWindow, 60s);
    ASSERT_NE(window, 0u) << program.Errors();
    // The status bar may be painted a moment after the window is mapped.
    EXPECT_TRUE(zktest::WaitUntil([&] { return LampShows(window, zktest::kDisconnectedLamp); }, 30s))
        << "not connected yet";
    zktest::SaveScreenshot("link-1-connecting");

    EXPECT_NE(display.WaitForWindow("Data Transfer", 60s), 0u) << "the first read";
    zktest::SaveScreenshot("link-2-reading");
    EXPECT_TRUE(WaitIgnoringReadFailures(display, [&] { return ShowsReadyDrive(display, window); }, 180s))
        << "ready and connected";
    zktest::SaveScreenshot("link-3-ready");
    EXPECT_EQ(display.WindowsTitled(IsPortWindow).size(), 1u);

    // Switched off once the window shows it ready, however long that took:
    // nobody answers on the line until it is switched on again.
    emulator_.reset();
    EXPECT_TRUE(zktest::WaitUntil([&] { return LampShows(window, zktest::kDisconnectedLamp); }, 120s))
        << "offline after the drop: " << zktest::ReadBytes(Frames());
    zktest::SaveScreenshot("link-4-offline");
    StartEmulator(line);
    EXPECT_TRUE(zktest::WaitUntil([&] { return LampShows(window, zktest::kConnectedLamp); }, 60s))
        << "connected again: " << zktest::ReadBytes(Frames());
    zktest::SaveScreenshot("link-5-back");
    EXPECT_EQ(display.WindowsTitled(IsMainWindow).size(), 1u) << "the same drive, the same window";

    EXPECT_TRUE(CloseMainWindows(display));
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

// After the reconnect the drive answers with another serial number: the
// first window keeps the first drive's data, named by its serial number, and
// the new drive connects and is read in a second main window. The port
// string of its document stays out of the recent files.
TEST_F(ProgramLink, ADriveOfAnotherIdentityAfterTheReconnectGetsASecondMainWindow)
{
    StartEmulator(MapPort("COM3"), {"--drop-after", kDropAfterReady, "--new-identity-after-reconnect"});
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"COM3"}, folder_);
    const auto first = display.WaitForWindowTitled(IsPortWindow, 60s);
    ASSERT_NE(first, 0u) << program.Errors();
    EXPECT_TRUE(ShowsTheNewDriveBesideTheFirst(display, first))
        << display.WindowsTitled(IsMainWindow).size() << " main windows, the program "
        << (program.Running() ? "running" : "ended") << ": " << program.Errors();
    zktest::SaveScreenshot("link-6-new-identity");
    EXPECT_TRUE(program.Running()) << program.Errors();

    EXPECT_TRUE(CloseMainWindows(display));
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
    const std::string stored = zktest::ReadBytes(settings_);
    EXPECT_FALSE(Contains(stored, ":COM3")) << stored;
}

// The link drops during the first read and comes back to a drive with
// another serial number: the read stops before it takes any of the new
// drive's values, the first window keeps what the first drive gave, named by
// its serial number and marked incomplete, and the new drive is read in a
// second main window.
TEST_F(ProgramLink, ADriveOfAnotherIdentityDuringTheFirstReadGetsASecondMainWindow)
{
    StartEmulator(MapPort("COM3"), {"--drop-after", "300", "--new-identity-after-reconnect"});
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-q", "COM3"}, folder_);
    const auto first = display.WaitForWindowTitled(IsPortWindow, 60s);
    ASSERT_NE(first, 0u) << program.Errors();
    EXPECT_TRUE(ShowsTheNewDriveBesideTheFirst(display, first))
        << display.WindowsTitled(IsMainWindow).size() << " main windows, the program "
        << (program.Running() ? "running" : "ended") << ": " << program.Errors();
    zktest::SaveScreenshot("link-8-new-identity-in-first-read");
    const std::string log = zktest::ReadBytes(folder_ / "Log-.txt");
    EXPECT_TRUE(Contains(log, "came back to drive")) << log;
    EXPECT_TRUE(Contains(log, "the document lacks them: #")) << log;

    EXPECT_TRUE(CloseMainWindows(display));
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

// A parameter whose every answer fails its checksum: the first read asks
// for it four times, passes it over and the drive is ready, its window
// marked incomplete and the log naming the parameter. One bad answer of
// another parameter costs a retry and nothing more.
TEST_F(ProgramLink, AParameterTheDriveNeverAnswersRightLeavesTheReadyDocumentIncomplete)
{
    StartEmulator(MapPort("COM3"), {"--bad-crc-record", "7", "--bad-crc-at", "200"});
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-q", "COM3"}, folder_);
    const auto window = display.WaitForWindowTitled(IsPortWindow, 60s);
    ASSERT_NE(window, 0u) << program.Errors();
    const fs::path logFile = folder_ / "Log-.txt";
    EXPECT_TRUE(zktest::WaitUntil(
        [&] {
            return ShowsReadyDrive(display, window) && StatusBarShows(window, zktest::kIncompleteField, kFieldPixels);
        },
        180s))
        << "ready and marked incomplete: " << zktest::ReadBytes(logFile);
    zktest::SaveScreenshot("link-9-incomplete");
    const std::string log = zktest::ReadBytes(logFile);
    EXPECT_TRUE(Contains(log, "the document lacks them: #00020007")) << log;
    EXPECT_FALSE(Contains(log, "#00020007, ")) << "only the one: " << log;
    EXPECT_TRUE(Contains(log, "Parameter 7 ")) << "the read's error names it: " << log;

    EXPECT_TRUE(CloseMainWindows(display));
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

// The drive's answer to the connect's first identification read comes only
// after the program gave up on it (the fault relay holds it back): the
// connect fails saying that no answer came, not that the port cannot be
// reached.
TEST_F(ProgramLink, ALateIdentificationIsReportedAsNoAnswer)
{
    const std::string drive = (home_ / "drive").string();
    emulator_ = std::make_unique<zktest::SpawnedProcess>(std::vector<std::string>{
        DRAVIK_EMU, "--pty", drive, "--log", Frames().string(), "--fixture", FIXTURES "/m-3.90.fixture"});
    ASSERT_TRUE(StartsWith(emulator_->ReadLine(), "listening"));
    const std::string line = (home_ / "ttyCOM3").string();
    // The first answer to RD_Table (service 3) is the identification's.
    zktest::SpawnedProcess relay({"python3", LINK_RELAY, "--family", "dravik", "--pty", line, "--to-serial", drive,
                                  "--only", "3", "--late", "1"});
    ASSERT_TRUE(StartsWith(relay.ReadLine(), "listening"));
    portMap_ += "COM3=" + line + "\n";
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-q", "COM3"}, folder_);
    const fs::path log = folder_ / "Log-.txt";
    EXPECT_TRUE(zktest::WaitUntil([&] { return Contains(zktest::ReadBytes(log), "E122"); }, 90s))
        << zktest::ReadBytes(log);
    const std::string text = zktest::ReadBytes(log);
    EXPECT_TRUE(Contains(text, "E103 No answer received at serial port 'COM3'!")) << text;
    EXPECT_FALSE(Contains(text, "E104")) << text;

    const auto welcome = display.WaitForWindowTitled([](const std::string& t) { return StartsWith(t, "Inverter "); },
                                                     30s);
    if (welcome != 0)
        display.RequestClose(welcome);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

// Another program holds the port: one box says E102 and why, and once it is
// closed the document goes without a second box; E122 is only logged.
TEST_F(ProgramLink, APortHeldByAnotherProgramShowsOneBoxThatSaysSo)
{
    MapPort("COM5");
    StoreSettings();
    const std::string line = (home_ / "ttyCOM5").string();
    zktest::SpawnedProcess holder({"flock", "--exclusive", "--no-fork", line, "sh", "-c", "echo held; exec sleep 300"});
    ASSERT_EQ(holder.ReadLine(), "held");

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"COM5"}, folder_);
    const auto isErrorBox = [](const std::string& t) { return Contains(t, "Error"); };
    const auto box = display.WaitForWindowTitled(isErrorBox, 90s);
    ASSERT_NE(box, 0u) << program.Errors();
    zktest::SaveScreenshot("link-port-in-use");
    display.RequestClose(box);

    // A second box would hold the close of the document back.
    const auto welcome = display.WaitForWindowTitled([](const std::string& t) { return StartsWith(t, "Inverter "); },
                                                     60s);
    EXPECT_NE(welcome, 0u) << "the window without its document";
    EXPECT_TRUE(display.WindowsTitled(isErrorBox).empty()) << "one failure, one box";
    const std::string errors = program.Errors();
    const auto e102 = errors.find("E102 Cannot open serial port 'COM5'!\nPort 'COM5' (" + line +
                                  ") is in use by another program.");
    EXPECT_NE(e102, std::string::npos) << errors;
    EXPECT_NE(errors.find("E122 Cannot load data from Device!", e102), std::string::npos) << "logged after: " << errors;

    if (welcome != 0)
        display.RequestClose(welcome);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
}

// Nobody on the line and nobody at the screen (-q): the connect error and
// E122 go to the log, the document closes and the welcome layout returns.
TEST_F(ProgramLink, APortNobodyAnswersIsLoggedAndTheWelcomeLayoutReturns)
{
    MapPort("COM4");
    StoreSettings();

    TestDisplay display;
    ASSERT_TRUE(display.IsOpen()) << "no X display";
    zktest::ProgramRun program({"-q", "COM4"}, folder_);
    ASSERT_NE(display.WaitForWindowTitled([](const std::string& t) { return StartsWith(t, "COM4 - Inverter"); }, 60s),
              0u)
        << program.Errors();
    const fs::path log = folder_ / "Log-.txt";
    EXPECT_TRUE(zktest::WaitUntil([&] { return Contains(zktest::ReadBytes(log), "E122 Cannot load data from Device!"); },
                                  90s))
        << zktest::ReadBytes(log);
    const auto welcome = display.WaitForWindowTitled([](const std::string& t) { return StartsWith(t, "Inverter "); },
                                                     30s);
    EXPECT_NE(welcome, 0u) << "the window without its document";
    zktest::SaveScreenshot("link-7-nobody-answers");
    EXPECT_TRUE(display.WindowsTitled([](const std::string& t) { return Contains(t, "Error"); }).empty())
        << "no box in a quiet run";

    if (welcome != 0)
        display.RequestClose(welcome);
    EXPECT_EQ(program.Wait(60s), 0) << program.Errors();
    const std::string text = zktest::ReadBytes(log);
    const auto e122 = text.find("E122");
    ASSERT_NE(e122, std::string::npos) << text;
    EXPECT_TRUE(Contains(text.substr(0, e122), "COM4")) << "the connect error comes first: " << text;
}

} // namespace
