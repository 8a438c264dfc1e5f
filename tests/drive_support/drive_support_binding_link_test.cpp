// The binding over real copies of DriveSupportWrapper.so against solvane-emu
// on pseudo-terminals: what each fault gives the program once mapped (only
// a refusal is a rejected write), two copies drive two lines apart, a
// single copy serves one wrapper until it goes, and a line that vanished is
// opened again by the next call.

#include "drives/solvane/link/drive_support_wrapper.h"
#include "drives/solvane/link/solvane_result.h"

#include "support/spawned_process.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Solvane::DriveSupportWrapper;
using zktest::SpawnedProcess;
using Area = std::array<uint8_t, 44>;

// The type the standard fixture's drive goes by; the case that asks with 1 instead expects 518.
constexpr int32_t kStandardType = 2;

// solvane-emu on a pseudo-terminal linked at `link`, without line timing.
std::unique_ptr<SpawnedProcess> StartEmulator(const fs::path& link, const std::string& fixture,
                                              std::vector<std::string> faults = {})
{
    std::vector<std::string> arguments{SOLVANE_EMU, "--pty", link.string(), "--baud", "0",
                                       "--fixture", std::string(FIXTURES) + "/" + fixture};
    arguments.insert(arguments.end(), faults.begin(), faults.end());
    auto emulator = std::make_unique<SpawnedProcess>(arguments);
    // Waiting for the ready line keeps a caller from opening the link before the emulator has
    // announced it. On any other line the process object is destroyed and the caller's ASSERT_TRUE
    // sees null.
    if (emulator->ReadLine().rfind("listening pty ", 0) != 0)
        return nullptr;
    return emulator;
}

// The path comes first, so that the port name already leads to the link when the support is
// initialised. The first result other than 0 ends the sequence and is returned; 0 means that all
// three steps succeeded.
int32_t Open(DriveSupportWrapper& wrapper, const std::wstring& port, const fs::path& link)
{
    if (const int32_t result = wrapper.SetDevicePath(port, link.wstring()))
        return result;
    if (const int32_t result = wrapper.InitializeDriveSupport(port, 0))
        return result;
    return wrapper.EnableCommunication();
}

// A failed read gives -1, so the parameters compared through this helper need expected values
// other than -1.
int32_t ValueOf(DriveSupportWrapper& wrapper, int32_t a)
{
    Area area{};
    if (wrapper.ReadSingleParameterFromDrive(1, a, 0, 0, area.data()) != 0)
        return -1;
    int32_t value = 0;
    // The value is taken from the first four bytes of the area; memcpy avoids reading a byte array
    // through an int32_t pointer.
    std::memcpy(&value, area.data(), sizeof value);
    return value;
}

class DriveSupportBindingLink : public ::testing::Test {
protected:
    zktest::TempFolder folder_{"drive-support-link"};
    // One test holds two wrappers at once, so this pool must be able to give out at least two
    // copies.
    zk::LibraryCopyPool pool_{LIBRARY_FOLDER L"/DriveSupportWrapper.so"};
};

