/*
 * Runs the list helpers in sequence on one growing list, then checks the id arithmetic against a
 * table of expected numbers.
 */
#include "model/native_id_list.h"

#include <gtest/gtest.h>

namespace {

using zkx::NativeID;

TEST(NativeIdList, KeepsEachIdOnceInOrder)
{
    std::vector<NativeID> list{5, 3};
    EXPECT_FALSE(zkx::AddUniqueId(list, 3));
    EXPECT_TRUE(zkx::AddUniqueId(list, 9));
    // 9 and 5 are already present and the second 1 repeats the first, so only 1 and 2 count.
    EXPECT_EQ(zkx::AddUniqueIds(list, {9, 1, 5, 1, 2}), 2u);
    EXPECT_EQ(list, (std::vector<NativeID>{5, 3, 9, 1, 2}));

    size_t position = 99;
    EXPECT_TRUE(zkx::FindId(list, 1, &position));
    EXPECT_EQ(position, 3u);
    // A miss must leave position at the 3 that the search before it stored.
    EXPECT_FALSE(zkx::FindId(list, 4, &position));
    EXPECT_EQ(position, 3u);
}

} // namespace

namespace {

TEST(NativeIdGroups, MakeReplaceAndMapToTheParameterGroup)
{
    struct Case { NativeID made; NativeID expected; };
    // 0x100005 is group 16 with index 5, so moving it to group 2 gives 0x20005; 0x60005 lies in
    // group 6 and stays as it is.
    const Case cases[] = {
        {zkx::MakeNativeId(2, 0x12345), 0x22345},  // only the index's low 16 bits
        {zkx::MakeNativeId(0xFFFF, 0xFFFF), 0xFFFFFFFF},
        {zkx::ReplaceNativeIdGroup(0x100005, 16, 2), 0x20005},
        {zkx::ReplaceNativeIdGroup(0x60005, 16, 2), 0x60005},
        {zkx::ReplaceNativeIdGroup(0x20005, 2, 16), 0x100005},
        {zkx::ToParameterGroupId(0x10FFFF), 0x2FFFF},
        {zkx::ToParameterGroupId(0x60007), 0x60007},
        {zkx::ToParameterGroupId(0x20007), 0x20007},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.made, c.expected) << std::hex << c.expected;
}

} // namespace
