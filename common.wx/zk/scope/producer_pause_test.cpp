#include "zk/scope/producer_pause.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <mutex>
#include <thread>

namespace {

using zk::ProducerPause;
using Ordering = ProducerPause::Ordering;

class ProducerPauseTest : public testing::TestWithParam<Ordering> {};

INSTANTIATE_TEST_SUITE_P(BothOrderings, ProducerPauseTest,
                         testing::Values(Ordering::kProcessBarrier, Ordering::kFullFence),
                         [](const testing::TestParamInfo<Ordering>& info) {
                             return info.param == Ordering::kProcessBarrier ? "ProcessBarrier" : "FullFence";
                         });

TEST_P(ProducerPauseTest, WorkWaitsWhilePausedAndTheProducerMayPauseItself)
{
    if (GetParam() == Ordering::kProcessBarrier && ProducerPause::SystemOrdering() != Ordering::kProcessBarrier)
        GTEST_SKIP() << "the system offers no process barrier";
    ProducerPause pause(GetParam());
    ASSERT_TRUE(pause.TryBegin());
    pause.End();
    pause.Pause();  // between two pieces of work: returns at once
    EXPECT_FALSE(pause.TryBegin());
    EXPECT_FALSE(pause.TryBegin()) << "a failed try leaves nothing in progress";
    pause.Resume();
    EXPECT_TRUE(pause.TryBegin());
    pause.End();
}

// The producer writes every word of a block with the same number, without
// the lock unless paused; the pausing side must only ever see a whole block
// and its own changes must never be torn by the producer.
TEST_P(ProducerPauseTest, APauseNeverOverlapsWork)
{
    if (GetParam() == Ordering::kProcessBarrier && ProducerPause::SystemOrdering() != Ordering::kProcessBarrier)
        GTEST_SKIP() << "the system offers no process barrier";
    ProducerPause pause(GetParam());
    std::mutex mutex;
    std::array<std::uint64_t, 32> block{};
    std::atomic<bool> stop{false};
    std::atomic<int> works{0};

    auto write = [&block] {
        const std::uint64_t next = block[0] + 1;
        for (std::uint64_t& word : block)
            word = next;
    };
    std::thread producer([&] {
        while (!stop) {
            if (pause.TryBegin()) {
                write();
                pause.End();
            } else {
                std::lock_guard lock(mutex);
                write();
            }
            works.fetch_add(1, std::memory_order_relaxed);
        }
    });
    int torn = 0;
    for (int round = 0; round < 5000; ++round) {
        // Each pause meets the producer at work.
        for (const int seen = works.load(); works.load() < seen + 2;)
            std::this_thread::yield();
        std::lock_guard lock(mutex);
        zk::ProducerPauseScope paused(pause);
        for (const std::uint64_t word : block)
            torn += word != block[0] ? 1 : 0;
        // A jump the producer carries on from, written word by word.
        for (std::uint64_t& word : block)
            word += 1000000;
    }
    stop = true;
    producer.join();
    EXPECT_EQ(torn, 0);
    for (const std::uint64_t word : block)
        EXPECT_EQ(word, block[0]);
}

} // namespace
