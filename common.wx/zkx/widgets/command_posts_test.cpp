/*
 * Posts commands to a bare event handler and collects the texts it receives.
 */
#include "zkx/widgets/command_posts.h"

#include "zkx/widgets/command_event.h"

#include <gtest/gtest.h>

#include <wx/init.h>

#include <vector>

namespace {

TEST(CommandPosts, QueueTheirCommandTextsForTheWindow)
{
    const wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    wxEvtHandler window;
    std::vector<wxString> texts;
    window.Bind(zkxEVT_COMMAND, [&](zkxCommandEvent& event) { texts.push_back(event.GetString()); });
    // 0x20007 is 2 * 65536 + 7 = 131079, the decimal id expected below.
    PostAddToSideBarCommand(&window, 0x20007);
    // Posted events wait in the handler's queue until this call delivers them.
    window.ProcessPendingEvents();
    PostDeviceConnectCommand(&window, "deviceconnect", "serial.ziv:COM3");
    window.ProcessPendingEvents();
    PostAddToSideBarCommand(nullptr, 1);
    PostDeviceConnectCommand(nullptr, "deviceconnect", "x");
    EXPECT_EQ(texts, (std::vector<wxString>{"add2sidebar(131079)", "deviceconnect(serial.ziv:COM3)"}));
}

} // namespace
