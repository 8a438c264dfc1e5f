#pragma once

#include "app/model/document_facts.h"
#include "app/model/main_menu_model.h"

#include <string>
#include <vector>

namespace app {

struct ToolBarItem {
    enum class Kind { kTool, kCheckTool, kSeparator, kRefreshTimer, kAutoWrite };

    Kind kind_ = Kind::kTool;
    std::wstring toolName_;  // a tool's row name in the tool table
    int id_ = 0;             // the tool's command id, 8180 or 8181
    double minimumSeconds_ = 0;  // the refresh control's shortest period
    bool enabled_ = true;
};

// The main window's tool bar for a document, in the order it is built; the
// window adds each item and decides nothing itself.
class ToolBarModel {
public:
    static constexpr double kMinimumRefresh = 0.2;
    static constexpr double kDeveloperMinimumRefresh = 0.02;  // from level 4
    static constexpr double kSolvaneMinimumRefresh = 1.0;

    ToolBarModel(const DocumentFacts& document, const WindowFacts& window);

    // An oscilloscope file has no tool bar.
    bool IsShown() const { return shown_; }
    const std::vector<ToolBarItem>& GetItems() const { return items_; }
    bool HasAutoWrite() const;

    // The enable steps of the menu actions reach tools and controls too.
    void Apply(const std::vector<MenuAction>& actions);

private:
    void AddTool(const wchar_t* name, ToolBarItem::Kind kind = ToolBarItem::Kind::kTool);
    void AddSeparator();

    bool shown_ = false;
    std::vector<ToolBarItem> items_;
};

// The refresh control's shortest period for the level and the family.
double MinimumRefreshSeconds(int accessLevel, bool solvaneDevice);

// "open save - connect ... - refresh:0.2 - autowrite", "!" before a
// disabled item; empty without a tool bar.
std::wstring DescribeToolBar(const ToolBarModel& model);

} // namespace app
