/*
 * Tests the wrapper in two ways. The first two tests bind lambdas that answer from the global
 * `played`, which scripts results and counts calls, so marks, result mapping and text conversion
 * are checked without a library. The last test loads real library copies from LIBRARY_FOLDER and
 * checks binding, running out of copies and handing them back. Because `played` is shared, a test
 * resets it before it makes a wrapper.
 */
#include "drives/solvane/link/drive_support_wrapper.h"
#include "drives/solvane/link/solvane_drive_support.h"
#include "drives/solvane/link/solvane_result.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Solvane::DriveSupportEntries;
using Solvane::DriveSupportWrapper;

// Entries that answer from the counters below: the binding itself under
// test, with no library behind it.
struct Played {
    // Handed out one per call. at() throws once they run out, so a call too many fails the test.
    std::vector<int32_t> initResults;
    std::vector<int32_t> enableResults;
    int initCalls = 0;
    int enableCalls = 0;
    int disableCalls = 0;
    int32_t result = 0;
    const char* serial = nullptr;
};
Played played;

// The lambdas capture nothing, as they must convert to plain function pointers; that is why their
// state is global. Entries not set here stay null and serve as the missing ones.
DriveSupportEntries PlayedEntries()
{
    DriveSupportEntries e;
    e.initialize = [](const char*, int32_t) { return played.initResults.at(played.initCalls++); };
    e.enable = [](){ return played.enableResults.at(played.enableCalls++); };
    e.disable = [](){ ++played.disableCalls; return 0; };
    e.progress = []() { return 5; };
    e.readSerial = [](int32_t, int32_t, void (*deliver)(void*, const char*), void* context) {
        // With no serial set, the callback is not called at all, which is the case where the
        // caller's old text must remain.
        if (played.serial)
            deliver(context, played.serial);
        return played.result;
    };
    e.writeParameter = [](int32_t, int32_t, int32_t, int32_t) { return played.result; };
    e.run = [](int32_t, int32_t) { return played.result; };
    return e;
}

// Derives only to reach the protected constructor that takes ready entries.
class PlayedWrapper : public DriveSupportWrapper {
public:
    PlayedWrapper() : DriveSupportWrapper(PlayedEntries()) {}
};

// The marks follow what the entries answered: a failed init or enable is
// tried again, and only an enabled library is disabled, once, at the end.
TEST(DriveSupportWrapper, MarksAreSetOnlyBySuccess)
{
    // In the first row init answers 9, then 0, so two calls set the mark; enable succeeds at once
    // and the destructor disables once. In the last row enable fails twice, so nothing is
    // disabled.
    const struct {
        std::vector<int32_t> inits;
        std::vector<int32_t> enables;
        bool initialised;
        bool enabled;
        int disables;
    } cases[] = {
        {{9, 0}, {0}, true, true, 1},
        {{10, 10}, {}, false, false, 0},
        {{0}, {9, 0}, true, true, 1},
        {{0}, {9, 9}, true, false, 0},
    };
    for (const auto& c : cases) {
        played = {};
        played.initResults = c.inits;
        played.enableResults = c.enables;
        {
            // The inner scope ends the wrapper's life before the counters are compared, since the
            // disable under test happens in the destructor.
            PlayedWrapper wrapper;
            for (std::size_t i = 0; i < c.inits.size() && !wrapper.IsInitialised(); ++i)
                wrapper.InitializeDriveSupport(L"COM3", 0);
            for (std::size_t i = 0; i < c.enables.size() && !wrapper.IsEnabled(); ++i)
                wrapper.EnableCommunication();
            EXPECT_EQ(wrapper.IsInitialised(), c.initialised);
            EXPECT_EQ(wrapper.IsEnabled(), c.enabled);
            EXPECT_FALSE(wrapper.IsUsable()) << "no library, no use";
        }
        // Holds because each row's init results end either at the first success or when the tries
        // run out.
        EXPECT_EQ(played.initCalls, static_cast<int>(c.inits.size()));
        EXPECT_EQ(played.disableCalls, c.disables);
    }
}

