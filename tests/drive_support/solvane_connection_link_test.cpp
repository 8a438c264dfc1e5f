// Solvane connections over copies of DriveSupportWrapper.so against
// solvane-emu playing two drives on one line mapped as COM3: the drives of
// one port share one opening of the line, a drive that falls silent loses
// only its own link and gets it back, and a line opened anew reads the
// drive again.

#include "solvane_connection_link_test.h"

#include "drives/solvane/link/drive_support_wrapper.h"
#include "zk/platform/serial_port.h"

#include "support/wait_until.h"

#include <gtest/gtest.h>

#include <barrier>
#include <chrono>
#include <thread>

namespace {

using Solvane::Connection;
using zktest::TwoSolvaneDrivesOnCom3;

// The number in brackets is the drive's address on the line. Both names share the port COM3, so
// the tests expect one port in use with addresses 1 and 2.
constexpr wchar_t kFirst[] = L"serial.drivesupport:COM3[1]";
constexpr wchar_t kSecond[] = L"serial.drivesupport:COM3[2]";

// Whether a program holds the line's lock.
bool IsLineHeld(const std::filesystem::path& line)
{
    zk::SerialPort probe;
    // Only kInUse counts as held; every other result, a successful opening included, gives false.
    return probe.OpenDevice(line.wstring(), 19200) == zk::SerialResult::kInUse;
}

TEST(SolvaneConnectionLink, TwoDrivesOfAPortShareOneOpeningOfTheLine)
{
    TwoSolvaneDrivesOnCom3 drives;
    // Taken before either connect, so the later counts are compared with this start and not with a
    // fixed number of copies.
    const std::size_t unused = Solvane::CountUnusedDriveSupportCopies();
    Connection first;
    Connection second;
    ASSERT_EQ(first.ConnectTo(zkx::DevicePort(kFirst)), 0);
    ASSERT_EQ(second.ConnectTo(zkx::DevicePort(kSecond)), 0);
    EXPECT_EQ(first.GetDriveTypeCode(), 2);
    EXPECT_EQ(first.GetSerialNumber(), L"SV2-004711");
    EXPECT_EQ(second.GetDriveTypeCode(), 1);
    EXPECT_EQ(second.GetSerialNumber(), L"SVE-000002");
    EXPECT_EQ(Solvane::CountUnusedDriveSupportCopies(), unused - 1) << "one library copy for the port";
    EXPECT_EQ(Connection::GetPortsInUse(), std::vector<std::wstring>{L"COM3"});
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{1, 2}));

    first.Close();
    EXPECT_TRUE(IsLineHeld(drives.Line())) << "the other drive keeps the line open";
    Connection::Area status{};
    EXPECT_EQ(second.ReadDriveStatus(status), 0);
    second.Close();
    EXPECT_FALSE(IsLineHeld(drives.Line()));
    EXPECT_EQ(Solvane::CountUnusedDriveSupportCopies(), unused);
    // The log covers the whole test: had closing the first connection made the second reopen the
    // line, this would count 2.
    EXPECT_EQ(drives.Lines("line opened"), 1);
    EXPECT_TRUE(Connection::GetPortsInUse().empty());
}

TEST(SolvaneConnectionLink, DrivesConnectingAtTheSameMomentShareTheLine)
{
    TwoSolvaneDrivesOnCom3 drives;
    const std::size_t unused = Solvane::CountUnusedDriveSupportCopies();
    Connection first;
    Connection second;
    // Neither thread passes the barrier before both have arrived, so the two connects start
    // together and compete for the first opening of the line.
    std::barrier start(2);
    // Starts at -1 so that a connect that stored no result cannot pass for the 0 of success. Each
    // thread writes its own element, and both are read only after the join, so no lock is needed.
    int results[2] = {-1, -1};
    std::thread other([&] {
        start.arrive_and_wait();
        results[1] = second.ConnectTo(zkx::DevicePort(kSecond));
    });
    start.arrive_and_wait();
    results[0] = first.ConnectTo(zkx::DevicePort(kFirst));
    other.join();
    EXPECT_EQ(results[0], 0);
    EXPECT_EQ(results[1], 0);
    EXPECT_EQ(Solvane::CountUnusedDriveSupportCopies(), unused - 1);
    EXPECT_EQ(drives.Lines("line opened"), 1);
    // The emulator logs an answer after sending it.
    EXPECT_TRUE(zktest::WaitUntil([&] { return drives.Lines("< 1 SERIAL", "code=0") == 1; }));
    EXPECT_TRUE(zktest::WaitUntil([&] { return drives.Lines("< 2 SERIAL", "code=0") == 1; }));
}

