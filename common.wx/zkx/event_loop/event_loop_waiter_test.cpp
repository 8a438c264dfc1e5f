/*
 * Runs EventLoopWaiter against real UDP sockets and checks the outcome of each wait when a
 * datagram, a timer, a posted call, an interrupt or the deadline comes. Work posted or timed
 * before Wait is handled inside it, because the waiter runs a nested event loop. Each test creates
 * its sockets before the waiter, so the waiter goes first and its source is dropped while the
 * descriptor is still open. The 60-second deadlines are a backstop: reaching one gives kDeadline
 * and fails the test.
 */
#include "zkx/event_loop/event_loop_waiter.h"

#include "zk/platform/udp_socket.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/apptrait.h>
#include <wx/evtloop.h>
#include <wx/timer.h>

#include <memory>

#ifndef WAITER_SUITE
// A build can define the name beforehand and so run the same tests under another suite name.
#define WAITER_SUITE EventLoopWaiterOnConsoleLoop
#endif

namespace {

using Clock = zk::DescriptorWaiter::Clock;
using Outcome = zk::DescriptorWaiter::Outcome;

// A socket to wait on and a second one that sends to it.
struct SocketPair {
    SocketPair()
    {
        // EXPECT and not ASSERT: a fatal assertion returns from its function, which a constructor
        // does not allow.
        EXPECT_EQ(receiver.Open(), 0);
        EXPECT_EQ(sender.Open(), 0);
        EXPECT_EQ(receiver.LocalPort(port), 0);
    }
    void Send() { EXPECT_EQ(sender.SendTo({0x7F000001, port}, "x", 1), 0); }

    zk::platform::UdpSocket receiver;
    zk::platform::UdpSocket sender;
    std::uint16_t port = 0;
};

Clock::time_point In(int milliseconds)
{
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

TEST(WAITER_SUITE, ReturnsWhenADatagramIsWaiting)
{
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    // Sent before the wait registers its source, so readiness that is already there must count
    // too.
    sockets.Send();
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(60000)), Outcome::kReadable);
}

TEST(WAITER_SUITE, HandlesTimersDuringTheWaitAndWakesOnTheirDatagram)
{
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    wxTimer timer;
    int fired = 0;
    timer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        ++fired;
        sockets.Send();
    });
    timer.StartOnce(20);
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(60000)), Outcome::kReadable);
    EXPECT_EQ(fired, 1);
}

TEST(WAITER_SUITE, RunsPostedCallsAndEndsAtTheDeadline)
{
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    int called = 0;
    wxAppConsole::GetInstance()->CallAfter([&called] { ++called; });
    const Clock::time_point deadline = In(50);
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), deadline), Outcome::kDeadline);
    // Wait rounds the time left up to whole milliseconds: 49.3 ms starts a 50 ms timer, so it does
    // not end early.
    EXPECT_GE(Clock::now(), deadline);
    EXPECT_EQ(called, 1);
    // The loop runs again for the next wait.
    sockets.Send();
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(60000)), Outcome::kReadable);
}

TEST(WAITER_SUITE, InterruptFromAHandlerEndsTheWait)
{
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    waiter.Interrupt();  // no wait runs: nothing to end
    wxAppConsole::GetInstance()->CallAfter([&waiter] { waiter.Interrupt(); });
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(60000)), Outcome::kInterrupted);
}

TEST(WAITER_SUITE, LoopOfAHandlerIsNotCutShort)
{
    // A handler runs a loop of its own, as a modal dialog does, and the
    // datagram, the deadline and an interrupt all come meanwhile.
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    bool innerEndedByItsTimer = false;
    wxAppConsole::GetInstance()->CallAfter([&] {
        const std::unique_ptr<wxEventLoopBase> inner(wxAppConsole::GetTraitsIfExists()->CreateEventLoop());
        wxTimer end;
        end.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            innerEndedByItsTimer = true;
            inner->ScheduleExit();
        });
        end.StartOnce(100);
        sockets.Send();
        waiter.Interrupt();
        inner->Run();
    });
    // The inner loop runs for 100 ms, past the 30 ms deadline. Wait tests the interrupt before
    // readability, so kInterrupted wins over the datagram.
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(30)), Outcome::kInterrupted);
    EXPECT_TRUE(innerEndedByItsTimer);
}

TEST(WAITER_SUITE, PassedDeadlineEndsAtOnce)
{
    SocketPair sockets;
    zkx::EventLoopWaiter waiter;
    EXPECT_EQ(waiter.Wait(sockets.receiver.Descriptor(), In(-10)), Outcome::kDeadline);
}

} // namespace