TEST(DriveSupportWrapper, ResultsMapAndTextsCross)
{
    played = {};
    PlayedWrapper wrapper;
    // The 5 row shows the one difference between the two paths: a write reports a rejected access,
    // while a run gets the mapped 7.
    const struct {
        int32_t library;
        int32_t write;
        int32_t run;
    } cases[] = {{0, 0, 0}, {5, Solvane::kWriteAccessRejected, 7}, {96, 608, 608}, {7, 518, 518}, {80, 592, 592}};
    for (const auto& c : cases) {
        played.result = c.library;
        EXPECT_EQ(wrapper.WriteSingleParameterToDrive(1, 30, 0, 0xFFFF), c.write) << c.library;
        EXPECT_EQ(wrapper.RunDrive(1, 2), c.run) << c.library;
    }
    EXPECT_EQ(wrapper.GetProgress(), 5) << "progress is not mapped";
    EXPECT_EQ(wrapper.ResetDrive(1, 2), Solvane::kDriveSupportEntryMissing) << "a missing entry";

    played.result = 0;
    std::wstring serial = L"old";
    EXPECT_EQ(wrapper.ReadDriveSerialNumber(1, 2, serial), 0);
    EXPECT_EQ(serial, L"old") << "no text keeps the old";
    // The bytes C3 BC are UTF-8 for U+00FC, so two bytes must arrive as one wide character.
    played.serial = "M\xC3\xBCller-7";
    EXPECT_EQ(wrapper.ReadDriveSerialNumber(1, 2, serial), 0);
    EXPECT_EQ(serial, L"M\u00FCller-7");
}

// The real library files beside the tests: every copy binds until none is
// left, and the build lacking one entry gives a wrapper that is not usable.
TEST(DriveSupportWrapper, CopiesBindUntilNoneIsLeft)
{
    zk::LibraryCopyPool pool(std::wstring(LIBRARY_FOLDER) + L"/DriveSupportWrapper.so");
    ASSERT_EQ(pool.CountUnused(), 9u);
    std::vector<std::unique_ptr<DriveSupportWrapper>> wrappers;
    for (int i = 0; i < 9; ++i) {
        wrappers.push_back(std::make_unique<DriveSupportWrapper>(pool));
        EXPECT_TRUE(wrappers.back()->IsUsable()) << i;
        EXPECT_EQ(wrappers.back()->ReadDLLVersionNumber(), 1) << i;
    }
    EXPECT_EQ(pool.CountUnused(), 0u);
    // With the pool empty no copy is loaded, so all entries are null and a call answers 112
    // without reaching a library.
    DriveSupportWrapper tenth(pool);
    EXPECT_FALSE(tenth.IsUsable());
    EXPECT_EQ(tenth.RunDrive(1, 2), Solvane::kDriveSupportEntryMissing);
    // Destroys the last wrapper, whose destructor frees its copy.
    wrappers.pop_back();
    EXPECT_EQ(pool.CountUnused(), 1u) << "a wrapper hands its copy back";

    zk::LibraryCopyPool lacking(std::wstring(LIBRARY_FOLDER) + L"/without_read_drive_variables/DriveSupportWrapper.so");
    DriveSupportWrapper partial(lacking);
    EXPECT_FALSE(partial.IsUsable());
    EXPECT_EQ(partial.ReadDLLVersionNumber(), 1) << "the other entries are bound";
    // 44 bytes is the size of an area that the entries expect.
    uint8_t area[44] = {};
    EXPECT_EQ(partial.ReadDriveVariables(1, 2, area), Solvane::kDriveSupportEntryMissing);
    EXPECT_EQ(partial.UpdateComms(L"COM3", 0), 512 + 111) << "an unused entry answers 111";
}

} // namespace
