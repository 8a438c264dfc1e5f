/*
 * Drives the pane list through the real run log: logging a line queues an event to each registered
 * handler, and pumping the GUI loop delivers it.
 */
#include "zkx/console/console_panels.h"

#include "zk/log/run_log.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/textctrl.h>

namespace zkx {
namespace {

// The bound lambda holds this, so a panel must stay where it was built.
struct CountingPanel {
    CountingPanel()
    {
        handler.Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent& event) {
            ++notifications;
            lastId = event.GetId();
        });
    }
    wxEvtHandler handler;
    int notifications = 0;
    int lastId = 0;
};

TEST(ConsolePanels, EachRegisteredPaneHearsOfEveryLineAfterTheCall)
{
    CountingPanel first;
    CountingPanel second;
    RegisterConsolePanel(&first.handler);
    // Were the pane listed twice, two log lines would bring it four events instead of two.
    RegisterConsolePanel(&first.handler);   // kept once
    RegisterConsolePanel(&second.handler);

    zk::LogMessage(L"one");
    EXPECT_EQ(first.notifications, 0);   // queued, not sent
    zk::LogError(L"two");
    ASSERT_TRUE(zktest::PumpUntil([&] { return first.notifications == 2 && second.notifications == 2; }));
    EXPECT_EQ(first.lastId, 6001);

    UnregisterConsolePanel(&first.handler);
    zk::LogMessage(L"three");
    // Once second has its third event, the notice has gone round, so first still at 2 shows it was
    // left out.
    ASSERT_TRUE(zktest::PumpUntil([&] { return second.notifications == 3; }));
    EXPECT_EQ(first.notifications, 2);
    // The list keeps bare pointers, so second leaves it before going out of scope.
    UnregisterConsolePanel(&second.handler);
    EXPECT_EQ(zk::GetLogLines().back(), L"three");
}

} // namespace
} // namespace zkx
