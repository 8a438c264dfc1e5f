/*
 * Checks the command table against what the menus and tool bars can show. RowsPerId counts the
 * rows for each id, the menu and tool bar models are built for many kinds of document to collect
 * the shown ids, and the test compares the two sets.
 */
#include "app/frame_commands.h"

#include "app/model/document_facts_test_support.h"
#include "app/model/main_menu_model.h"
#include "app/model/tool_bar_model.h"
#include "panels/model/tools/tool_table.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

namespace id = app::menu_id;

// Each id to the number of rows that run it.
std::map<int, int> RowsPerId(const FrameCommands& commands)
{
    std::map<int, int> rows;
    // Ranges include both ends. Rows 9 to 12 and 10 to 10 would give id 10 a count of 2, which the
    // test reports as a double run.
    for (const FrameCommand& command : commands.Rows())
        for (int each = command.firstId; each <= command.lastId; ++each)
            ++rows[each];
    return rows;
}

void CollectIds(const std::vector<app::MenuItem>& items, std::set<int>& ids)
{
    for (const app::MenuItem& item : items) {
        if (item.IsSeparator())
            continue;
        // A submenu only opens, so its entries are collected and its own id is not.
        if (item.kind_ == app::MenuItemKind::kSubmenu)
            CollectIds(item.submenu_, ids);
        else
            ids.insert(item.id_);
    }
}

// The documents whose menus and tool bars together show every command.
std::vector<app::DocumentFacts> EveryKindOfDocument()
{
    std::vector<app::DocumentFacts> documents;
    for (const app::DocumentClass documentClass :
         {app::DocumentClass::kDravikDevice, app::DocumentClass::kDravikMotor, app::DocumentClass::kDravikDownload,
          app::DocumentClass::kSolvaneDevice, app::DocumentClass::kOther}) {
        // Five classes, each with and without a port, give ten documents. Connected follows the
        // port, so a document that has a port but is offline does not occur here.
        for (const bool port : {false, true}) {
            app::DocumentFacts facts = app::fixtures::ConnectedDevice();
            facts.class_ = documentClass;
            facts.hasDevicePort_ = port;
            facts.connected_ = port;
            facts.hasDeviceInfo_ = facts.hasInternalScope_ = facts.hasLutData_ = facts.hasIotData_ = true;
            facts.hasBluetoothName_ = facts.ethercatFileOption_ = facts.profinetNameOption_ = true;
            // Sets every bit in eight flag bytes, so that no item stays hidden for want of a
            // feature flag within them.
            facts.featureFlags_.assign(8, 0xff);
            documents.push_back(facts);
        }
    }
    return documents;
}

} // namespace

// A menu item or tool without its row would do nothing when chosen; one
// with two rows would run twice.
TEST(FrameCommands, EveryShownCommandRunsExactlyOneRow)
{
    const std::map<int, int> rows = RowsPerId(MakeMainFrameCommands());
    // Covers ids that no menu shows as well. An id without a row is missing from the map
    // altogether, so that case is left to the loop over the shown ids.
    for (const auto& [each, count] : rows)
        EXPECT_EQ(count, 1) << "id " << each;

    app::WindowFacts window;
    window.accessLevel_ = 5;
    // With a single tool and a single manual, ownedElsewhere needs only the first id of each of
    // those two ranges.
    window.toolNames_ = {L"tool"};
    window.manuals_ = {L"manual.pdf"};
    std::set<int> shown;
    for (const app::DocumentFacts& document : EveryKindOfDocument()) {
        app::MainMenuModel menus(window);
        menus.ShowDocument(document, window);
        for (const app::Menu& menu : menus.GetMenus())
            CollectIds(menu.items_, shown);
        const app::ToolBarModel tools(document, window);
        // Only these two kinds are looked up by tool name; other items on the bar are passed over.
        for (const app::ToolBarItem& item : tools.GetItems())
            if (item.kind_ == app::ToolBarItem::Kind::kTool || item.kind_ == app::ToolBarItem::Kind::kCheckTool)
                shown.insert(panels::ToolTableEntry(item.toolName_).GetCommandId());
    }
    // The document manager runs the file commands and the recent files, the
    // bars their switches, the menus the developer's tools and the manuals.
    const std::set<int> ownedElsewhere{id::kOpen,        id::kClose,     id::kSave,    id::kSaveAs,
                                       id::kExit,        id::kRecentFiles, id::kMyControls, id::kTaskbar,
                                       id::kFirstTool,   id::kFirstManual};
    for (const int each : shown) {
        if (!ownedElsewhere.contains(each)) {
            EXPECT_TRUE(rows.contains(each)) << "id " << each << " has no row";
        }
    }
    // Guards the loop above, which would pass without checking anything if no ids had been
    // collected.
    EXPECT_TRUE(shown.contains(id::kFactorySettings));
    EXPECT_TRUE(shown.contains(id::kConnect));
}
