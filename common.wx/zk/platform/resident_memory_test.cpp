#include "zk/platform/resident_memory.h"

#include <gtest/gtest.h>

#include <memory>

namespace zk {
namespace {

// Each page written, so the system keeps it resident.
std::unique_ptr<char[]> Touched(size_t bytes)
{
    auto memory = std::make_unique<char[]>(bytes);
    for (size_t i = 0; i < bytes; i += 4096)
        memory[i] = static_cast<char>(i);
    return memory;
}

// A step's peak shows apart from what came before it: memory held and let
// go before the reset does not count, memory held after it does.
TEST(ResidentMemory, PeakStartsOverFromWhatIsResident)
{
    constexpr size_t kStep = size_t{32} << 20;
    Touched(2 * kStep).reset();
    ASSERT_TRUE(ResetResidentPeak());
    const size_t start = ResidentBytes();
    ASSERT_GT(start, 0u);
    EXPECT_LT(PeakResidentBytes(), start + kStep);

    const auto held = Touched(kStep);
    EXPECT_GE(ResidentBytes(), start + kStep / 2);
    EXPECT_GE(PeakResidentBytes(), ResidentBytes());
    EXPECT_LT(PeakResidentBytes(), start + 2 * kStep);
}

} // namespace
} // namespace zk