// What each fault of the line or the drive gives the program.
TEST_F(DriveSupportBindingLink, EachFaultReachesTheProgramAsItsCode)
{
    struct Case {
        const char* what;
        std::vector<std::string> faults;
        // A plain function pointer, so the lambdas cannot capture: each case works only on the
        // wrapper it is handed.
        int32_t (*call)(DriveSupportWrapper&);
        int32_t expected;
    };
    // The 30 and 0 must match the "30:0" of the refusal case, or the refused parameter would not
    // be the one written.
    const auto write = [](DriveSupportWrapper& w) { return w.WriteSingleParameterToDrive(1, 30, 0, 5); };
    const auto status = [](DriveSupportWrapper& w) {
        Area area{};
        return w.ReadDriveStatus(1, kStandardType, area.data());
    };
    // The same silence gives different codes by kind of call: 512 + 96 = 608 for the write, plain
    // 7 for the read. A code above 512 is not the mark of a write, though, as two of the reads
    // expect 518. Only the refused write expects kWriteAccessRejected; the value out of range and
    // the read-only parameter have codes of their own, 604 and 596.
    const std::vector<Case> cases = {
        {"a refused write", {"--refuse", "30:0"}, write, Solvane::kWriteAccessRejected},
        {"an unanswered write", {"--silent-address", "1"}, write, 512 + 96},
        {"an unanswered read", {"--silent-address", "1"}, status, 7},
        {"a broken checksum", {"--bad-crc-at", "1"}, status, 518},
        {"a tripped drive", {"--trip", "1:4"}, [](DriveSupportWrapper& w) { return w.RunDrive(1, kStandardType); },
         512 + 80},
        {"a value out of range", {}, [](DriveSupportWrapper& w) { return w.WriteSingleParameterToDrive(1, 3, 0, 0); },
         512 + 92},
        {"a read-only parameter", {},
         [](DriveSupportWrapper& w) { return w.WriteSingleParameterToDrive(1, 90, 0, 0); }, 512 + 84},
        {"an unknown parameter", {},
         [](DriveSupportWrapper& w) {
             Area area{};
             return w.ReadSingleParameterFromDrive(1, 99, 0, 0, area.data());
         },
         5},
        {"a type that is not the drive's", {},
         [](DriveSupportWrapper& w) {
             Area area{};
             return w.ReadDriveInfo(1, 1, area.data());
         },
         518},
        {"a service the drive does not offer", {"--answer", "RESET=111"},
         [](DriveSupportWrapper& w) { return w.ResetDrive(1, kStandardType); }, 512 + 111},
    };
    const fs::path link = folder_.Path() / "tty";
    // Each case gets a fresh emulator and wrapper, so no fault carries over to the next. The
    // wrapper is declared after the emulator and therefore goes first, giving its copy back to the
    // pool while the emulator still runs. All cases use the same link path, which is free again
    // once the emulator of the case before is gone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto emulator = StartEmulator(link, "standard.fixture", c.faults);
        ASSERT_TRUE(emulator);
        DriveSupportWrapper wrapper(pool_);
        ASSERT_TRUE(wrapper.IsUsable());
        ASSERT_EQ(Open(wrapper, L"COM3", link), 0);
        EXPECT_EQ(c.call(wrapper), c.expected);
    }

    // No device: 2, and the failed start is tried again next time.
    DriveSupportWrapper wrapper(pool_);
    EXPECT_EQ(Open(wrapper, L"COM3", folder_.Path() / "missing"), 2);
    // The result alone does not tell which step of Open failed; this shows that the wrapper does
    // not count itself as started.
    EXPECT_FALSE(wrapper.IsInitialised());
}

TEST_F(DriveSupportBindingLink, TwoCopiesDriveTwoLinesApart)
{
    const fs::path standardLink = folder_.Path() / "standard";
    const fs::path eLink = folder_.Path() / "e";
    const auto standard = StartEmulator(standardLink, "standard.fixture");
    const auto e = StartEmulator(eLink, "e-variant.fixture");
    ASSERT_TRUE(standard && e);
    // Held by pointer so that it can be dropped in the middle of the test while the second lives
    // on.
    auto first = std::make_unique<DriveSupportWrapper>(pool_);
    DriveSupportWrapper second(pool_);
    ASSERT_TRUE(first->IsUsable());
    ASSERT_TRUE(second.IsUsable());
    // Each copy keeps its own device paths: the same port name, two lines.
    ASSERT_EQ(Open(*first, L"COM3", standardLink), 0);
    ASSERT_EQ(Open(second, L"COM3", eLink), 0);

    // The two fixtures differ in their drive ID, 0x0002 against 0x1002. If both wrappers shared
    // one line or one path table, the two reads would give the same ID.
    int32_t id = 0;
    EXPECT_EQ(first->ReadDriveID(1, &id), 0);
    EXPECT_EQ(id, 0x0002);
    EXPECT_EQ(second.ReadDriveID(1, &id), 0);
    EXPECT_EQ(id, 0x1002);

    // A write through one copy reaches its drive only.
    ASSERT_EQ(first->WriteSingleParameterToDrive(1, 1, 0, 42), 0);
    // The first reads back the 42 just written while the second still reads 3000, so the write did
    // not cross over.
    EXPECT_EQ(ValueOf(*first, 1), 42);
    EXPECT_EQ(ValueOf(second, 1), 3000);

    // One copy gone, the other's line stays up.
    first.reset();
    // Read only after the first wrapper is gone: a close that reached beyond its own copy would
    // make this call fail.
    std::wstring serial;
    EXPECT_EQ(second.ReadDriveSerialNumber(1, 1, serial), 0);
    EXPECT_EQ(serial, L"SVE-000815");
}

