/*
 * Carries out one command text per event. DispatchPanelCommand turns the text, and whether there
 * is a document, into an action, and the switch runs that action with the fields its kind uses. No
 * path calls Skip, so the event ends here even when the text yields kNone.
 */
#include "app/main_frame.h"

#include "app/main_frame_windows.h"
#include "app/model/panel_command.h"
#include "app/port_history.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/window_makers.h"
#include "model/device_port.h"
#include "zkx/widgets/command_event.h"

namespace {

using Kind = app::PanelCommandAction::Kind;

} // namespace

void MainFrame::OnCommandEvent(zkxCommandEvent& event)
{
    const std::wstring text = event.GetString().ToStdWstring();
    const app::PanelCommandAction action = app::DispatchPanelCommand(text, HasDocument());
    switch (action.kind_) {
    case Kind::kNone:
        return;
    case Kind::kTaskOnly:
        taskBar_.SetTaskText(action.taskText_);
        return;
    case Kind::kPane:
        taskBar_.SetTaskText(action.taskText_);
        CreatePane(action.pane_, action.number_);
        return;
    case Kind::kToolWindow:
        OpenToolWindow(*this, action.text_, action.frameType_);
        return;
    case Kind::kParameterDialog: {
        WindowRequest request = DialogRequest(*this);
        request.group = action.number_;
        CurrentWindowMakers().RunDialog(WindowKey::ParameterDialog, request);
        return;
    }
    case Kind::kSchematicDialog: {
        WindowRequest request = DialogRequest(*this);
        request.path = action.text_;
        CurrentWindowMakers().RunDialog(WindowKey::SchematicDialog, request);
        return;
    }
    case Kind::kAddToSideBar:
    case Kind::kSetSideBarName:
        // The side bar gets the original text, not the fields of the action.
        sideBar_.RunCommand(text);
        return;
    case Kind::kDeviceConnect: {
        // Another drive answered on the document's port: it becomes a new
        // document, opened the way a port on the command line is.
        zkx::DevicePort port(action.text_);
        port.SetType(zkx::DevicePort::Ziv);
        wxDocManager* manager = GetDocumentManager();
        if (!manager)
            return;
        // With a path given and wxDOC_SILENT the manager opens the port without asking for a file.
        manager->CreateDocument(port.ToString(), wxDOC_SILENT);
        // Opening can put the port into the recent files, so they are cleared of ports afterwards;
        // done earlier, the new entry would stay.
        RemovePortStringsFromHistory(*manager);
        return;
    }
    }
}
