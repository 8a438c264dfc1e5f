/*
 * Turns a command text into a plain action value, and such a value into one line of text. The
 * parsed command name is looked up in the pane table first and then in a chain of comparisons for
 * the remaining commands. The action starts as kNone and is filled in when a branch accepts the
 * command, so an unknown name or an absent document leaves it at its defaults. No state is kept
 * between calls.
 */
#include "app/model/panel_command.h"

#include "app/model/panel_names.h"
#include "zk/command/command_string.h"

#include <array>

namespace app {
namespace {

using ActionKind = PanelCommandAction::Kind;

// The error-state tool window of the document: its view name and frame type.
constexpr wchar_t kErrorStateViewName[] = L"errState";
constexpr int32_t kErrorStateFrameType = 3;

// The lookup compares the name with a std::wstring, so it must not be null. Removing a row without
// lowering the array size of 12 would leave a null name at the end.
struct PaneRow {
    const wchar_t* name;
    CommandPane pane;
};

// The pane commands in table order; the names of the other commands follow
// them in the dispatch below.
constexpr std::array<PaneRow, 12> kPaneRows{{
    {panel_names::kParameterPanel, CommandPane::kParameter},
    {panel_names::kScopePanel, CommandPane::kScope},
    {panel_names::kInternalScopePanel, CommandPane::kInternalScope},
    {panel_names::kActualValuesPanel, CommandPane::kActualValues},
    {panel_names::kErrorPanel, CommandPane::kErrorState},
    {panel_names::kControlPanel, CommandPane::kControl},
    {panel_names::kEmptyPanel, CommandPane::kEmptySchematic},
    {panel_names::kDeveloper, CommandPane::kDeveloper},
    {panel_names::kSimulation, CommandPane::kSimulation},
    {panel_names::kDeviceUtilization, CommandPane::kDeviceUtilization},
    {panel_names::kMultiPump, CommandPane::kMultiPump},
    {panel_names::kCockpit, CommandPane::kCockpit},
}};

// Only the Parameter pane takes an argument and needs exactly one; the
// cockpit refuses any; the others ignore theirs.
bool PaneArgumentsFit(CommandPane pane, int argumentCount)
{
    switch (pane) {
    case CommandPane::kParameter: return argumentCount == 1;
    case CommandPane::kCockpit: return argumentCount == 0;
    default: return true;
    }
}

// Text and pane are stored before the arguments are checked, so a kTaskOnly action carries them
// too: "parameterpanel(2,33)" has two arguments and ends as kTaskOnly with its text kept.
PanelCommandAction DispatchPane(const zk::CommandString& command, CommandPane pane)
{
    PanelCommandAction action;
    action.taskText_ = command.GetText();
    action.pane_ = pane;
    if (!PaneArgumentsFit(pane, command.GetArgumentCount())) {
        action.kind_ = ActionKind::kTaskOnly;
        return action;
    }
    action.kind_ = ActionKind::kPane;
    // The other panes leave number_ at -1 even when an argument was given, as in "scopepanel(1)".
    if (pane == CommandPane::kParameter)
        action.number_ = command.GetArgumentAsLong();
    return action;
}

// A new enumerator needs a case here, or its description line shows an empty pane name.
const wchar_t* PaneName(CommandPane pane)
{
    switch (pane) {
    case CommandPane::kParameter: return L"Parameter";
    case CommandPane::kScope: return L"Scope";
    case CommandPane::kInternalScope: return L"InternalScope";
    case CommandPane::kActualValues: return L"ActualValues";
    case CommandPane::kErrorState: return L"ErrorState";
    case CommandPane::kControl: return L"Control";
    case CommandPane::kEmptySchematic: return L"EmptySchematic";
    case CommandPane::kDeveloper: return L"Developer";
    case CommandPane::kSimulation: return L"Simulation";
    case CommandPane::kDeviceUtilization: return L"DeviceUtilization";
    case CommandPane::kMultiPump: return L"MultiPump";
    case CommandPane::kCockpit: return L"Cockpit";
    }
    return L"";
}

} // namespace

PanelCommandAction DispatchPanelCommand(const std::wstring& commandText, bool hasDocument)
{
    PanelCommandAction action;
    if (!hasDocument)
        return action;
    const zk::CommandString command(commandText);
    const std::wstring& name = command.GetName();
    // Whole names are compared, so "parameterpanel" is found here while "parameter" runs through
    // to the chain below.
    for (const PaneRow& row : kPaneRows) {
        if (name == row.name)
            return DispatchPane(command, row.pane);
    }

    const bool single = command.GetArgumentCount() == 1;
    if (name == panel_names::kErrorWindow) {
        action.kind_ = ActionKind::kToolWindow;
        action.text_ = kErrorStateViewName;
        action.frameType_ = kErrorStateFrameType;
    } else if (name == panel_names::kParameter) {
        // Without exactly one argument the kind stays kNone, so "parameter(7,8)" gives no action;
        // the schematic and deviceconnect branches work the same way.
        if (single) {
            action.kind_ = ActionKind::kParameterDialog;
            action.number_ = command.GetArgumentAsLong();
        }
    } else if (name == panel_names::kSchematic) {
        if (single) {
            action.kind_ = ActionKind::kSchematicDialog;
            action.text_ = command.GetArgument();
        }
    } else if (name == panel_names::kAddToSideBar) {
        // The kind is set whatever the arguments, and hasSingleArgument_ tells whether number_
        // counts. A -1 in number_ does not tell that, as it may also come from a single argument
        // that is not a number.
        action.kind_ = ActionKind::kAddToSideBar;
        action.hasSingleArgument_ = single;
        action.number_ = command.GetArgumentAsLong();
    } else if (name == panel_names::kSetSideBarName) {
        action.kind_ = ActionKind::kSetSideBarName;
        action.hasSingleArgument_ = single;
        // Stays empty for "setsidebarname(a,b)", so no part of an unfitting argument list is taken
        // as the name.
        action.text_ = single ? command.GetArgument() : std::wstring();
    } else if (name == panel_names::kDeviceConnect) {
        if (single) {
            action.kind_ = ActionKind::kDeviceConnect;
            action.text_ = command.GetArgument();
        }
    }
    return action;
}

std::wstring DescribePanelCommandAction(const PanelCommandAction& action)
{
    const std::wstring number = std::to_wstring(action.number_);
    switch (action.kind_) {
    case ActionKind::kNone: return L"none";
    case ActionKind::kTaskOnly: return L"task-only " + action.taskText_;
    case ActionKind::kPane: {
        std::wstring line = std::wstring(L"pane ") + PaneName(action.pane_);
        // The group is shown for this pane alone because DispatchPane reads number_ for no other.
        if (action.pane_ == CommandPane::kParameter)
            line += L" group=" + number;
        return line + L" task=" + action.taskText_;
    }
    case ActionKind::kToolWindow: return L"window " + action.text_ + L" " + std::to_wstring(action.frameType_);
    case ActionKind::kParameterDialog: return L"dialog parameter " + number;
    case ActionKind::kSchematicDialog: return L"dialog schematic " + action.text_;
    // The "-" stands for a missing or surplus argument and differs from "-1", which a single
    // argument that is not a number gives.
    case ActionKind::kAddToSideBar: return L"sidebar-add " + (action.hasSingleArgument_ ? number : std::wstring(L"-"));
    case ActionKind::kSetSideBarName:
        return action.hasSingleArgument_ ? L"sidebar-name " + action.text_ : std::wstring(L"sidebar-name -");
    case ActionKind::kDeviceConnect: return L"deviceconnect " + action.text_;
    }
    // Reached only by a value outside the enumerators, since the cases above cover them all.
    return L"none";
}

} // namespace app
