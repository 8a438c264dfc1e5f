#include "zkx/threads/reply_target.h"

#include <gtest/gtest.h>

#include <wx/app.h>

#include <atomic>
#include <memory>
#include <thread>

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

} // namespace
