/*
 * Compares the tool bar for sample documents with its one-line description, and checks the refresh
 * control's state and shortest period on their own. Most of the checks go through a helper that
 * builds the bar and applies the menu update for the same document and window, so that the text
 * shows both which items exist and which are disabled.
 */
#include "app/model/tool_bar_model.h"

#include "app/model/document_facts_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace app {
namespace {

using fixtures::ConnectedDevice;
using fixtures::Ready;

// The side bar is switched on because the refresh control is enabled only with it or with a pane
// that uses the timer. Without it, the device rows would show "!refresh" and hide what they are
// meant to compare.
std::wstring DescribeTools(const DocumentFacts& document, int level, const wchar_t* vendor = L"example.com")
{
    WindowFacts window;
    window.accessLevel_ = level;
    window.vendor_ = vendor;
    window.sideBarShown_ = true;
    ToolBarModel model(document, window);
    model.Apply(MainMenuModel::UpdateMenus(document, window));
    return DescribeToolBar(model);
}

TEST(ToolBarModel, ToolsFollowDocumentLevelAndBrand)
{
    DocumentFacts parameterFile = Ready(DocumentClass::kDravikDevice);
    parameterFile.hasActualValues_ = true;
    DocumentFacts motor = Ready(DocumentClass::kDravikMotor);
    motor.hasParameters_ = false;
    DocumentFacts extras = ConnectedDevice();
    extras.hasLutData_ = true;
    extras.hasIotData_ = true;
    extras.hasInternalScope_ = true;
    // Byte 2 with bit 0x02 brings the multipump tool. The same facts are used at levels 3 and 4,
    // so the rows differ only in the developer tool and the shorter refresh period.
    extras.featureFlags_ = {0x00, 0x00, 0x02};
    DocumentFacts solvane = ConnectedDevice();
    solvane.class_ = DocumentClass::kSolvaneDevice;
    DocumentFacts busy = ConnectedDevice();
    // The port fact stays true, so the tools are still built; only their state changes. The row
    // expects connect, write and read with "!" and everything else enabled.
    busy.libraryFree_ = false;
    busy.connected_ = false;
    DocumentFacts notReady = ConnectedDevice();
    // Everything else is still that of a connected device, which shows that the state alone
    // reduces the bar to "open save - connect".
    notReady.state_ = 7;

    struct Case {
        const char* name;
        DocumentFacts document;
        int level;
        const wchar_t* vendor;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"parameter file", parameterFile, 2, L"x", L"open save - connect write - para actval"},
        {"motor file", motor, 2, L"x", L"open save - connect download"},
        {"connected device", ConnectedDevice(), 2, L"x",
         L"open save - connect write read - para actval error control oscilloscope - refresh:0.2 - autowrite"},
        {"connected device", ConnectedDevice(), 3, L"x",
         L"open save - connect disconnect write read - para actval error control oscilloscope - refresh:0.2 - "
         L"autowrite"},
        {"kelvash below OEM", ConnectedDevice(), 2, L"Kelvash",
         L"open save - connect write read - para actval error oscilloscope - refresh:0.2 - autowrite"},
        {"kelvash at OEM", ConnectedDevice(), 3, L"KELVASH",
         L"open save - connect disconnect write read - para actval error control oscilloscope - refresh:0.2 - "
         L"autowrite"},
        {"LUT below level 4", extras, 3, L"x",
         L"open save - connect disconnect write read - para actval error control deviceutilization oscilloscope "
         L"internal oscilloscope multipump - refresh:0.2 - autowrite"},
        {"LUT at level 4", extras, 4, L"x",
         L"open save - connect disconnect write read - para actval error control deviceutilization developer "
         L"oscilloscope internal oscilloscope multipump - refresh:0.02 - autowrite"},
        {"Solvane device", solvane, 5, L"x",
         L"open save - connect disconnect write read - para actval error control oscilloscope - refresh:1.0 - "
         L"autowrite"},
        {"libraries busy", busy, 2, L"x",
         L"open save - !connect !write !read - para actval error control oscilloscope - refresh:0.2 - autowrite"},
        {"not ready", notReady, 3, L"x", L"open save - connect"},
    };
    for (const Case& c : cases) {
        // Two rows share the name "connected device", so the level is needed to tell them apart in
        // a failure.
        SCOPED_TRACE(testing::Message() << c.name << " at level " << c.level);
        EXPECT_EQ(DescribeTools(c.document, c.level, c.vendor), c.expected);
    }
}

TEST(ToolBarModel, OscilloscopeFileHasNone)
{
    DocumentFacts scope = Ready(DocumentClass::kDravikOscilloscope);
    // With this fact an ordinary document would get the oscilloscope tool, so an empty list shows
    // that the document class decides first.
    scope.hasDeviceScope_ = true;
    const ToolBarModel model(scope, WindowFacts{});
    EXPECT_FALSE(model.IsShown());
    EXPECT_TRUE(model.GetItems().empty());
    EXPECT_EQ(DescribeToolBar(model), L"");
}

TEST(ToolBarModel, RefreshControlFollowsSideBarAndPane)
{
    const DocumentFacts device = ConnectedDevice();
    // The four combinations expect the control to be disabled only when the side bar is hidden and
    // the pane does not use the timer.
    for (const bool sideBar : {false, true}) {
        for (const bool paneUsesTimer : {false, true}) {
            WindowFacts window;
            window.sideBarShown_ = sideBar;
            window.paneUsesRefreshTimer_ = paneUsesTimer;
            ToolBarModel model(device, window);
            model.Apply(MainMenuModel::UpdateMenus(device, window));
            const auto& items = model.GetItems();
            const auto refresh = std::find_if(items.begin(), items.end(), [](const ToolBarItem& item) {
                return item.kind_ == ToolBarItem::Kind::kRefreshTimer;
            });
            // Stops the test if the control is missing, because the next line reads through the
            // iterator and the end of the list must not be read.
            ASSERT_NE(refresh, items.end());
            EXPECT_EQ(refresh->enabled_, sideBar || paneUsesTimer);
        }
    }
}

TEST(ToolBarModel, MinimumRefreshPerLevelAndFamily)
{
    // Exact comparison of doubles is fine here, since the function returns constants unchanged and
    // the expected values are the same literals. Levels 3 and 4 mark the border, and the last two
    // lines show that the level does not matter for a Solvane device.
    EXPECT_EQ(MinimumRefreshSeconds(2, false), 0.2);
    EXPECT_EQ(MinimumRefreshSeconds(3, false), 0.2);
    EXPECT_EQ(MinimumRefreshSeconds(4, false), 0.02);
    EXPECT_EQ(MinimumRefreshSeconds(5, false), 0.02);
    EXPECT_EQ(MinimumRefreshSeconds(2, true), 1.0);
    EXPECT_EQ(MinimumRefreshSeconds(5, true), 1.0);
}

} // namespace
} // namespace app
