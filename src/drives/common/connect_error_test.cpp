/*
 * Checks the texts of failed connects, both as FormatConnectError returns them and as
 * ReportConnectError passes them to the recording services' message box and error log. The first
 * test runs through result codes for serial and TCP ports, the second covers ports without a
 * mapping, and the third has a real pseudo-terminal locked by another process. The last two
 * install a settings store as the global wxConfigBase and remove it again at their end.
 */
#include "drives/common/connect_error.h"

#include "drives/common/connect_result.h"
#include "support/recording_app_services.h"
#include "support/spawned_process.h"
#include "support/temp_folder.h"
#include "support/wait_until.h"
#include "zkx/settings/settings_file.h"

#include <gtest/gtest.h>
#include <wx/confbase.h>
#include <wx/fileconf.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>

namespace drives {
namespace {

TEST(ConnectError, EachResultHasItsTextForSerialAndTcpPorts)
{
    struct Case {
        int code;
        const wchar_t* port;
        const wchar_t* message;  // nullptr: nothing reported
    };
    // Serial texts show the port with its address, such as COM3[2], while TCP texts show what
    // follows the question mark. Codes 4, -1 and 4200 have no text of their own and fall to E109,
    // which prints the number.
    const Case cases[] = {
        {0, L"serial.ziv:COM3[2]", nullptr},
        {2, L"serial.ziv:COM3[2]", L"E102 Cannot open serial port 'COM3[2]'!"},
        {7, L"serial.ziv:COM3", L"E103 No answer received at serial port 'COM3'!"},
        {3, L"serial.ziv:COM3[2]", L"E104 Address not accessible 'COM3[2]'!"},
        {30, L"serial.ziv:COM3", L"E105 Not online 'COM3'!"},
        {4, L"serial.ziv:COM3", L"E109 Unknown error 4 at serial port 'COM3'!"},
        {-1, L"serial.ziv:COM3", L"E109 Unknown error -1 at serial port 'COM3'!"},
        {2, L"tcp.ziv:drive[2]?10.0.0.7", L"E102 Cannot open socket on IP address '10.0.0.7'!"},
        {7, L"tcp.ziv:drive?10.0.0.7", L"E103 No answer received at IP address '10.0.0.7'!"},
        {3, L"tcp.ziv:drive?10.0.0.7", L"E104 IP address not accessible '10.0.0.7'!"},
        {30, L"tcp.ziv:drive?10.0.0.7", L"E105 Not online '10.0.0.7'!"},
        {4200, L"tcp.ziv:drive?10.0.0.7", L"E109 Unknown error 4200 at IP address '10.0.0.7'!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.code << " " << c.port);
        zktest::RecordingAppServices services;
        // Declared after the services it points to, so it is destroyed before them. Fresh ones for
        // each case keep the counts below at one.
        const zk::AppServicesInstallation installation(services);
        // Only the address matters: it stands for a window handle, and the test checks that the
        // same pointer arrives at the message box.
        int parent = 0;
        ReportConnectError(c.port, &parent, c.code);
        if (!c.message) {
            EXPECT_TRUE(services.messageBoxes.empty());
            EXPECT_TRUE(services.loggedErrors.empty());
            continue;
        }
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message, c.message);
        EXPECT_EQ(services.messageBoxes[0].parent, &parent);
        ASSERT_EQ(services.loggedErrors.size(), 1u);
        EXPECT_EQ(services.loggedErrors[0], c.message);
    }
}

// A port that nothing maps names itself, the settings file to map it in and
// the line to add there; without a store the file is left empty.
TEST(ConnectError, AnUnknownPortSaysWhereAndHowToMapIt)
{
    // Set hands back the store that was installed before, which the caller then owns; deleting
    // null is harmless.
    delete wxConfigBase::Set(zkx::OpenSettingsFile("ports").release());
    // XDG_CONFIG_HOME must be set when this runs, since a path cannot be built from a null
    // pointer.
    const std::wstring file = (std::filesystem::path(std::getenv("XDG_CONFIG_HOME")) / "ports.conf").wstring();
    struct Case {
        const wchar_t* port;
        std::wstring message;
    };
    // COM7 is a port name, so the advice maps that very number. FOO has no number to parse, so the
    // advice falls back to COM1.
    const Case cases[] = {
        {L"serial.ziv:COM7", L"E106 Port 'COM7' was not found in [Ports] of '" + file +
                                 L"'!\nMap it there with a line such as COM7=/dev/ttyUSB0 and name the port COM7."},
        {L"serial.ziv:FOO", L"E106 Port 'FOO' was not found in [Ports] of '" + file +
                                L"'!\nMap it there with a line such as COM1=/dev/ttyUSB0 and name the port COM1."},
    };
    for (const Case& c : cases) {
        zktest::RecordingAppServices services;
        const zk::AppServicesInstallation installation(services);
        ReportConnectError(c.port, nullptr, kPortUnknown);
        ASSERT_EQ(services.loggedErrors.size(), 1u) << c.port;
        EXPECT_EQ(services.loggedErrors[0], c.message);
    }
    delete wxConfigBase::Set(nullptr);
}

// The drive library cannot open a port another program holds: E102 stays
// and a second line says the port is in use, naming its device.
TEST(ConnectError, APortHeldByAnotherProgramSaysItIsInUse)
{
    namespace fs = std::filesystem;
    zktest::TempFolder folder;
    // The folder is temporary, so the device link cannot clash with a real port or another run.
    const std::string line = (folder.Path() / "ttyCOM3").string();
    // Two linked pseudo-terminals: the first link plays the serial device, and the peer only
    // completes the pair.
    zktest::SpawnedProcess pair({"socat", "pty,raw,echo=0,link=" + line, "pty,raw,echo=0,link=" + line + "-peer"});
    // socat creates the link some time after it starts, so the test waits for it before using the
    // path.
    ASSERT_TRUE(zktest::WaitUntil([&] { return fs::exists(line); }, std::chrono::seconds(10)));
    auto* settings = new wxFileConfig("test", "", (folder.Path() / "ports.conf").string(), "", wxCONFIG_USE_LOCAL_FILE);
    // Maps COM3 to the link, which is how the port's number leads to a device path that can be
    // probed.
    settings->Write("/Ports/COM3", wxString(line));
    delete wxConfigBase::Set(settings);

    const std::wstring e102 = L"E102 Cannot open serial port 'COM3[2]'!";
    // Nothing holds the line yet, so the probe finds no other user and the text stays a single
    // line.
    EXPECT_EQ(FormatConnectError(L"serial.ziv:COM3[2]", kPortNotAvailable), e102) << "free: no cause to add";
    {
        // flock takes the exclusive lock and, with --no-fork, turns into the shell and then into
        // sleep, so one process keeps the lock throughout.
        zktest::SpawnedProcess holder({"flock", "--exclusive", "--no-fork", line, "sh", "-c", "echo held; exec sleep 60"});
        // The shell runs only once the lock is taken, so reading this word proves the line is held
        // before the text is asked for.
        ASSERT_EQ(holder.ReadLine(), "held");
        const std::wstring inUse = e102 + L"\nPort 'COM3[2]' (" + fs::path(line).wstring() +
                                   L") is in use by another program.";
        EXPECT_EQ(FormatConnectError(L"serial.ziv:COM3[2]", kPortNotAvailable), inUse);
        // The line is still locked here, yet result 7 gets no second line.
        EXPECT_EQ(FormatConnectError(L"serial.ziv:COM3", 7), L"E103 No answer received at serial port 'COM3'!")
            << "only a port that would not open looks for its holder";

        zktest::RecordingAppServices services;
        const zk::AppServicesInstallation installation(services);
        ReportConnectError(L"serial.ziv:COM3[2]", nullptr, kPortNotAvailable);
        ASSERT_EQ(services.messageBoxes.size(), 1u);
        EXPECT_EQ(services.messageBoxes[0].message, inUse);
        ASSERT_EQ(services.loggedErrors.size(), 1u);
        EXPECT_EQ(services.loggedErrors[0], inUse) << "the log line names the cause too";
    }
    // Deleting a wxFileConfig writes out its pending changes, so it goes while the temporary
    // folder still exists.
    delete wxConfigBase::Set(nullptr);
}

} // namespace
} // namespace drives
