/*
 * Posts notices through a ListenerNoticeQueue to real wxEvtHandlers and compares what arrives with
 * what was posted. RecordingListeners binds each handler to append a Delivered row and then run
 * its optional action, so a test can destroy handlers or post again from within a delivery. The
 * tests expect nothing to arrive until DeliverAll runs the application's pending events. They
 * cover posting order, handlers or the queue destroyed while notices wait, and an event loop
 * nested in a handler.
 */
#include "shell/listener_notice_queue.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

struct Delivered {
    int listener;
    int eventId;
    int integer;
    long extra;
    bool operator==(const Delivered&) const = default;
};

// Listeners that record what reaches them, each with an optional action run
// on its notices.
struct RecordingListeners {
    explicit RecordingListeners(int count)
    {
        for (int n = 0; n < count; ++n) {
            handlers.push_back(std::make_unique<wxEvtHandler>());
            actions.emplace_back();
            // The lambda keeps this and the index, so the recorder must stay where it was built;
            // moving it would leave the bindings writing to the old object.
            handlers.back()->Bind(wxEVT_COMMAND_ENTER, [this, n](wxCommandEvent& event) {
                // The row is written before the action runs, so an action sees its own notice
                // already counted.
                delivered.push_back({n, event.GetId(), event.GetInt(), event.GetExtraLong()});
                if (actions[n])
                    actions[n](event);
            });
        }
    }
    wxEvtHandler* operator[](int n) const { return handlers[n].get(); }

    std::vector<std::unique_ptr<wxEvtHandler>> handlers;
    std::vector<std::function<void(wxCommandEvent&)>> actions;
    std::vector<Delivered> delivered;
};

void DeliverAll()
{
    wxTheApp->ProcessPendingEvents();
}

TEST(ListenerNoticeQueue, NoticesArriveInPostingOrderAndNeverAtAHandlerDestroyedMeanwhile)
{
    ListenerNoticeQueue queue;
    RecordingListeners listeners(3);
    queue.Post(listeners[0], 6001, 1, 0);
    queue.Post(listeners[1], 6001, 2, 0);
    queue.Post(listeners[2], 6002, 3, 7);
    queue.Post(listeners[0], 6001, 4, 0);
    queue.Post(listeners[1], 6001, 5, 0);
    queue.Post(nullptr, 6001, 6, 0);
    EXPECT_TRUE(listeners.delivered.empty()) << "queued, never called during the post";

    listeners.handlers[1].reset();
    DeliverAll();
    EXPECT_EQ(listeners.delivered, (std::vector<Delivered>{{0, 6001, 1, 0}, {2, 6002, 3, 7}, {0, 6001, 4, 0}}));

    // A new handler, perhaps where the destroyed one lived, is watched afresh.
    listeners.handlers[1] = std::make_unique<wxEvtHandler>();
    int calls = 0;
    // The replacement has no recording binding, so it counts its calls itself.
    listeners.handlers[1]->Bind(wxEVT_COMMAND_ENTER, [&](wxCommandEvent&) { ++calls; });
    queue.Post(listeners[1], 6001, 8, 0);
    listeners.handlers[1].reset();
    DeliverAll();
    EXPECT_EQ(calls, 0);
}

TEST(ListenerNoticeQueue, AHandlerDestroyedByAnEarlierNoticeOfTheSameTurnIsNotCalled)
{
    ListenerNoticeQueue queue;
    RecordingListeners listeners(2);
    // Both notices are already queued when the first one destroys the second's handler.
    listeners.actions[0] = [&](wxCommandEvent&) { listeners.handlers[1].reset(); };
    queue.Post(listeners[0], 6001, 1, 0);
    queue.Post(listeners[1], 6001, 2, 0);
    DeliverAll();
    EXPECT_EQ(listeners.delivered, (std::vector<Delivered>{{0, 6001, 1, 0}}));
}

TEST(ListenerNoticeQueue, NoticesPostedByAHandlerComeLaterAndANestedLoopKeepsTheOrder)
{
    ListenerNoticeQueue queue;
    RecordingListeners listeners(2);
    size_t deliveredWhenPosted = 0;
    listeners.actions[0] = [&](wxCommandEvent& event) {
        if (event.GetInt() != 1)
            return;
        queue.Post(listeners[1], 6001, 3, 0);
        deliveredWhenPosted = listeners.delivered.size();
        // As a modal box would: a loop of its own inside the handler.
        DeliverAll();
    };
    queue.Post(listeners[0], 6001, 1, 0);
    queue.Post(listeners[1], 6001, 2, 0);
    DeliverAll();
    // One row, the handler's own notice: the nested post called nobody on the spot, and notice 2
    // was still waiting.
    EXPECT_EQ(deliveredWhenPosted, 1u);
    EXPECT_EQ(listeners.delivered, (std::vector<Delivered>{{0, 6001, 1, 0}, {1, 6001, 2, 0}, {1, 6001, 3, 0}}));
}

TEST(ListenerNoticeQueue, AQueueGoneWithNoticesPendingCallsNobodyAndItsHandlersLiveOn)
{
    RecordingListeners listeners(1);
    {
        ListenerNoticeQueue queue;
        queue.Post(listeners[0], 6001, 1, 0);
    }
    // The queue is gone by now, while the handler it was given still exists.
    DeliverAll();
    EXPECT_TRUE(listeners.delivered.empty());
    listeners.handlers[0].reset();
}

} // namespace
