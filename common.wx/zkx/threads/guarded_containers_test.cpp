/*
 * Tests the parts that the thread classes share: the lock with a time-out, the id list, the
 * guarded integer and the command ids drawn from a counter. Held locks are played out either on
 * one thread, as the lock is not recursive, or on two threads kept in step by promises. The id
 * tests use the counter that real commands draw from, so what one test sets carries over to the
 * next.
 */
#include "zkx/threads/guarded_id_list.h"
#include "zkx/threads/guarded_value.h"
#include "zkx/threads/thread_command_processor.h"
#include "zkx/threads/timed_lock.h"

#include "threads_test_access.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <future>
#include <set>
#include <vector>

namespace zkx {
namespace {

std::vector<std::int32_t> DrainContainer(GuardedIdList& list)
{
    std::vector<std::int32_t> ids;
    // Ends at the first empty answer, which a locked-out list gives as well, so the result is
    // complete only while the lock is free.
    while (const std::optional<std::int32_t> id = list.PopFront())
        ids.push_back(*id);
    return ids;
}

TEST(TimedLock, IsNotRecursiveAndGivesTheGuardBack)
{
    TimedGuard guard;
    {
        TimedLock first(guard, 10);
        ASSERT_TRUE(first.IsLocked());
        TimedLock nested(guard, 10);
        EXPECT_FALSE(nested.IsLocked()) << "the holder waits out its own time-out";
    }
    TimedLock again(guard, 0);
    EXPECT_TRUE(again.IsLocked()) << "the failed attempt gave back nothing it did not take";
}

TEST(TimedLock, AWaiterTakesTheGuardOnceAnotherThreadGivesItBack)
{
    TimedGuard guard;
    std::promise<void> held;
    std::promise<void> release;
    std::future<void> holder = std::async(std::launch::async, [&] {
        // The guard is held until the test sets the release promise; the held promise makes sure
        // that the attempt below meets a taken guard.
        const TimedLock lock(guard, 0);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    EXPECT_FALSE(TimedLock(guard, 0).IsLocked());
    // The waiter may get going before or after the release; the long time-out lets it succeed
    // either way.
    std::future<bool> waiter =
        std::async(std::launch::async, [&] { return TimedLock(guard, 60000).IsLocked(); });
    release.set_value();
    holder.get();
    EXPECT_TRUE(waiter.get()) << "taken once given back";
}

TEST(GuardedIdList, KeepsOrderAndDropsDuplicates)
{
    GuardedIdList list;
    // Adding 5, 3, 5, 9, 3 leaves 5, 3, 9. The repeats still answer true, because the lock was
    // taken.
    for (const std::int32_t id : {5, 3, 5, 9, 3})
        EXPECT_TRUE(list.Add(id, 50));
    EXPECT_EQ(list.Count(50), 3U);
    EXPECT_EQ(list.PopFront(), 5);
    ASSERT_TRUE(list.Add(5, 50)) << "a taken id may come again";
    // The returning 5 joins at the end and does not get its old first place back.
    EXPECT_EQ(DrainContainer(list), (std::vector<std::int32_t>{3, 9, 5}));
    EXPECT_EQ(list.IsEmpty(50), true);

    ASSERT_TRUE(list.Add(1, 50));
    ASSERT_TRUE(list.Add(4, 50));
    std::vector<std::int32_t> cleared;
    EXPECT_TRUE(list.Clear([&](std::int32_t id) { cleared.push_back(id); }));
    EXPECT_EQ(cleared, (std::vector<std::int32_t>{1, 4})) << "the cleared ids, in order";
    EXPECT_EQ(list.PopFront(), std::nullopt);
    ASSERT_TRUE(list.Add(1, 50)) << "a cleared id may come again";
    EXPECT_EQ(list.Count(50), 1U);
}

TEST(GuardedIdList, LockedOutOperationsChangeNothingAndSaySo)
{
    GuardedIdList list;
    ASSERT_TRUE(list.Add(7, 50));
    {
        TimedLock holder(ThreadsTestAccess::Guard(list), 0);
        ASSERT_TRUE(holder.IsLocked());
        EXPECT_FALSE(list.Add(8, 10));
        EXPECT_EQ(list.PopFront(), std::nullopt);
        EXPECT_FALSE(list.Clear());
        EXPECT_EQ(list.IsEmpty(10), std::nullopt) << "not empty: it could not look";
        EXPECT_EQ(list.Count(10), std::nullopt);
    }
    EXPECT_EQ(DrainContainer(list), std::vector<std::int32_t>{7});
}

TEST(GuardedValue, SetAnswersThePreviousValueAndIncrementWraps)
{
    GuardedValue value;
    EXPECT_EQ(value.Increment(), 1) << "a fresh counter's first draw";
    EXPECT_EQ(value.Set(INT_MAX), 1);
    // The step past the largest int goes on at the smallest one.
    EXPECT_EQ(value.Increment(), INT_MIN);
    EXPECT_EQ(value.Get(), INT_MIN);
}

class NoOpCommand : public ThreadCommandProcessor {
public:
    void Execute(DeviceComThread&) override {}
};

TEST(CommandIds, FollowOneAnotherAndSkipZeroAfterTheWrap)
{
    const std::int32_t first = NextCommandId();
    // Compared with the first draw and not with a fixed number, since commands made earlier in the
    // same process have used up ids.
    EXPECT_EQ(NextCommandId(), first + 1);

    // From -1 the next step would give 0, which is skipped, so the command made below gets 1.
    CommandIdCounter().Set(-1);
    NoOpCommand afterWrap;
    EXPECT_EQ(afterWrap.GetId(), 1);
    NoOpCommand next;
    EXPECT_EQ(next.GetId(), 2);
}

TEST(CommandIds, AreUniqueAcrossThreads)
{
    constexpr int kThreads = 4;
    constexpr int kDraws = 2000;
    std::vector<std::future<std::vector<std::int32_t>>> drawers;
    for (int t = 0; t < kThreads; ++t) {
        drawers.push_back(std::async(std::launch::async, [] {
            std::vector<std::int32_t> ids;
            for (int i = 0; i < kDraws; ++i)
                ids.push_back(NextCommandId());
            return ids;
        }));
    }
    std::set<std::int32_t> all;
    for (auto& drawer : drawers) {
        const std::vector<std::int32_t> ids = drawer.get();
        // Each thread must see its own ids rise, even though the other threads draw in between.
        EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end()));
        all.insert(ids.begin(), ids.end());
    }
    // The set drops repeats, so a full count of 4 * 2000 = 8000 means that no id was given out
    // twice.
    EXPECT_EQ(all.size(), static_cast<std::size_t>(kThreads * kDraws));
}

} // namespace
} // namespace zkx
