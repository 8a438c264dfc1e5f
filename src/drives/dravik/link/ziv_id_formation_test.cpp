/*
 * Checks the ids formed at the edges of the index range, directly and through the general function
 * that picks the rule by group.
 */
#include "drives/dravik/link/ziv_id_formation.h"

#include <gtest/gtest.h>

namespace {

using zkx::NativeID;

TEST(ZivIdFormation, RecordIdsExistBelow1024Only)
{
    struct Case { NativeID made; NativeID expected; };
    // The group stands above the low 16 bits and the index in them: group 2 with index 1023
    // (0x3FF) gives 0x203FF.
    const Case cases[] = {
        {ZIV::MakeParameterId(0), 0x20000},
        {ZIV::MakeParameterId(1023), 0x203FF},
        {ZIV::MakeParameterId(1024), 0},
        {ZIV::MakeParameterId(0xFFFF), 0},
        {ZIV::MakeParameterId(0x10005), 0x20005}, // the high half never leaks into the group
        {ZIV::MakeMmiId(31), 0xE001F},
        {ZIV::MakeMmiId(1024), 0},
        {ZIV::MakeZivNativeId(2, 7), 0x20007},
        {ZIV::MakeZivNativeId(14, 2000), 0},
        {ZIV::MakeZivNativeId(7, 0x8D), 0x7008D},
        {ZIV::MakeZivNativeId(22, 0x10001), 0x160001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.made, c.expected) << std::hex << c.expected;
}

} // namespace
