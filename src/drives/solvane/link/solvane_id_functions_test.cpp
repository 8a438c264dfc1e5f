/*
 * Pins down how Solvane drive ids and native ids are read: the variant a drive id stands for, the
 * id a value is requested under, the address numbers, the panel text and the fixed read list.
 * Tables of chosen ids state the expected results, then a sweep over groups 2 and 6 checks ranges
 * and holds the panel text against a printf-built one. A last test covers the filter for actual
 * values. The tests share no state.
 */
#include "drives/solvane/document/solvane_actual_values_filter.h"
#include "drives/solvane/link/solvane_id_functions.h"
#include "drives/solvane/link/solvane_variant.h"
#include "model/parameter_object.h"
#include "zk/format/wide_printf.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using zkx::NativeID;

TEST(SolvaneIdFunctionsTest, VariantOfDriveIds)
{
    // The standard check masks with 0xF0FF, so 0x0302 and 0x10002 both reduce to 2, while 0x0012
    // keeps 0x12 and fails. The E check looks at bits 12 to 15 alone, so 0x1002 is E despite its
    // low byte 2.
    struct Case {
        int32_t driveId;
        bool standard;
        bool e;
    } const cases[] = {
        {0x0002, true, false}, {0x0302, true, false}, {0x0F02, true, false}, {0x10002, true, false},
        {0x1002, false, true}, {0x1234, false, true}, {0x1FFF, false, true}, {0x2002, false, false},
        {0x0012, false, false}, {0x0000, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solvane::IsSolvaneStandardVariant(c.driveId), c.standard) << std::hex << c.driveId;
        EXPECT_EQ(Solvane::IsSolvaneEVariant(c.driveId), c.e) << std::hex << c.driveId;
    }
}

TEST(SolvaneIdFunctionsTest, RequestIds)
{
    // 0x20406 is index 1030, field 1 of number 30, and is requested as index 30; 0x607E5 is 2021
    // and falls back to 21. 0x60FAF is 4015, but 15 is an instance value, so its id stays whole.
    const std::pair<NativeID, NativeID> cases[] = {
        {0x20406, 0x2001E},   // P-30[1] comes with the whole P-30
        {0x2001E, 0x2001E},
        {0x603F5, 0x603F5},   // 13 is an instance value: its instance goes to the drive
        {0x60FAF, 0x60FAF},   // 15[4]
        {0x60417, 0x60417},   // 47[1]
        {0x607E5, 0x60015},   // 21 is not
        {0x30101, 0x70058},   {0x80100, 0x70058}, {0x50020, 0x50000}, {0x5003C, 0x50000},
        {0x70102, 0x170000},  {0x70101, 0x70058}, {0x70058, 0x70058}, {0x40007, 0x40007},
        {0x10002, 0x10002},   {0x170003, 0x170003}, {0xD005D, 0xD005D}, {0x90001, 0x90001},
    };
    for (const auto& [id, request] : cases)
        EXPECT_EQ(Solvane::GetSolvaneRequestId(id), request) << std::hex << id;
}

TEST(SolvaneIdFunctionsTest, SplitsIntoTheDrivesNumbers)
{
    // 0x20F7B is index 3963: field 3, menu 9, number 63. Both splits leave the field out, and the
    // standard one drops the menu too. 0x60FAD is 4013, whose instance 4 becomes the third number.
    struct Case {
        NativeID id;
        std::array<int32_t, 3> standard;
        std::array<int32_t, 3> e;
    } const cases[] = {
        {0x2013A, {14, 0, 0}, {3, 14, 0}},   // E: P3-14
        {0x20406, {30, 0, 0}, {0, 30, 0}},   // standard: P-30[1]
        {0x20F7B, {63, 0, 0}, {9, 63, 0}},   // E: P9-63[3]
        {0x60FAD, {0, 13, 4}, {0, 13, 4}},   // actual value 13, instance 4
        {0x60015, {0, 21, 0}, {0, 21, 0}},
    };
    for (const Case& c : cases) {
        // Starting from -1 proves that each output is written, since zero is itself an expected
        // result.
        std::array<int32_t, 3> standard{-1, -1, -1};
        std::array<int32_t, 3> e{-1, -1, -1};
        Solvane::SplitSolvaneStandardId(c.id, standard[0], standard[1], standard[2]);
        Solvane::SplitSolvaneEId(c.id, e[0], e[1], e[2]);
        EXPECT_EQ(standard, c.standard) << std::hex << c.id;
        EXPECT_EQ(e, c.e) << std::hex << c.id;
    }
    // Other groups leave the numbers as they were.
    for (NativeID id : {0x50020u, 0x70058u, 0xD005Du}) {
        std::array<int32_t, 3> numbers{7, 8, 9};
        Solvane::SplitSolvaneStandardId(id, numbers[0], numbers[1], numbers[2]);
        Solvane::SplitSolvaneEId(id, numbers[0], numbers[1], numbers[2]);
        EXPECT_EQ(numbers, (std::array<int32_t, 3>{7, 8, 9})) << std::hex << id;
    }
}

