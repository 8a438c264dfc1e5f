#include "zkx/threads/reply_target.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

wxDEFINE_EVENT(kTestReplyEvent, wxThreadEvent);

// Counts the replies it gets and the last integer they carried.
class CountingHandler : public wxEvtHandler {
public:
    CountingHandler()
    {
        Bind(kTestReplyEvent, [this](wxThreadEvent& event) {
            ++count;
            last = event.GetInt();
            seen.push_back(last);
        });
    }
    // Delivers what was queued, as the GUI thread's idle time does.
    void Deliver()
    {
        wxAppConsole* app = wxAppConsole::GetInstance();
        while (app->HasPendingEvents())
            app->ProcessPendingEvents();
    }
    int count = 0;
    int last = -1;
    std::vector<int> seen;
};

wxThreadEvent Reply(int value)
{
    wxThreadEvent event(kTestReplyEvent);
    event.SetInt(value);
    return event;
}

TEST(ReplyTargetTest, PostsReachOnlyARegisteredTarget)
{
    CountingHandler handler;
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    {
        zkx::ReplyTarget target(handler);
        token = target.GetToken();
        EXPECT_NE(token, zkx::kNoReplyTarget);
        EXPECT_TRUE(zkx::PostToReplyTarget(token, Reply(7)));
        handler.Deliver();
        EXPECT_EQ(handler.count, 1);
        EXPECT_EQ(handler.last, 7);
    }
    EXPECT_FALSE(zkx::PostToReplyTarget(token, Reply(8)));
    EXPECT_FALSE(zkx::PostToReplyTarget(zkx::kNoReplyTarget, Reply(9)));
    handler.Deliver();
    EXPECT_EQ(handler.count, 1);
}

TEST(ReplyTargetTest, TokensAreNeverReused)
{
    CountingHandler handler;
    zkx::ReplyToken first = zkx::kNoReplyTarget;
    {
        zkx::ReplyTarget target(handler);
        first = target.GetToken();
    }
    zkx::ReplyTarget second(handler);
    EXPECT_NE(second.GetToken(), first);
    EXPECT_FALSE(zkx::PostToReplyTarget(first, Reply(1)));
}

// A worker posting while the target goes away either reaches the handler
// before the unregister or not at all; ASan and TSan watch the handler.
TEST(ReplyTargetTest, UnregisterDuringPostsIsSafe)
{
    auto handler = std::make_unique<CountingHandler>();
    auto target = std::make_unique<zkx::ReplyTarget>(*handler);
    const zkx::ReplyToken token = target->GetToken();
    std::atomic<bool> stop{false};
    std::atomic<int> posted{0};
    std::thread worker([&] {
        while (!stop) {
            if (zkx::PostToReplyTarget(token, Reply(1)))
                ++posted;
        }
    });
    while (posted < 10)
        std::this_thread::yield();
    target.reset();
    handler->Deliver();
    const int seen = handler->count;
    handler.reset();
    stop = true;
    worker.join();
    EXPECT_GE(seen, 10);
}

// A worker's held values wait for its next post, its flush or its end, and
// then come before whatever it posts next, in the order it made them.
TEST(ReplyTargetTest, HeldRepliesComeInOrderBeforeTheThreadsNextPost)
{
    CountingHandler handler;
    zkx::ReplyTarget target(handler);
    const zkx::ReplyToken token = target.GetToken();

    zkx::HoldForReplyTarget(token, Reply(1));
    zkx::HoldForReplyTarget(token, Reply(2));
    handler.Deliver();
    EXPECT_TRUE(handler.seen.empty());
    EXPECT_TRUE(zkx::PostToReplyTarget(token, Reply(3)));
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2, 3}));

    zkx::HoldForReplyTarget(token, Reply(4));
    zkx::PostHeldReplies();
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2, 3, 4}));

    // Another thread's post does not send what this one holds.
    zkx::HoldForReplyTarget(token, Reply(5));
    std::thread([token] { zkx::PostToReplyTarget(token, Reply(6)); }).join();
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2, 3, 4, 6}));
    zkx::PostHeldReplies();
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2, 3, 4, 6, 5}));
}

TEST(ReplyTargetTest, AThreadThatEndsPostsWhatItHolds)
{
    CountingHandler handler;
    zkx::ReplyTarget target(handler);
    const zkx::ReplyToken token = target.GetToken();
    std::thread([token] {
        zkx::HoldForReplyTarget(token, Reply(1));
        zkx::HoldForReplyTarget(token, Reply(2));
    }).join();
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2}));
}

// Values that keep coming are not held back for long: once the first held
// one is old, the next hold sends them all.
TEST(ReplyTargetTest, OldHeldRepliesGoWithTheNextHold)
{
    CountingHandler handler;
    zkx::ReplyTarget target(handler);
    const zkx::ReplyToken token = target.GetToken();
    zkx::HoldForReplyTarget(token, Reply(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(zkx::kHeldReplyMs + 10));
    zkx::HoldForReplyTarget(token, Reply(2));
    handler.Deliver();
    EXPECT_EQ(handler.seen, (std::vector<int>{1, 2}));
}

TEST(ReplyTargetTest, HeldRepliesForAGoneTargetGoNowhere)
{
    CountingHandler handler;
    zkx::ReplyToken token = zkx::kNoReplyTarget;
    {
        zkx::ReplyTarget target(handler);
        token = target.GetToken();
        zkx::HoldForReplyTarget(token, Reply(1));
    }
    zkx::HoldForReplyTarget(zkx::kNoReplyTarget, Reply(2));
    zkx::PostHeldReplies();
    handler.Deliver();
    EXPECT_EQ(handler.count, 0);
}

} // namespace
