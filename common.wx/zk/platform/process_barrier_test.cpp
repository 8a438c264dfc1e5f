#include "zk/platform/process_barrier.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

// What the barrier orders shows where it is used: the producer pause's
// tests tear records without it.
TEST(ProcessBarrier, RunsExactlyWhenAvailable)
{
    const bool available = IsProcessBarrierAvailable();
    EXPECT_EQ(IsProcessBarrierAvailable(), available) << "the answer never changes";
    EXPECT_EQ(ProcessBarrier(), available);
    EXPECT_EQ(ProcessBarrier(), available);
}

} // namespace
} // namespace zk
