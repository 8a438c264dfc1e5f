/*
 * Checks the helpers around the drive-support library with small tables: result codes, id
 * formation and the removal of ids from a list.
 */
#include "drives/solvane/link/solvane_drive_support.h"
#include "model/solvane_id_formation.h"

#include <gtest/gtest.h>

namespace {

TEST(SolvaneSupportFunctionsTest, DriveSupportResultsMapToTheProgramsCodes)
{
    // The mapping is many to one: 6, 7 and 15 all become 518, so the library's code cannot be
    // recovered from the result.
    const std::pair<int32_t, int32_t> cases[] = {{0, 0},   {5, 7},   {6, 518}, {7, 518}, {15, 518}, {8, 5},
                                                 {9, 2},   {10, 2},  {1, 513}, {11, 523}, {-1, 511}};
    for (const auto& [result, code] : cases)
        EXPECT_EQ(Solvane::MapDriveSupportResult(result), code) << result;
}

TEST(SolvaneSupportFunctionsTest, NativeIdsOfParametersStopAt4000)
{
    // For group 2, 3999 is the last index accepted and 4000 gives id 0. Index 0x10005 is cut to 16
    // bits and gives 5.
    struct Case {
        uint16_t group;
        uint32_t index;
        zkx::NativeID id;
    } const cases[] = {{2, 0, 0x20000}, {2, 3999, 0x20000 + 3999}, {2, 4000, 0}, {7, 5, 0x70005}, {0, 1, 1},
                       {6, 1013, 0x603F5}, {2, 0x10005, 0x20005}, {6, 0x10005, 0x60005}};
    for (const Case& c : cases)
        EXPECT_EQ(Solvane::MakeSolvaneNativeId(c.group, c.index), c.id) << c.group << " " << c.index;
}

TEST(SolvaneSupportFunctionsTest, RemoveIdRemovesEveryOccurrence)
{
    std::vector<zkx::NativeID> ids{1, 2, 1, 3, 1};
    Solvane::RemoveId(ids, 1);
    EXPECT_EQ(ids, (std::vector<zkx::NativeID>{2, 3}));
    Solvane::RemoveId(ids, 9);
    EXPECT_EQ(ids, (std::vector<zkx::NativeID>{2, 3}));
}

} // namespace
