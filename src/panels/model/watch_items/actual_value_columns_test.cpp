/*
 * Checks the column sizes for the frame and the pane, the cutting of an id list by those sizes,
 * and the contents of the two fixed columns. The expected ids are written out here, so a change to
 * the constant tables has to be repeated in these tests.
 */
#include "panels/model/watch_items/actual_value_columns.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

using Sizes = std::vector<size_t>;

TEST(ActualValueColumns, FrameAndPaneSplitTheValues)
{
    struct Case {
        size_t count;
        Sizes frame;
        Sizes pane;
    };
    // 30 and 31 lie on either side of the switch to three columns, 500 and 501 on either side of
    // the pane's second column.
    const Case cases[] = {
        {0, {0, 0}, {}},
        {1, {1, 0}, {1}},
        {3, {2, 1}, {3}},
        {30, {15, 15}, {30}},
        {31, {11, 11, 9}, {31}},
        {32, {11, 11, 10}, {32}},
        {1200, {400, 400, 400}, {500, 500, 200}},
        {500, {167, 167, 166}, {500}},
        {501, {167, 167, 167}, {500, 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(panels::FrameColumnSizes(c.count), c.frame) << c.count;
        EXPECT_EQ(panels::PaneColumnSizes(c.count), c.pane) << c.count;
    }
}

TEST(ActualValueColumns, ColumnsKeepTheOrder)
{
    std::vector<zkx::NativeID> ids(31);
    // Consecutive ids make each position readable: the second column starts after 11 ids, at
    // 0x60001 + 11 = 0x6000C.
    std::iota(ids.begin(), ids.end(), 0x60001);
    const auto columns = panels::SplitIntoColumns(ids, panels::FrameColumnSizes(ids.size()));
    ASSERT_EQ(columns.size(), 3u);
    EXPECT_EQ(columns[0].front(), 0x60001u);
    EXPECT_EQ(columns[1].front(), 0x6000Cu);
    EXPECT_EQ(columns[2].back(), 0x6001Fu);
    EXPECT_EQ(columns[2].size(), 9u);
}

TEST(ActualValueColumns, CompanionsFollowTheirValueOnlyWhenPresent)
{
    const auto none = panels::ActualValuesFixedColumn2([](zkx::NativeID) { return false; });
    EXPECT_EQ(none, (std::vector<zkx::NativeID>{0x30023, 0x90001, 0x90002, 0x90007, 0x90005, 0x90006, 0x90009,
                                                panels::kColumnGap, 0x90003}));
    // Only 0x90002 is reported present, so 0x60091 follows it directly and the other two pairs add
    // no companion.
    const auto some = panels::ActualValuesFixedColumn2([](zkx::NativeID id) { return id == 0x90002; });
    EXPECT_EQ(some, (std::vector<zkx::NativeID>{0x30023, 0x90001, 0x90002, 0x60091, 0x90007, 0x90005, 0x90006,
                                                0x90009, panels::kColumnGap, 0x90003}));

    const auto first = panels::ActualValuesFixedColumn1();
    EXPECT_EQ(first.size(), 34u);
    EXPECT_EQ(first.front(), 0x30005u);
    EXPECT_EQ(first[21], panels::kColumnGap) << "the gap follows 0x30107";
    EXPECT_EQ(first[20], 0x30107u);
    EXPECT_EQ(first.back(), 0x80104u);
}

} // namespace
