/*
 * Checks the split by the height of each column and by joining the columns again, which must give
 * back the original list.
 */
#include "diagnostics/model/simulation_columns.h"

#include <gtest/gtest.h>

namespace {

TEST(SimulationColumns, RunsOfFiveHundredWithTheRemainderLast)
{
    struct Case {
        size_t count;
        std::vector<size_t> heights;
    };
    // 500 and 501 lie on either side of the limit: a full column must not be followed by an empty
    // one.
    const Case cases[] = {{0, {}}, {1, {1}}, {500, {500}}, {501, {500, 1}}, {1200, {500, 500, 200}}};
    for (const Case& c : cases) {
        std::vector<zkx::NativeID> ids;
        // The ids are distinct, so a lost, repeated or swapped one shows in the joined list.
        for (size_t i = 0; i < c.count; ++i)
            ids.push_back(0x220001 + static_cast<zkx::NativeID>(i));
        const auto columns = diagnostics::SplitSimulationColumns(ids);
        std::vector<size_t> heights;
        std::vector<zkx::NativeID> joined;
        for (const auto& column : columns) {
            heights.push_back(column.size());
            joined.insert(joined.end(), column.begin(), column.end());
        }
        EXPECT_EQ(heights, c.heights) << c.count;
        EXPECT_EQ(joined, ids) << "order kept";
    }
}

} // namespace
