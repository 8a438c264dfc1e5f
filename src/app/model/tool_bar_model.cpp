/*
 * Decides the contents of the main window's tool bar from the document and window facts, as a flat
 * list of tools, separators and two controls. The list is built once in the constructor and its
 * order is the order on screen. Later only the enabled state changes, when menu actions are
 * applied to items with the same command id. The text form at the end writes the whole list on one
 * line, so that it can be compared.
 */
#include "app/model/tool_bar_model.h"

#include "app/model/brand_file_texts.h"
#include "panels/model/tools/tool_table.h"
#include "zk/platform/c_locale.h"
#include "zk/value/number_print.h"

#include <algorithm>

namespace app {
namespace {

constexpr int kDisconnectToolLevel = 3;
constexpr int kDeveloperToolLevel = 4;
constexpr int kFastRefreshLevel = 4;
// Bit 0x02 of byte 2: the drive runs several pumps.
constexpr std::size_t kMultiPumpByte = 2;
constexpr std::uint8_t kMultiPumpMask = 0x02;

} // namespace

double MinimumRefreshSeconds(int accessLevel, bool solvaneDevice)
{
    // The family goes before the level: a Solvane device keeps 1.0 s even at level 5, where
    // another device may go down to 0.02 s.
    if (solvaneDevice)
        return ToolBarModel::kSolvaneMinimumRefresh;
    return accessLevel >= kFastRefreshLevel ? ToolBarModel::kDeveloperMinimumRefresh : ToolBarModel::kMinimumRefresh;
}

ToolBarModel::ToolBarModel(const DocumentFacts& document, const WindowFacts& window)
{
    // Each document fact below is combined with this flag, directly or through port and
    // parameters, because facts may already be set on a document that is not ready. Such a
    // document gets just open, save and connect, even if its port fact is true.
    const bool ready = document.IsReady();
    const DocumentFacts& d = document;
    // Leaving before shown_ is set keeps the item list empty too, so both ways of asking agree
    // that there is no bar.
    if (ready && d.IsOscilloscopeFile())
        return;
    shown_ = true;
    const bool port = ready && d.hasDevicePort_;
    const bool dravikDevice = ready && d.class_ == DocumentClass::kDravikDevice;
    const bool solvaneDevice = ready && d.class_ == DocumentClass::kSolvaneDevice;
    const bool parameters = ready && d.hasParameters_;
    const bool actualValues = ready && d.hasActualValues_;
    const bool errorHistory = ready && d.hasErrorHistory_;
    const int level = window.accessLevel_;

    AddTool(L"open");
    AddTool(L"save");
    AddSeparator();
    AddTool(L"connect");
    if (port && level >= kDisconnectToolLevel)
        AddTool(L"disconnect", ToolBarItem::Kind::kCheckTool);
    // A device document can be written without a port of its own, so a parameter file gets this
    // tool while read stays away.
    if (dravikDevice || solvaneDevice || port)
        AddTool(L"write");
    if (port)
        AddTool(L"read");
    if (ready && d.IsDownloadableFile())
        AddTool(L"download");
    // The separator is added only when at least one of the three tools follows it. A motor file
    // with none of them ends with "connect download" and no trailing separator.
    if (parameters || actualValues || errorHistory) {
        AddSeparator();
        if (parameters)
            AddTool(L"para");
        if (actualValues)
            AddTool(L"actval");
        if (errorHistory)
            AddTool(L"error");
    }
    if (port && d.hasControlValues_ && BrandOffersControl(window.vendor_, level))
        AddTool(L"control");
    if (ready && d.hasIotData_ && dravikDevice)
        AddTool(L"deviceutilization");
    if (ready && d.hasLutData_ && dravikDevice && level >= kDeveloperToolLevel)
        AddTool(L"developer");
    if (ready && d.hasDeviceScope_)
        AddTool(L"oscilloscope");
    if (ready && d.hasInternalScope_)
        AddTool(L"internal oscilloscope");
    if (parameters && d.HasFeatureFlag(kMultiPumpByte, kMultiPumpMask))
        AddTool(L"multipump");
    // The two controls and the separator before each depend on the port alone, so a bar for a file
    // ends with its last tool.
    if (port) {
        AddSeparator();
        ToolBarItem refresh;
        refresh.kind_ = ToolBarItem::Kind::kRefreshTimer;
        refresh.id_ = menu_id::kRefreshTimer;
        refresh.minimumSeconds_ = MinimumRefreshSeconds(level, solvaneDevice);
        items_.push_back(refresh);
        AddSeparator();
        ToolBarItem autoWrite;
        autoWrite.kind_ = ToolBarItem::Kind::kAutoWrite;
        autoWrite.id_ = menu_id::kAutoWriteCheckBox;
        items_.push_back(autoWrite);
    }
}

void ToolBarModel::AddTool(const wchar_t* name, ToolBarItem::Kind kind)
{
    ToolBarItem item;
    item.kind_ = kind;
    item.toolName_ = name;
    // The id comes from the tool table by name, and Apply later finds the item through it, so the
    // name must be one the table knows.
    item.id_ = panels::ToolTableEntry(name).GetCommandId();
    items_.push_back(std::move(item));
}

void ToolBarModel::AddSeparator()
{
    ToolBarItem item;
    item.kind_ = ToolBarItem::Kind::kSeparator;
    items_.push_back(item);
}

bool ToolBarModel::HasAutoWrite() const
{
    return std::any_of(items_.begin(), items_.end(),
                       [](const ToolBarItem& item) { return item.kind_ == ToolBarItem::Kind::kAutoWrite; });
}

void ToolBarModel::Apply(const std::vector<MenuAction>& actions)
{
    for (const MenuAction& action : actions) {
        // Actions of other kinds are skipped, and an enable action whose id no item carries
        // changes nothing.
        if (action.kind_ != MenuAction::Kind::kEnable)
            continue;
        for (ToolBarItem& item : items_) {
            // Separators keep the default id 0 and are left out, so an action with id 0 cannot
            // mark one as disabled.
            if (item.kind_ != ToolBarItem::Kind::kSeparator && item.id_ == action.id_)
                item.enabled_ = action.on_;
        }
    }
}

std::wstring DescribeToolBar(const ToolBarModel& model)
{
    std::wstring line;
    for (const ToolBarItem& item : model.GetItems()) {
        if (!line.empty())
            line += L' ';
        if (!item.enabled_)
            line += L'!';
        switch (item.kind_) {
        case ToolBarItem::Kind::kTool:
        case ToolBarItem::Kind::kCheckTool: line += item.toolName_; break;
        case ToolBarItem::Kind::kSeparator: line += L'-'; break;
        case ToolBarItem::Kind::kRefreshTimer: {
            // The search below relies on a point as the decimal sign; a text such as "0,2" would
            // wrongly gain ".0". A whole number printed as "1" becomes "1.0", while "0.02" stays
            // as it is.
            const zk::CLocaleScope numbers(zk::LocaleCategory::Numeric);
            std::wstring seconds = zk::DoubleToText(item.minimumSeconds_);
            if (seconds.find(L'.') == std::wstring::npos)
                seconds += L".0";
            line += L"refresh:" + seconds;
            break;
        }
        case ToolBarItem::Kind::kAutoWrite: line += L"autowrite"; break;
        }
    }
    return line;
}

} // namespace app
