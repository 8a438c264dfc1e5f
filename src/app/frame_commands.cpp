/*
 * Builds the table of menu commands and turns its rows into event bindings on the frame.
 * MakeMainFrameCommands collects the rows from four subject functions, and BindFrameCommands
 * copies each handler into its binding, so the table may be gone afterwards.
 */
#include "app/frame_commands.h"

#include "app/main_frame.h"
#include "shell/inverter_document.h"

void FrameCommands::Add(int id, FrameCommand::Handler run, FrameCommand::EnableRule enabled)
{
    rows_.push_back(FrameCommand{id, id, std::move(run), enabled});
}

void FrameCommands::AddRange(int firstId, int lastId, FrameCommand::Handler run)
{
    rows_.push_back(FrameCommand{firstId, lastId, std::move(run), nullptr});
}

void FrameCommands::Add(int id, void (*run)(MainFrame&), FrameCommand::EnableRule enabled)
{
    Add(id, [run](MainFrame& frame, wxCommandEvent&) { run(frame); }, enabled);
}

void BindFrameCommands(MainFrame& frame, const FrameCommands& commands)
{
    for (const FrameCommand& command : commands.Rows()) {
        // The toolkit takes wxID_ANY as a last id to mean no range: a row 10 to 10 binds id 10
        // alone, while a row 10 to 14 binds all five.
        const int lastId = command.lastId == command.firstId ? wxID_ANY : command.lastId;
        frame.Bind(
            wxEVT_MENU, [&frame, run = command.run](wxCommandEvent& event) { run(frame, event); }, command.firstId,
            lastId);
        // A row without a rule gets no update handler, so nothing here overrides the state the
        // menu model gives it.
        if (const FrameCommand::EnableRule enabled = command.enabled)
            frame.Bind(
                wxEVT_UPDATE_UI, [&frame, enabled](wxUpdateUIEvent& event) { event.Enable(enabled(frame)); },
                command.firstId, lastId);
    }
}

bool HasInverterDocument(const MainFrame& frame)
{
    return frame.GetInverterDocument() != nullptr;
}

FrameCommands MakeMainFrameCommands()
{
    FrameCommands commands;
    AddConnectCommands(commands);
    AddDeviceCommands(commands);
    AddFileCommands(commands);
    AddWindowCommands(commands);
    return commands;
}
