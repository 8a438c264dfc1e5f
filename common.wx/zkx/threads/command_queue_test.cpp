/*
 * Exercises the command queue on a single thread: replacement by exact class, clearing with and
 * without a handler, and what each operation answers while its lock is held. The commands share a
 * journal that gains an entry when one is run or deleted, which tells a command handed back from
 * one destroyed. Each test fills the queue through Push, acts on it, then checks what is left and
 * in which order.
 */
#include "zkx/threads/command_queue.h"
#include "zkx/threads/timed_lock.h"

#include "recorded_commands_test_support.h"
#include "threads_test_access.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zkx {
namespace {

using Strings = std::vector<std::string>;

std::unique_ptr<ThreadCommandProcessor> Make(char kind, const std::shared_ptr<Journal>& journal,
                                             const std::string& name)
{
    // Any letter other than A and B, such as the D of the table below, gives the class derived
    // from A.
    switch (kind) {
    case 'A': return std::make_unique<CommandA>(journal, name);
    case 'B': return std::make_unique<CommandB>(journal, name);
    default: return std::make_unique<CommandADerived>(journal, name);
    }
}

// Pops everything; the names in queue order.
Strings Drain(CommandQueue& queue)
{
    Strings names;
    // A null Pop ends the loop, and that means empty or locked out, so the result is complete only
    // while nobody else holds the lock. Each popped command is deleted at the end of its pass,
    // which adds to the journal.
    while (std::unique_ptr<ThreadCommandProcessor> command = queue.Pop(50))
        names.push_back(static_cast<RecordedCommand&>(*command).Name());
    return names;
}

std::string NameOf(const std::unique_ptr<ThreadCommandProcessor>& command)
{
    return command ? static_cast<const RecordedCommand&>(*command).Name() : "none";
}

TEST(CommandQueue, ReplaceSameTypeMatchesTheExactClassOnly)
{
    struct Case {
        std::string queued;  // one class letter per command: A, B, or D for a class derived from A
        char incoming;
        bool replaced;
        std::string back;    // the command the caller holds afterwards
        Strings order;       // commands are named by class letter and position: A0, B1, new
    };
    const Case cases[] = {
        {"AB", 'A', true, "A0", {"new", "B1"}},
        {"BAA", 'A', true, "A1", {"B0", "new", "A2"}},
        {"", 'A', false, "new", {}},
        {"D", 'A', false, "new", {"D0"}},
        {"A", 'D', false, "new", {"A0"}},
        {"B", 'A', false, "new", {"B0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("queued " + c.queued + ", incoming " + c.incoming);
        auto journal = std::make_shared<Journal>();
        CommandQueue queue;
        // The queue "BAA" holds B0, A1 and A2; an incoming A takes the place of A1, the first
        // match, and leaves A2 alone.
        for (std::size_t i = 0; i < c.queued.size(); ++i)
            ASSERT_TRUE(queue.Push(Make(c.queued[i], journal, c.queued.substr(i, 1) + std::to_string(i)), 50));

        std::unique_ptr<ThreadCommandProcessor> incoming = Make(c.incoming, journal, "new");
        EXPECT_EQ(queue.ReplaceSameType(incoming), c.replaced);
        EXPECT_EQ(NameOf(incoming), c.back) << "a replaced command comes back, unrun";
        // Looked at before the reset below, since deleting the command writes an entry of its own.
        EXPECT_TRUE(journal->Entries().empty());
        incoming.reset();

        EXPECT_EQ(Drain(queue), c.order);
        const Strings entries = journal->Entries();
        // Deletions are in the journal by now, so only entries that start with "run" count against
        // the queue.
        EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const std::string& e) { return e.rfind("run", 0) == 0; }));
    }
}

TEST(CommandQueue, ClearHandsEveryCommandOverUnrunInQueueOrder)
{
    auto journal = std::make_shared<Journal>();
    CommandQueue queue;
    ASSERT_TRUE(queue.Push(Make('A', journal, "one"), 50));
    ASSERT_TRUE(queue.Push(Make('B', journal, "two"), 50));
    Strings answered;
    EXPECT_TRUE(queue.Clear(100, [&](std::unique_ptr<ThreadCommandProcessor> command) {
        // With no time to wait, a lock still held would give no value instead of 0. The check also
        // shows that the queue is already empty at the first hand-over.
        EXPECT_EQ(queue.Count(0), 0u) << "handed over outside the queue's lock";
        answered.push_back(NameOf(command));
    }));
    EXPECT_EQ(answered, (Strings{"one", "two"}));
    EXPECT_EQ(journal->Entries(), (Strings{"delete one", "delete two"}));
    EXPECT_EQ(queue.IsEmpty(50), true);
    EXPECT_EQ(queue.Pop(50), nullptr);

    ASSERT_TRUE(queue.Push(Make('A', journal, "three"), 50));
    EXPECT_TRUE(queue.Clear(100, {}));
    EXPECT_EQ(journal->Entries().back(), "delete three") << "without a handler a cleared command is deleted";
}

TEST(CommandQueue, LockedOutOperationsChangeNothingAndSaySo)
{
    auto journal = std::make_shared<Journal>();
    CommandQueue queue;
    ASSERT_TRUE(queue.Push(Make('A', journal, "queued"), 50));
    {
        // The lock is not recursive, so holding it here shuts out the queue's own calls on this
        // same thread.
        TimedLock holder(ThreadsTestAccess::Guard(queue), 0);
        ASSERT_TRUE(holder.IsLocked());

        QueueResult pushed = queue.Push(Make('B', journal, "pushed"), 10);
        EXPECT_FALSE(pushed);
        EXPECT_EQ(NameOf(pushed.refused), "pushed") << "a refused command comes back";
        EXPECT_TRUE(journal->Entries().empty());

        std::unique_ptr<ThreadCommandProcessor> replacement = Make('A', journal, "replacement");
        EXPECT_FALSE(queue.ReplaceSameType(replacement));
        EXPECT_EQ(NameOf(replacement), "replacement") << "left with the caller";

        EXPECT_EQ(queue.Pop(10), nullptr);
        EXPECT_FALSE(queue.Clear(10, [](std::unique_ptr<ThreadCommandProcessor>) { ADD_FAILURE(); }));
        EXPECT_EQ(queue.IsEmpty(10), std::nullopt) << "not empty: it could not look";
        EXPECT_EQ(queue.Count(10), std::nullopt);
    }
    // One command left means that neither the refused push nor the refused replacement got in.
    EXPECT_EQ(Drain(queue), Strings{"queued"});
}

} // namespace
} // namespace zkx