// The panel numbers, printf-style padding included: the sign of a negative
// index counts towards the two places.
TEST(SolvaneIdFunctionsTest, DisplayNumbers)
{
    // 0x2FB2E holds -1234 as signed 16-bit: field -1, menu -2, number -34, and a negative field
    // gets no brackets. 0x27FFF is 32767: field 32, menu 7, number 67.
    struct Case {
        NativeID id;
        const wchar_t* standard;
        const wchar_t* e;
    } const cases[] = {
        {0x20005, L"P-05", L"P0-05"},
        {0x2013A, L"P-14", L"P3-14"},
        {0x20406, L"P-30[1]", L"P0-30[1]"},
        {0x27FFF, L"P-67[32]", L"P7-67[32]"},
        {0x2FFFF, L"P--1", L"P0--1"},
        {0x2FFFB, L"P--5", L"P0--5"},
        {0x2FB2E, L"P--34", L"P-2--34"},
        {0x607E5, L"P00-21[2]", L"P0-21[2]"},
        {0x60033, L"P00-51", L"P0-51"},
        {0x6FFF6, L"P00--10", L"P0--10"},
        {0x50006, L"", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Solvane::GetSolvaneDisplayNumber(c.id, false), c.standard) << std::hex << c.id;
        EXPECT_EQ(Solvane::GetSolvaneDisplayNumber(c.id, true), c.e) << std::hex << c.id;
    }
}

TEST(SolvaneIdFunctionsTest, FixedReadIdsAreAppendedInOrderWithoutDuplicateCheck)
{
    // The vector already holds the drive state's id, so the expected list has it twice: entries
    // present before the call stay and do not suppress the appended one.
    std::vector<NativeID> ids{0x70058};
    Solvane::AppendSolvaneFixedReadIds(ids);
    EXPECT_EQ(ids, (std::vector<NativeID>{0x70058, 0x50000, 0x70058, 0x170000, 0x6000D, 0x603F5, 0x607DD, 0x60BC5,
                                          0x60FAD}));
}

// The panel number as printf writes it, to hold the hand-written one to.
std::wstring PrintedDisplayNumber(NativeID id, bool eVariant)
{
    // The parts come from SplitSolvaneIndex itself, so the comparison bears on the text layout,
    // not on the split. Groups other than 2 are printed as group 6, so callers must pass only
    // those two.
    const Solvane::SolvaneIndexParts parts = Solvane::SplitSolvaneIndex(id);
    std::wstring text;
    if (zkx::NativeIdGroup(id) == 2)
        text = eVariant ? zk::FormatWide(L"P%d-%02d", parts.menu, parts.number)
                        : zk::FormatWide(L"P-%02d", parts.number);
    else
        text = zk::FormatWide(eVariant ? L"P0-%02d" : L"P00-%02d", parts.number);
    if (parts.field > 0)
        text += zk::FormatWide(L"[%d]", parts.field);
    return text;
}

// Every index of the two numbered groups, including those whose signed
// value is negative, stays in its group and within the drive's numbers,
// and gets the panel number printf would write.
TEST(SolvaneIdFunctionsTest, EveryIndexOfTheNumberedGroupsStaysInItsGroup)
{
    for (uint16_t group : {uint16_t{2}, uint16_t{6}}) {
        // The counter is wider than the index: a 16-bit one would wrap from 0xFFFF to 0 and the
        // loop would not end.
        for (uint32_t index = 0; index <= 0xFFFF; ++index) {
            const NativeID id = zkx::MakeNativeId(group, index);
            EXPECT_EQ(zkx::NativeIdGroup(Solvane::GetSolvaneRequestId(id)), group) << std::hex << id;
            int32_t a = 0;
            int32_t b = 0;
            int32_t c = 0;
            Solvane::SplitSolvaneEId(id, a, b, c);
            // Signed indexes run from -32768 to 32767, so the thousands part stays within -32 to
            // 32.
            ASSERT_TRUE(a > -100 && a < 100 && b > -100 && b < 100 && c > -33 && c < 33) << std::hex << id;
            Solvane::SplitSolvaneStandardId(id, a, b, c);
            ASSERT_TRUE(a > -100 && a < 100 && b > -100 && b < 100 && c > -33 && c < 33) << std::hex << id;
            for (bool eVariant : {false, true})
                ASSERT_EQ(Solvane::GetSolvaneDisplayNumber(id, eVariant), PrintedDisplayNumber(id, eVariant))
                    << std::hex << id;
        }
    }
}

TEST(SolvaneIdFunctionsTest, ActualValuesFilterTakesGroup6Only)
{
    const Solvane::SolvaneActualValuesFilter filter;
    const std::unique_ptr<zkx::ParameterObjectFilter> clone = filter.Clone();
    ASSERT_NE(dynamic_cast<Solvane::SolvaneActualValuesFilter*>(clone.get()), nullptr);
    // 0x160006 is group 22: the whole high word has to be compared, not just its last hex digit.
    const std::pair<NativeID, bool> cases[] = {
        {0x60000, true}, {0x6FFFF, true}, {0x607E5, true}, {0x70058, false}, {0x20006, false}, {0x160006, false}};
    for (const auto& [id, accepted] : cases) {
        const zkx::ParameterObject object(id);
        EXPECT_EQ(filter.Accept(object), accepted) << std::hex << id;
        EXPECT_EQ(clone->Accept(object), accepted) << std::hex << id;
    }
}

} // namespace
