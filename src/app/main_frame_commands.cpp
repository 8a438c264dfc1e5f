#include "app/main_frame.h"

#include "app/model/panel_command.h"
#include "app/port_history.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/window_makers.h"
#include "model/device_port.h"
#include "zkx/widgets/command_event.h"

namespace {

using Kind = app::PanelCommandAction::Kind;
using app::CommandPane;

} // namespace

WindowRequest MainFrame::DialogRequest()
{
    WindowRequest request;
    request.document = GetInverterDocument();
    request.parent = this;
    request.name = "frame";
    return request;
}

void MainFrame::OnCommandEvent(zkxCommandEvent& event)
{
    const std::wstring text = event.GetString().ToStdWstring();
    const app::PanelCommandAction action = app::DispatchPanelCommand(text, HasDocument());
    switch (action.kind_) {
    case Kind::kNone:
        return;
    case Kind::kTaskOnly:
        taskText_ = action.taskText_;
        return;
    case Kind::kPane:
        taskText_ = action.taskText_;
        CreateCommandPane(action.pane_, action.number_);
        return;
    case Kind::kToolWindow:
        OpenToolWindow(action.text_, action.frameType_);
        return;
    case Kind::kParameterDialog: {
        WindowRequest request = DialogRequest();
        request.group = action.number_;
        CurrentWindowMakers().RunDialog(WindowKey::ParameterDialog, request);
        return;
    }
    case Kind::kSchematicDialog: {
        WindowRequest request = DialogRequest();
        request.path = action.text_;
        CurrentWindowMakers().RunDialog(WindowKey::SchematicDialog, request);
        return;
    }
    case Kind::kAddToSideBar:
    case Kind::kSetSideBarName:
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
        manager->CreateDocument(port.ToString(), wxDOC_SILENT);
        RemovePortStringsFromHistory(*manager);
        return;
    }
    }
}

void MainFrame::CreateCommandPane(app::CommandPane pane, int filterGroup)
{
    switch (pane) {
    case CommandPane::kParameter: CreateParameterPane(filterGroup); break;
    case CommandPane::kScope: CreateScopePane(); break;
    case CommandPane::kInternalScope: CreateInternalScopePane(); break;
    case CommandPane::kActualValues: CreateActualValuesPane(); break;
    case CommandPane::kErrorState: CreateErrorStatePane(); break;
    case CommandPane::kControl: CreateControlPane(); break;
    case CommandPane::kEmptySchematic: CreateEmptySchematicPane(); break;
    case CommandPane::kDeveloper: CreateDeveloperPane(); break;
    case CommandPane::kSimulation: CreateSimulationPane(); break;
    case CommandPane::kDeviceUtilization: CreateDeviceUtilizationPane(); break;
    case CommandPane::kMultiPump: CreateMultiPumpPane(); break;
    case CommandPane::kCockpit: CreateCockpitPane(); break;
    }
}
