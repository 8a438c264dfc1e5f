/*
 * Exercises the open probe, the map from port numbers to device paths and the serial port class
 * against pseudo-terminals that a socat child process links together. A test builds a SerialPair
 * or an OpenPair and checks that it is ready before touching the ports, since socat creates its
 * links some time after it starts. Contention is produced by a second child, flock, which holds a
 * port's lock until it is ended. Descriptor leaks are found by comparing counts taken before and
 * after the calls under test.
 */
#include "zk/platform/serial_port.h"

#include "zk/text_encoding/utf8.h"

#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace zk {
namespace {

namespace fs = std::filesystem;

std::wstring Wide(const fs::path& path)
{
    return Utf8ToWide(path.string());
}

using zktest::TempFolder;

using ChildProcess = zktest::SpawnedProcess;

// Polls 500 times at 10 ms, so it gives up after about 5 seconds. fs::exists follows symbolic
// links, so a link counts once the terminal it points to exists as well.
bool WaitForFile(const fs::path& path)
{
    for (int i = 0; i < 500; ++i) {
        if (fs::exists(path))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

// A linked pair of pseudo-terminals, the stand-in for a serial port.
class SerialPair {
public:
    // The link names are built from folder_, which is therefore declared before socat_: members
    // are initialised in declaration order and destroyed in reverse, so the child process goes
    // before its folder. The raw and echo=0 options keep the terminals from altering bytes or
    // sending them back.
    SerialPair()
        : socat_({"socat", "pty,raw,echo=0,link=" + (folder_.Path() / "ttyA").string(),
                  "pty,raw,echo=0,link=" + (folder_.Path() / "ttyB").string()})
    {
    }
    // Checks the process first, so a socat that failed to start is reported at once instead of
    // after the file waits.
    bool Ready() const { return socat_.Running() && WaitForFile(PortA()) && WaitForFile(PortB()); }
    fs::path PortA() const { return folder_.Path() / "ttyA"; }
    fs::path PortB() const { return folder_.Path() / "ttyB"; }

private:
    TempFolder folder_;
    ChildProcess socat_;
};

std::size_t OpenDescriptorCount()
{
    std::size_t count = 0;
    // The iterator holds a descriptor of its own while it lists the folder, and that one is
    // counted too. It adds the same amount to each call, so compare two results rather than
    // relying on one number.
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

TEST(OpenDeviceProbe, PresentPortAnswersTheSameEveryTime)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA())));
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA()))) << "the first probe left nothing open";
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortB())));
}

TEST(OpenDeviceProbe, PortLockedByAnotherProgramIsInUseUntilItLetsGo)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    // With --no-fork, flock becomes the shell, and exec turns the shell into sleep, so one process
    // holds the lock and ending it releases the lock. The word "held" is printed after the lock is
    // taken, so reading it replaces a guess at how long to wait.
    ChildProcess holder({"flock", "--exclusive", "--no-fork", pair.PortA().string(), "sh", "-c",
                         "echo held; exec sleep 60"});
    ASSERT_TRUE(holder.Running());
    ASSERT_EQ(holder.ReadLine(), "held");

    EXPECT_FALSE(OpenDeviceProbe(Wide(pair.PortA())));
    EXPECT_EQ(ProbeDeviceOpen(Wide(pair.PortA())), SerialResult::kInUse) << "the probe says why";
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortB()))) << "the other end is not held";

    holder.End();
    EXPECT_TRUE(OpenDeviceProbe(Wide(pair.PortA())));
    EXPECT_EQ(ProbeDeviceOpen(Wide(pair.PortA())), SerialResult::kOk);
}

// Opening must not create a plain file under the missing name, and an empty path counts as an
// absent port.
TEST(OpenDeviceProbe, MissingPortIsAbsentAndNotCreated)
{
    TempFolder folder;
    const fs::path missing = folder.Path() / "ttyUSB9";
    EXPECT_FALSE(OpenDeviceProbe(Wide(missing)));
    EXPECT_EQ(ProbeDeviceOpen(Wide(missing)), SerialResult::kNoSuchPort);
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_FALSE(OpenDeviceProbe(L""));
}

TEST(OpenDeviceProbe, LeavesNoDescriptorOpen)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    ChildProcess holder({"flock", "--exclusive", "--no-fork", pair.PortB().string(), "sh", "-c",
                         "echo held; exec sleep 60"});
    ASSERT_EQ(holder.ReadLine(), "held");

    // Counted after the pair and the holder are running, so their own descriptors are part of the
    // baseline.
    const std::size_t before = OpenDescriptorCount();
    // Each round takes three ways out of the probe: a port that opens, a locked one and a missing
    // one. A leak of one descriptor per round would raise the count by 50.
    for (int i = 0; i < 50; ++i) {
        OpenDeviceProbe(Wide(pair.PortA()));
        OpenDeviceProbe(Wide(pair.PortB()));
        OpenDeviceProbe(Wide(pair.PortA().parent_path() / "missing"));
    }
    EXPECT_EQ(OpenDescriptorCount(), before);
}