TEST_F(DriveSupportBindingLink, OneCopyServesOneWrapperUntilItGoes)
{
    // The library is copied alone into the test's own folder, so this pool has a single file to
    // give and a second wrapper must go without.
    fs::copy_file(fs::path(LIBRARY_FOLDER) / "DriveSupportWrapper.so", folder_.Path() / "DriveSupportWrapper.so");
    zk::LibraryCopyPool single((folder_.Path() / "DriveSupportWrapper.so").wstring());
    const fs::path link = folder_.Path() / "tty";
    const auto emulator = StartEmulator(link, "standard.fixture");
    ASSERT_TRUE(emulator);

    auto first = std::make_unique<DriveSupportWrapper>(single);
    ASSERT_TRUE(first->IsUsable());
    ASSERT_EQ(Open(*first, L"COM3", link), 0);
    {
        // Constructing a wrapper without a free copy does not fail; it is merely not usable, and
        // its entries can still be called. ReadDriveID then answers with the code for a missing
        // entry and not with a result of the drive.
        DriveSupportWrapper second(single);
        EXPECT_FALSE(second.IsUsable());
        EXPECT_EQ(single.CountUnused(), 0u);
        int32_t id = 0;
        EXPECT_EQ(second.ReadDriveID(1, &id), Solvane::kDriveSupportEntryMissing);
    }
    // Destroying the wrapper is what returns the copy, so the count goes from 0 to 1 and the third
    // wrapper can take it.
    first.reset();
    EXPECT_EQ(single.CountUnused(), 1u);

    // The copy's line went with the first: the next wrapper opens it anew.
    DriveSupportWrapper third(single);
    ASSERT_TRUE(third.IsUsable());
    ASSERT_EQ(Open(third, L"COM3", link), 0);
    int32_t id = 0;
    EXPECT_EQ(third.ReadDriveID(1, &id), 0);
    EXPECT_EQ(id, 0x0002);
}

TEST_F(DriveSupportBindingLink, AVanishedLineOpensAgainAtTheNextCall)
{
    const fs::path link = folder_.Path() / "tty";
    auto emulator = StartEmulator(link, "standard.fixture");
    ASSERT_TRUE(emulator);
    DriveSupportWrapper wrapper(pool_);
    ASSERT_EQ(Open(wrapper, L"COM3", link), 0);
    int32_t id = 0;
    ASSERT_EQ(wrapper.ReadDriveID(1, &id), 0);

    // Ends the emulator while the wrapper still has its line open. The two calls that follow
    // expect the same 2 for different reasons: the first meets the dead line, the second finds
    // nothing to open.
    emulator.reset();
    EXPECT_EQ(wrapper.ReadDriveID(1, &id), 2) << "the line hung up";
    EXPECT_EQ(wrapper.ReadDriveID(1, &id), 2) << "no device under the name";

    // Another fixture under the same link makes the new drive recognisable: an ID of 0x1002 cannot
    // be left over from the first emulator, which gave 0x0002.
    emulator = StartEmulator(link, "e-variant.fixture");
    ASSERT_TRUE(emulator);
    id = 0;
    // Open is not called again, so the wrapper has to reopen the line by itself with the port and
    // path it was given at the start.
    EXPECT_EQ(wrapper.ReadDriveID(1, &id), 0);
    EXPECT_EQ(id, 0x1002);
}

} // namespace
