#include "app/main_frame.h"

#include "app/error_box.h"
#include "app/model/main_menu_model.h"
#include "app/tool_program.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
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

std::vector<app::ToolLine> MainFrame::CreateToolsMenu()
{
    const std::wstring path = zk::CurrentAppServices().GetDeveloperPath(kToolListFile);
    app::ToolList list;
    switch (app::ReadToolList(path, list)) {
    case app::ToolListRead::kRead: break;
    case app::ToolListRead::kMissing: return {};
    case app::ToolListRead::kUnreadable:
        ShowErrorBox(this, zkx::texts::application::E1003.Format1(path));
        return {};
    }
    for (const app::ToolLine& refused : list.refused_)
        ShowErrorBox(this, app::FormatToolLineError(refused));
    return list.tools_;
}

void MainFrame::OnRunTool(wxCommandEvent& event)
{
    const auto index = static_cast<size_t>(event.GetId() - id::kFirstTool);
    if (index >= toolList_.size())
        return;
    const app::ToolLine tool = toolList_[index];
    if (!tool.Waits()) {
        RunTool(tool.command_, false);
        return;
    }
    // The tool may want the drive's port: the document lets go of it for
    // as long as the tool runs.
    const wxWeakRef<InverterDocument> document = GetInverterDocument();
    const bool disconnected = document && document->Core().IsConnected();
    if (disconnected) {
        document->Core().ShutDownComThread();
        PressDisconnectTool(GetToolBar(), true);
    }
    RunTool(tool.command_, true);
    // The document may have gone while the tool ran.
    if (disconnected && document) {
        document->Core().Reconnect();
        PressDisconnectTool(GetToolBar(), false);
    }
}

void MainFrame::RunTool(const wxString& command, bool wait)
{
    const wxString path = ResolveToolPath(command, wxString(zk::platform::ProgramFile().parent_path().wstring()));
    if (!StartToolProgram(path, wait))
        ShowErrorBox(this, zkx::texts::application::E1003.Format1(path.ToStdWstring()));
}

void MainFrame::OnManual(wxCommandEvent& event)
{
    const auto index = static_cast<size_t>(event.GetId() - id::kFirstManual);
    if (index >= manuals_.size())
        return;
    CurrentFrameDialogs().OpenInDefaultApplication(manuals_[index]);
}
