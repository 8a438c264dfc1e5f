// The service windows of a drive the emulator plays on COM3, each with one
// check against what the drive holds.

#include "app/program_run.h"
#include "app/x11_pixels.h"
#include "app/x11_windows.h"
#include "journeys/service/drive_session.h"
#include "journeys/service/window_keys.h"
#include "support/emulator_frame_log.h"
#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using zktest::CountFrameLogLines;
using zktest::TestDisplay;
using WindowId = TestDisplay::WindowId;

class ServiceWindowsJourney : public testing::Test {
protected:
    // Escape closes the dialog titled so.
    bool CloseDialog(WindowId dialog, const std::string& title)
    {
        zktest::PressKeys(dialog, "Escape");
        return zktest::WaitUntil(
            [&] { return display_.WindowsTitled([&](const std::string& t) { return t == title; }).empty(); }, 60s);
    }

    const fs::path home_ = std::getenv("HOME");
    TestDisplay display_;
};

TEST_F(ServiceWindowsJourney, APROFINETNameWrittenReachesTheDriveAndReadsBack)
{
    ASSERT_TRUE(display_.IsOpen()) << "no X display";
    zktest::DriveSession session(display_, home_, {"--fixture", FIXTURES "/default.fixture"});
    const WindowId window = session.Start();
    ASSERT_NE(window, 0u) << session.Errors();

    // The drive keeps the name's labels apart, each in its own place in its
    // memory: the default drive's are "halle3" and "pumpe1".
    const std::string title = "PROFINET Name : Inverter";
    const std::string halle4 = "68616c6c6534";
    const std::string pumpe2 = "70756d706532";
    const auto onceEach = [&](const std::string& frame) {
        return CountFrameLogLines(session.Log(), frame, halle4) == 1 &&
               CountFrameLogLines(session.Log(), frame, pumpe2) == 1;
    };
    zktest::PressKeys(window, "alt+e p");
    WindowId dialog = display_.WaitForWindow(title, 60s);
    ASSERT_NE(dialog, 0u);
    ASSERT_TRUE(zktest::WaitUntil(
        [&] { return CountFrameLogLines(session.Log(), "< 0 RD_PAGE result=0", "70756d706531") > 0; }, 60s))
        << "the name read when the dialog opens";
    zktest::PressKeys(dialog, "ctrl+a");
    zktest::TypeText(dialog, "halle4.pumpe2");
    zktest::PressKeys(dialog, "alt+w");
    EXPECT_TRUE(zktest::WaitUntil([&] { return onceEach("> 0 WR_PAGE"); }, 60s)) << "both labels written";
    zktest::SaveScreenshot("service-profinet-name");
    ASSERT_TRUE(CloseDialog(dialog, title));

    // Opened again, the dialog reads the new name from the drive.
    zktest::PressKeys(window, "alt+e p");
    dialog = display_.WaitForWindow(title, 60s);
    ASSERT_NE(dialog, 0u);
    EXPECT_TRUE(zktest::WaitUntil([&] { return onceEach("< 0 RD_PAGE result=0"); }, 60s)) << "both labels read back";
    ASSERT_TRUE(CloseDialog(dialog, title));

    EXPECT_EQ(session.Close(), 0) << session.Errors();
    EXPECT_FALSE(zktest::HasToolkitFault(session.Errors())) << session.Errors();
}

} // namespace
