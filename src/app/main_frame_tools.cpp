/*
 * Reads the list of external tools for the menu, and runs the tool or opens the manual whose menu
 * id was chosen. An id becomes an index into its list by subtracting the first id of its range. A
 * tool that waits takes a connected document offline before it starts and reconnects it
 * afterwards.
 */
#include "app/main_frame_menus.h"

#include "app/main_frame.h"
#include "app/error_box.h"
#include "app/model/main_menu_model.h"
#include "app/tool_program.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "zk/app/app_services.h"
#include "zk/platform/program_file.h"
#include "zk/restext/error_texts.h"

#include <wx/toolbar.h>
#include <wx/weakref.h>

namespace {

namespace id = app::menu_id;

constexpr wchar_t kToolListFile[] = L"tools.csv";

void PressDisconnectTool(wxToolBar* toolBar, bool pressed)
{
    if (toolBar && toolBar->FindById(id::kDisconnectTool))
        toolBar->ToggleTool(id::kDisconnectTool, pressed);
}

} // namespace

std::vector<app::ToolLine> MainFrameMenus::CreateToolsMenu()
{
    const std::wstring path = zk::CurrentAppServices().GetDeveloperPath(kToolListFile);
    app::ToolList list;
    switch (app::ReadToolList(path, list)) {
    case app::ToolListRead::kRead: break;
    // A missing list is no error: no box, no tools.
    case app::ToolListRead::kMissing: return {};
    case app::ToolListRead::kUnreadable:
        ShowErrorBox(&frame_, zkx::texts::application::E1003.Format1(path));
        return {};
    }
    // Refused lines are reported one by one and do not keep the good ones from the menu.
    for (const app::ToolLine& refused : list.refused_)
        ShowErrorBox(&frame_, app::FormatToolLineError(refused));
    return list.tools_;
}

void MainFrameMenus::OnRunTool(wxCommandEvent& event)
{
    // An id below kFirstTool turns into a huge index, so the one comparison rejects both ends.
    const auto index = static_cast<size_t>(event.GetId() - id::kFirstTool);
    if (index >= toolList_.size())
        return;
    // A copy, so the command stays valid if toolList_ changes while a waiting tool runs.
    const app::ToolLine tool = toolList_[index];
    if (!tool.Waits()) {
        RunTool(tool.command_, false);
        return;
    }
    // The tool may want the drive's port: the document lets go of it for
    // as long as the tool runs.
    const wxWeakRef<InverterDocument> document = frame_.GetInverterDocument();
    // Remembered from before the run, so a document that was already offline is not connected
    // afterwards.
    const bool disconnected = document && document->Core().Link().IsConnected();
    if (disconnected) {
        document->Core().Connection().ShutDownComThread();
        PressDisconnectTool(frame_.GetToolBar(), true);
    }
    RunTool(tool.command_, true);
    // The document may have gone while the tool ran.
    if (disconnected && document) {
        document->Core().Link().Reconnect();
        PressDisconnectTool(frame_.GetToolBar(), false);
    }
}

void MainFrameMenus::RunTool(const wxString& command, bool wait)
{
    const wxString path = ResolveToolPath(command, wxString(zk::platform::ProgramFile().parent_path().wstring()));
    if (!StartToolProgram(path, wait))
        ShowErrorBox(&frame_, zkx::texts::application::E1003.Format1(path.ToStdWstring()));
}

void MainFrameMenus::OnManual(wxCommandEvent& event)
{
    const auto index = static_cast<size_t>(event.GetId() - id::kFirstManual);
    if (index >= manuals_.size())
        return;
    CurrentFrameDialogs().OpenInDefaultApplication(manuals_[index]);
}
