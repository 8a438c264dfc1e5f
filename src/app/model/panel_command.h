#pragma once

// What the main window does with a command text that a pane, a layout, a
// control item or the task bar posts to it: decided here without a window,
// carried out by the window.

#include <cstdint>
#include <string>

namespace app {

enum class CommandPane {
    kParameter,
    kScope,
    kInternalScope,
    kActualValues,
    kErrorState,
    kControl,
    kEmptySchematic,
    kDeveloper,
    kSimulation,
    kDeviceUtilization,
    kMultiPump,
    kCockpit,
};

struct PanelCommandAction {
    enum class Kind {
        kNone,             // no document, unknown name or unfitting arguments of a non-pane command
        kTaskOnly,         // a pane command whose arguments do not fit: the task text changes, no pane
        kPane,             // task text, then the pane
        kToolWindow,       // the document's tool window of that view name and frame type
        kParameterDialog,  // modal, for one filter group
        kSchematicDialog,  // modal, for one schematic file
        kAddToSideBar,     // side bar shown; the control added with exactly one argument
        kSetSideBarName,   // side bar shown; the name stored with exactly one argument
        kDeviceConnect,    // a new device document on that port
    };

    Kind kind_ = Kind::kNone;
    // Pane commands keep the whole command text, also for kTaskOnly.
    std::wstring taskText_;
    CommandPane pane_ = CommandPane::kParameter;
    // Filter group of the Parameter pane and the parameter dialog, id of the
    // side-bar control: the single argument read in C notation, -1 when not
    // a number.
    int32_t number_ = -1;
    // Schematic file, side-bar name, port string; the view name of a tool window.
    std::wstring text_;
    int32_t frameType_ = 0;
    // The side-bar commands show the bar whatever their arguments; these say
    // whether the argument fits for the second step.
    bool hasSingleArgument_ = false;
};

// The first table row whose name matches acts; names are compared exactly.
PanelCommandAction DispatchPanelCommand(const std::wstring& commandText, bool hasDocument);

// One line for the probe: "pane Parameter group=33 task=parameterpanel(33)",
// "window errState 3", "dialog parameter 7", "dialog schematic x.xml",
// "task-only parameterpanel()", "none" and the like.
std::wstring DescribePanelCommandAction(const PanelCommandAction& action);

} // namespace app
