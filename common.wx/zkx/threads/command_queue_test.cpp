#include "zkx/threads/command_queue.h"
#include "zkx/threads/timed_lock.h"

#include "recorded_commands.h"
#include "threads_test_access.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zkx {
namespace {

using Strings = std::vector<std::string>;

std::unique_ptr<ThreadCommandProcessor> Make(char kind, const std::shared_ptr<Journal>& journal,
                                             const std::string& name)
{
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
    while (std::unique_ptr<ThreadCommandProcessor> command = queue.Pop(50))
        names.push_back(static_cast<RecordedCommand&>(*command).Name());
    return names;
}

TEST(CommandQueue, ReplaceSameTypeMatchesTheExactClassOnly)
{
    struct Case {
        std::string queued;  // one class letter per command: A, B, or D for a class derived from A
        char incoming;
        bool replaced;
        Strings order;  // commands are named by class letter and position: A0, B1, new
    };
    const Case cases[] = {
        {"AB", 'A', true, {"new", "B1"}},
        {"BAA", 'A', true, {"B0", "new", "A2"}},
        {"", 'A', false, {}},
        {"D", 'A', false, {"D0"}},
        {"A", 'D', false, {"A0"}},
        {"B", 'A', false, {"B0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("queued " + c.queued + ", incoming " + c.incoming);
        auto journal = std::make_shared<Journal>();
        CommandQueue queue;
        for (std::size_t i = 0; i < c.queued.size(); ++i)
            ASSERT_TRUE(queue.Push(Make(c.queued[i], journal, c.queued.substr(i, 1) + std::to_string(i)), 50));

        std::unique_ptr<ThreadCommandProcessor> incoming = Make(c.incoming, journal, "new");
        EXPECT_EQ(queue.ReplaceSameType(incoming), c.replaced);
        EXPECT_EQ(incoming == nullptr, c.replaced) << "the queue takes the command only when it replaces";
        incoming.reset();

        EXPECT_EQ(Drain(queue), c.order);
        const Strings entries = journal->Entries();
        EXPECT_TRUE(std::none_of(entries.begin(), entries.end(), [](const std::string& e) { return e.rfind("run", 0) == 0; }));
    }
}

TEST(CommandQueue, ClearDeletesEveryCommandUnrun)
{
    auto journal = std::make_shared<Journal>();
    CommandQueue queue;
    ASSERT_TRUE(queue.Push(Make('A', journal, "one"), 50));
    ASSERT_TRUE(queue.Push(Make('B', journal, "two"), 50));
    EXPECT_TRUE(queue.Clear(100));
    EXPECT_EQ(journal->Entries(), (Strings{"delete one", "delete two"}));
    EXPECT_EQ(queue.IsEmpty(50), true);
    EXPECT_EQ(queue.Pop(50), nullptr);
}

TEST(CommandQueue, LockedOutOperationsChangeNothingAndSaySo)
{
    auto journal = std::make_shared<Journal>();
    CommandQueue queue;
    ASSERT_TRUE(queue.Push(Make('A', journal, "queued"), 50));
    {
        TimedLock holder(ThreadsTestAccess::Guard(queue), 0);
        ASSERT_TRUE(holder.IsLocked());

        EXPECT_FALSE(queue.Push(Make('B', journal, "pushed"), 10));
        EXPECT_EQ(journal->Entries(), Strings{"delete pushed"}) << "a refused command is deleted unrun";

        std::unique_ptr<ThreadCommandProcessor> replacement = Make('A', journal, "replacement");
        EXPECT_FALSE(queue.ReplaceSameType(replacement));
        EXPECT_NE(replacement, nullptr) << "left with the caller";

        EXPECT_EQ(queue.Pop(10), nullptr);
        EXPECT_FALSE(queue.Clear(10));
        EXPECT_EQ(queue.IsEmpty(10), std::nullopt) << "not empty: it could not look";
        EXPECT_EQ(queue.Count(10), std::nullopt);
    }
    EXPECT_EQ(Drain(queue), Strings{"queued"});
}

} // namespace
} // namespace zkx
