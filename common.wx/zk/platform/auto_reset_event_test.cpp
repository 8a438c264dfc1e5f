/*
 * Checks with real waits and threads that one Set ends one wait, whether it comes before the wait
 * or while two threads are waiting.
 */
#include "zk/platform/auto_reset_event.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace zk {
namespace {

TEST(AutoResetEvent, PendingSignalEndsOneWaitOnly)
{
    AutoResetEvent event;
    EXPECT_FALSE(event.Wait(0)) << "created unsignalled";
    event.Set();
    event.Set();
    EXPECT_TRUE(event.Wait(0));
    EXPECT_FALSE(event.Wait(5)) << "the wait consumed it; two sets count once";
}

TEST(AutoResetEvent, ReleasesOneOfTwoWaitersPerSet)
{
    AutoResetEvent event;
    std::atomic<int> released{0};
    const auto waiter = [&] {
        if (event.Wait(10'000))
            ++released;
    };
    std::thread first(waiter);
    std::thread second(waiter);
    event.Set();
    while (released == 0)
        std::this_thread::yield();
    // Gives a second waiter released by the same Set time to show up in the count before it is
    // compared.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(released, 1);
    event.Set();
    first.join();
    second.join();
    EXPECT_EQ(released, 2);
}

} // namespace
} // namespace zk