// The drive at address 1 answers nothing for the emulator's first two
// seconds.
TEST(SolvaneConnectionLink, ASilentDriveLosesOnlyItsOwnLinkAndGetsItBack)
{
    TwoSolvaneDrivesOnCom3 drives({"--silent-address", "1:2000"});
    // A point in time rather than a duration: however long the steps before the sleep take, only
    // the rest is slept. It lies 300 ms beyond the 2000 ms of silence.
    const auto silenceEnds = std::chrono::steady_clock::now() + std::chrono::milliseconds(2300);
    Connection first;
    Connection second;
    // The second drive connects first, so its link already holds the line open when the first one
    // fails. This order also decides the address list at the end.
    ASSERT_EQ(second.ConnectTo(zkx::DevicePort(kSecond)), 0);
    // Connected without a word to the drive, then asked for its id.
    first.SetIdentifyAfterLogin(false);
    ASSERT_EQ(first.ConnectTo(zkx::DevicePort(kFirst)), 0);
    // Switched back on before the link is lost, because the reconnect further down is expected to
    // identify the drive and fill in its serial number.
    first.SetIdentifyAfterLogin(true);
    EXPECT_EQ(first.ReadDriveId(), 7) << "no answer in time";
    EXPECT_FALSE(first.IsOpen());
    EXPECT_TRUE(first.IsStateChanged());
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), std::vector<uint32_t>{2});

    Connection::Area status{};
    EXPECT_EQ(second.ReadDriveStatus(status), 0);
    EXPECT_TRUE(second.IsOpen());

    std::this_thread::sleep_until(silenceEnds);
    // No ConnectTo comes before this: the read itself has to bring the lost link back.
    EXPECT_EQ(first.ReadDriveStatus(status), 0);
    EXPECT_TRUE(first.IsStateChanged()) << "the link came back";
    EXPECT_EQ(first.GetSerialNumber(), L"SV2-004711");
    // One request is the ReadDriveId that ran out of time, the other belongs to the reconnect.
    // Only the second was answered, hence a single code=0 below.
    EXPECT_EQ(drives.Lines("> 1 DRIVE_ID"), 2) << "identified again";
    EXPECT_EQ(drives.Lines("< 1 DRIVE_ID", "code=0"), 1);
    EXPECT_EQ(drives.Lines("line opened"), 1) << "the other drive's link never closed";
    // The order counts: address 1 dropped out and joined again behind 2, whereas connecting 1
    // before 2 gives {1, 2}.
    EXPECT_EQ(Connection::GetAddressesInUse(L"serial.drivesupport:COM3"), (std::vector<uint32_t>{2, 1}));
}

TEST(SolvaneConnectionLink, AReconnectOverALineOpenedAnewReadsTheNewSerialNumber)
{
    TwoSolvaneDrivesOnCom3 drives({"--new-serial-after-reopen"});
    Connection connection;
    ASSERT_EQ(connection.ConnectTo(zkx::DevicePort(kFirst)), 0);
    EXPECT_EQ(connection.GetSerialNumber(), L"SV2-004711");
    connection.Close();
    // The line must really be free here, since the new serial number is expected only from a
    // second opening.
    EXPECT_FALSE(IsLineHeld(drives.Line()));

    Connection::Area status{};
    EXPECT_EQ(connection.ReadDriveStatus(status), 0);
    EXPECT_TRUE(connection.IsStateChanged());
    // A number remembered from the first connect would still end in 4711.
    EXPECT_EQ(connection.GetSerialNumber(), L"SV2-004712");
    EXPECT_EQ(drives.Lines("line opened"), 2);
}

} // namespace