TEST(SerialPortMap, EntriesFirstThenUnnamedDevicesTakeTheFreeNumbersInAStableOrder)
{
    TempFolder dev;
    // The last three names, ttyS0, ttyUSBx and tty, must not be given a number: none of them
    // appears among the expected paths.
    for (const char* name : {"ttyUSB1", "ttyUSB0", "ttyUSB10", "ttyACM0", "rfcomm2", "ttyS0", "ttyUSBx", "tty"})
        std::ofstream(dev.Path() / name);
    // The link and ttyACM0 are one device under two names. Since entry 7 names the link, ttyACM0
    // must not turn up again under a free number.
    fs::create_symlink(dev.Path() / "ttyACM0", dev.Path() / "by-id-modem");
    const auto at = [&](const char* name) { return Wide(dev.Path() / name); };

    // Entry 9 names a ttyUSB0 in /dev, not the one in this folder, so the folder's ttyUSB0 still
    // counts as unnamed. The entry for 0 has no effect, and the empty path for 6 leaves that port
    // without a device.
    const SerialPortEntries entries{
        {3, at("ttyUSB1")},
        {7, at("by-id-modem")},
        {9, L"/dev/ttyUSB0"},
        {6, L""},
        {0, L"/dev/ttyS1"},
    };
    const SerialPortMap map(entries, Wide(dev.Path()));

    // ttyUSB0, ttyUSB10 and rfcomm2 are left over. They take 1, 2 and 4, because 3 belongs to an
    // entry, and nothing remains for 5 or 8.
    const struct {
        std::uint16_t port;
        std::wstring path;
    } expected[] = {
        {0, L""},
        {1, at("ttyUSB0")},
        {2, at("ttyUSB10")},
        {3, at("ttyUSB1")},
        {4, at("rfcomm2")},
        {5, L""},
        {6, L""},
        {7, at("by-id-modem")},
        {8, L""},
        {9, L"/dev/ttyUSB0"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(map.DevicePath(e.port), e.path) << "COM" << e.port;
}

// A string_view made from a literal leaves out the terminating zero, so Bytes("abc") is three
// bytes long.
std::vector<std::byte> Bytes(std::string_view text)
{
    std::vector<std::byte> bytes;
    for (const char c : text)
        bytes.push_back(static_cast<std::byte>(c));
    return bytes;
}

// Both ends of a pair opened as serial lines.
struct OpenPair {
    explicit OpenPair(std::uint32_t baudRate)
    {
        // Stops at the first step that fails and leaves ready false, so tests must assert ready
        // before using a or b.
        ready = pair.Ready() && a.OpenDevice(Wide(pair.PortA()), baudRate) == SerialResult::kOk &&
                b.OpenDevice(Wide(pair.PortB()), baudRate) == SerialResult::kOk;
    }
    // Declared before the ports so that it is destroyed after them: both ends close while socat is
    // still running.
    SerialPair pair;
    SerialPort a;
    SerialPort b;
    bool ready = false;
};

TEST(SerialPort, EveryByteValueCrossesBothWays)
{
    OpenPair line(115200);
    ASSERT_TRUE(line.ready);
    SerialPort& a = line.a;
    SerialPort& b = line.b;

    // Covers the values a terminal in its usual mode would act on or change, such as 0x03, 0x0A,
    // 0x0D, 0x11 and 0x13.
    std::vector<std::byte> all(256);
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = static_cast<std::byte>(i);
    for (auto [from, to] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        const SerialTransfer written = from->Write(all, 5000);
        EXPECT_EQ(written.result, SerialResult::kOk);
        EXPECT_EQ(written.count, all.size());
        EXPECT_EQ(from->Drain(), SerialResult::kOk);
        // A new zeroed buffer for each direction, so bytes from the first pass cannot make the
        // second one succeed.
        std::vector<std::byte> received(all.size());
        const SerialTransfer read = to->Read(received, 5000);
        EXPECT_EQ(read.result, SerialResult::kOk);
        EXPECT_EQ(read.count, all.size());
        EXPECT_EQ(received, all);
    }
}

TEST(SerialPort, AReadThatRunsOutOfTimeKeepsWhatArrived)
{
    OpenPair line(9600);
    ASSERT_TRUE(line.ready);
    SerialPort& a = line.a;
    SerialPort& b = line.b;

    std::vector<std::byte> buffer(10);
    const SerialTransfer nothing = b.Read(buffer, 50);
    EXPECT_EQ(nothing.result, SerialResult::kTimeout);
    EXPECT_EQ(nothing.count, 0u);

    // Short reads, each ending at its time-out with what arrived, until the
    // three bytes are in, however slowly the line passes them on.
    ASSERT_EQ(a.Write(Bytes("abc"), 1000).result, SerialResult::kOk);
    std::size_t got = 0;
    for (int attempt = 0; attempt < 100 && got < 3; ++attempt) {
        // Reading into subspan(got) appends: if one byte comes first, the next read starts at
        // buffer[1]. At least 8 places are free while got is below 3, more than the bytes still to
        // come, so a read can end only by time-out.
        const SerialTransfer part = b.Read(std::span(buffer).subspan(got), 100);
        EXPECT_EQ(part.result, SerialResult::kTimeout);
        got += part.count;
    }
    ASSERT_EQ(got, 3u);
    EXPECT_EQ(std::vector<std::byte>(buffer.begin(), buffer.begin() + 3), Bytes("abc"));

    // What a short read left on the line is there for the next one.
    ASSERT_EQ(a.Write(Bytes("12345"), 1000).result, SerialResult::kOk);
    std::vector<std::byte> two(2);
    // The buffer is full after two bytes, so the read succeeds without using up its time, and
    // "345" stays on the line.
    EXPECT_EQ(b.Read(two, 1000).result, SerialResult::kOk);
    EXPECT_EQ(two, Bytes("12"));
    std::vector<std::byte> rest(3);
    EXPECT_EQ(b.Read(rest, 1000).result, SerialResult::kOk);
    EXPECT_EQ(rest, Bytes("345"));
}

TEST(SerialPort, APortInUseIsRefusedUntilItIsLetGo)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    const std::wstring path = Wide(pair.PortA());
    {
        ChildProcess holder({"flock", "--exclusive", "--no-fork", pair.PortA().string(), "sh", "-c",
                             "echo held; exec sleep 60"});
        ASSERT_EQ(holder.ReadLine(), "held");
        SerialPort port;
        EXPECT_EQ(port.OpenDevice(path, 9600), SerialResult::kInUse) << "held by another program";
        EXPECT_FALSE(port.IsOpen());
    }
    SerialPort first;
    ASSERT_EQ(first.OpenDevice(path, 9600), SerialResult::kOk);
    SerialPort second;
    EXPECT_EQ(second.OpenDevice(path, 9600), SerialResult::kInUse) << "held by this program";
    EXPECT_FALSE(OpenDeviceProbe(path));
    first.Close();
    // The same object that was refused before now opens the port, so a failed open must leave it
    // usable.
    EXPECT_EQ(second.OpenDevice(path, 9600), SerialResult::kOk);
}

TEST(SerialPort, OpenSaysWhyItFailed)
{
    SerialPair pair;
    ASSERT_TRUE(pair.Ready());
    TempFolder folder;
    const fs::path plain = folder.Path() / "plain";
    std::ofstream(plain) << "no terminal";
    // Port 5 leads to a working terminal and port 6 to a path that does not exist. Port 4 has no
    // entry, and the folder's one file, "plain", must not be taken for a device to fill it.
    const SerialPortMap ports({{5, Wide(pair.PortA())}, {6, Wide(folder.Path() / "gone")}}, Wide(folder.Path()));
    const std::size_t before = OpenDescriptorCount();

    const struct {
        const char* what;
        std::uint16_t port;
        std::uint32_t baudRate;
        SerialResult result;
    } cases[] = {
        {"mapped", 5, 9600, SerialResult::kOk},
        {"no entry", 4, 9600, SerialResult::kNoSuchPort},
        {"missing device", 6, 9600, SerialResult::kNoSuchPort},
        {"no such rate", 5, 12345, SerialResult::kBadBaudRate},
        {"zero rate", 5, 0, SerialResult::kBadBaudRate},
    };
    for (const auto& c : cases) {
        // A new port for each case, closed at the end of the round, so the successful first case
        // does not block the later ones on port 5.
        SerialPort port;
        EXPECT_EQ(port.Open(ports, c.port, c.baudRate), c.result) << c.what;
        EXPECT_EQ(port.IsOpen(), c.result == SerialResult::kOk) << c.what;
    }
    SerialPort port;
    EXPECT_EQ(port.OpenDevice(Wide(plain), 9600), SerialResult::kOpenFailed);
    // The port is still in scope here, so the count shows that the failed open itself cleaned up,
    // not the destructor.
    EXPECT_EQ(OpenDescriptorCount(), before) << "a failed open leaves nothing open";
}

TEST(SerialPort, AClosedPortDoesNothing)
{
    SerialPort port;
    std::vector<std::byte> buffer(4);
    EXPECT_EQ(port.Read(buffer, 10).result, SerialResult::kNotOpen);
    EXPECT_EQ(port.Write(buffer, 10).result, SerialResult::kNotOpen);
    EXPECT_EQ(port.Drain(), SerialResult::kNotOpen);
    // Closing a port that was never opened must be harmless.
    port.Close();
    EXPECT_FALSE(port.IsOpen());
}

} // namespace
} // namespace zk
