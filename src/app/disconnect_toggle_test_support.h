#pragma once

// Takes the main window's drive offline and back as a person does, with the
// Device menu's Disconnect item or the tool bar's Disconnect tool.

#include "app/main_frame.h"
#include "app/model/main_menu_model.h"
#include "model/drive_link.h"
#include "support/gui_driver.h"

#include <gtest/gtest.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <chrono>
#include <vector>

namespace zktest {

struct DisconnectToggle {
    const char* what;
    bool byTool;
    bool offline;
};

// Each toggle sets the item or the tool and sends its command: offline, the
// document has no thread; online, its link is up.
inline void ToggleDisconnect(MainFrame& frame, const zkx::DriveLink& link, const std::vector<DisconnectToggle>& toggles)
{
    namespace id = app::menu_id;
    wxMenuBar* menuBar = frame.GetMenuBar();
    wxToolBar* toolBar = frame.GetToolBar();
    ASSERT_TRUE(menuBar && toolBar && menuBar->FindItem(id::kDisconnect) && toolBar->FindById(id::kDisconnectTool));
    for (const DisconnectToggle& toggle : toggles) {
        SCOPED_TRACE(toggle.what);
        if (toggle.byTool)
            toolBar->ToggleTool(id::kDisconnectTool, toggle.offline);
        else
            menuBar->Check(id::kDisconnect, toggle.offline);
        wxCommandEvent event(wxEVT_MENU, toggle.byTool ? id::kDisconnectTool : id::kDisconnect);
        event.SetEventObject(&frame);
        frame.ProcessWindowEvent(event);
        if (toggle.offline)
            EXPECT_FALSE(link.HasComThread());
        else
            EXPECT_TRUE(PumpUntil([&] { return link.IsConnected(); }, std::chrono::seconds(60)));
    }
}

} // namespace zktest
