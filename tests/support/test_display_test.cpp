/*
 * Runs the allocation parser over a table of texts, each paired with the display it must give or
 * with nothing.
 */
#include "support/test_display.h"

#include <gtest/gtest.h>

namespace {

struct AllocationCase {
    const char* allocation;
    // nullopt stands for a text that names no display.
    std::optional<std::string> display;
};

class DisplayFromResourceGroupTest : public testing::TestWithParam<AllocationCase> {};

TEST_P(DisplayFromResourceGroupTest, GivesTheDisplayOfTheAllocatedIdOrNothing)
{
    EXPECT_EQ(zktest::DisplayFromResourceGroup(GetParam().allocation), GetParam().display);
}

// The accepted cases show that the number may have any of these lengths and that the part after
// the comma may be missing. The refused ones have a word for an id, no id, a digit followed by a
// letter, the id in second place, and no text.
INSTANTIATE_TEST_SUITE_P(Allocations, DisplayFromResourceGroupTest,
                         testing::Values(AllocationCase{"id:99,slots:1", ":99"},
                                         AllocationCase{"id:1024,slots:1", ":1024"},
                                         AllocationCase{"id:7", ":7"},
                                         // The one-display spec the build writes: keep DISPLAY.
                                         AllocationCase{"id:inherit,slots:1", std::nullopt},
                                         AllocationCase{"id:,slots:1", std::nullopt},
                                         AllocationCase{"id:9x,slots:1", std::nullopt},
                                         AllocationCase{"slots:1,id:99", std::nullopt},
                                         AllocationCase{"", std::nullopt}));

} // namespace
