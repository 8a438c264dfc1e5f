/*
 * Checks that the registry makes one object per type on first use, hands out the same one
 * afterwards and destroys them in reverse order.
 */
#include "model/attached_objects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zkx::AttachedObjects;

// Records its destruction in a log that outlives the registry.
struct Tracked {
    std::vector<std::string>* log = nullptr;
    std::string name;
    // The null test lets an object without a log die quietly, as the FirstState of the first test
    // does.
    ~Tracked()
    {
        if (log)
            log->push_back(name);
    }
};
// Two separate types are needed, since the registry would return the same object twice for one
// type.
struct FirstState : Tracked {};
struct SecondState : Tracked {};
struct Counter {
    int count = 0;
};

TEST(AttachedObjects, EachTypeIsMadeOnceOnFirstUseAndKeepsItsState)
{
    AttachedObjects attached;
    EXPECT_EQ(attached.Find<Counter>(), nullptr);
    attached.Get<Counter>().count = 3;
    Counter* counter = attached.Find<Counter>();
    ASSERT_NE(counter, nullptr);
    // Comparing addresses proves it is the same object and not an equal copy.
    EXPECT_EQ(counter, &attached.Get<Counter>());
    EXPECT_EQ(attached.Get<Counter>().count, 3);
    // Another type is another object, default-made.
    EXPECT_EQ(attached.Get<FirstState>().log, nullptr);
    EXPECT_EQ(attached.Get<Counter>().count, 3);
}

TEST(AttachedObjects, DestroyedWithTheirOwnerLastMadeFirst)
{
    std::vector<std::string> log;
    {
        // The inner scope ends the registry before the log, which the destructors still write to.
        AttachedObjects attached;
        FirstState& first = attached.Get<FirstState>();
        first.log = &log;
        first.name = "first";
        SecondState& second = attached.Get<SecondState>();
        second.log = &log;
        second.name = "second";
        EXPECT_TRUE(log.empty());
    }
    EXPECT_EQ(log, (std::vector<std::string>{"second", "first"}));
}

} // namespace
