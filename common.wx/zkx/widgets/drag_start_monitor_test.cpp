/*
 * Sends made-up mouse events to a panel in a frame that is never shown and counts what arrives.
 * Mouse handlers run at once inside Send, whereas the drag notice is queued, so a test has to pump
 * the event loop before it checks the drag count. The monitor is a local of the test body and is
 * gone before the fixture destroys the frame with its panel.
 */
#include "zkx/widgets/drag_start_monitor.h"

#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/panel.h>

#include <memory>

namespace zkx {
namespace {

using namespace std::chrono_literals;

class DragStartMonitorTest : public testing::Test {
protected:
    DragStartMonitorTest()
    {
        frame_ = new wxFrame(nullptr, wxID_ANY, "drag");
        watched_ = new wxPanel(frame_);
        frame_->Bind(zkxEVT_DRAG_START, [this](wxCommandEvent& event) {
            ++drags_;
            lastId_ = event.GetId();
        });
        // Bound before the monitor's handler and therefore called after it, so this count rises
        // only if the monitor skips the event.
        watched_->Bind(wxEVT_MOTION, [this](wxMouseEvent& event) {
            ++motionsSeen_;
            event.Skip();
        });
    }
    ~DragStartMonitorTest() override { frame_->Destroy(); }

    void Send(wxEventType type, bool leftHeld = false)
    {
        wxMouseEvent event(type);
        event.SetEventObject(watched_);
        // The held button is what makes Dragging() true for a motion event; without it the move
        // would count as one with no button.
        event.SetLeftDown(leftHeld);
        watched_->GetEventHandler()->ProcessEvent(event);
    }

    void PressAndMove(int moves)
    {
        Send(wxEVT_LEFT_DOWN, true);
        for (int i = 0; i < moves; ++i)
            Send(wxEVT_MOTION, true);
    }

    wxFrame* frame_;
    wxPanel* watched_;
    int drags_ = 0;
    // Starts at 0, which differs from wxID_ANY (-1), so the check proves that an event set it.
    int lastId_ = 0;
    int motionsSeen_ = 0;
};

TEST_F(DragStartMonitorTest, OneQueuedEventOnTheThirdMoveAndTheWindowKeepsItsEvents)
{
    DragStartMonitor monitor(frame_);
    monitor.Watch(watched_);
    monitor.Watch(watched_);
    // The third move starts the drag; the fourth and fifth must not queue another.
    PressAndMove(5);
    EXPECT_EQ(drags_, 0) << "the event is queued, not delivered during the move";
    zktest::Pump(50ms);
    EXPECT_EQ(drags_, 1) << "watching twice connects once";
    EXPECT_EQ(lastId_, wxID_ANY);
    EXPECT_EQ(motionsSeen_, 5);
}

TEST_F(DragStartMonitorTest, ReleaseAndLeaveResetTheCount)
{
    DragStartMonitor monitor(frame_);
    monitor.Watch(watched_);
    // Five moves are sent in all, but no three of them follow one press without a reset: two, then
    // a release, two more, then a leave. The last move has the button held but no new press.
    PressAndMove(2);
    Send(wxEVT_LEFT_UP);
    PressAndMove(2);
    Send(wxEVT_LEAVE_WINDOW);
    Send(wxEVT_MOTION, true);
    zktest::Pump(50ms);
    EXPECT_EQ(drags_, 0);
}

TEST_F(DragStartMonitorTest, UnwatchedAndDestroyedWindowsAreLetGo)
{
    DragStartMonitor monitor(frame_);
    monitor.Watch(watched_);
    monitor.UnwatchAll();
    EXPECT_FALSE(monitor.IsWatched(watched_));
    PressAndMove(3);
    zktest::Pump(50ms);
    EXPECT_EQ(drags_, 0);

    auto* child = new wxPanel(frame_);
    monitor.Watch(child);
    EXPECT_TRUE(monitor.IsWatched(child));
    // Deleted directly, not with Destroy(), so the weak reference is already empty at the next
    // line.
    delete child;
    EXPECT_FALSE(monitor.IsWatched(child));
    monitor.UnwatchAll(); // must not touch the destroyed window
}

TEST_F(DragStartMonitorTest, NothingReachesADestroyedTarget)
{
    auto* target = new wxPanel(frame_);
    int reached = 0;
    // The counter is a local outside the panel, so it can still be read after the panel is
    // deleted.
    target->Bind(zkxEVT_DRAG_START, [&](wxCommandEvent&) { ++reached; });
    DragStartMonitor monitor(target);
    monitor.Watch(watched_);
    // The watched panel lives on and still feeds the detector; just the posting must stop.
    delete target;
    PressAndMove(3);
    zktest::Pump(50ms);
    EXPECT_EQ(reached, 0);
}

} // namespace
} // namespace zkx
