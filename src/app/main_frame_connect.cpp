// Connecting a drive through the port chooser, and taking the active
// device document offline and back with item 8063 or tool 6002.

#include "app/main_frame.h"

#include "app/port_history.h"
#include "documents/port_choice_rules.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

namespace id = app::menu_id;
namespace texts = zkx::texts::application;

constexpr int kAnyFamily = 0;

} // namespace

void MainFrame::OnConnect(wxCommandEvent&)
{
    wxString portString;
    zkx::ReadWindowString(this, zkx::kLastPortKey, portString);
    if (CurrentFrameDialogs().ChoosePort(this, portString, kAnyFamily) == wxID_OK)
        OpenDevicePort(portString);
}

void MainFrame::OpenDevicePort(const wxString& portString)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    manager->CreateDocument(portString, wxDOC_SILENT);
    zkx::WriteWindowString(this, zkx::kLastPortKey, portString);
    RemovePortSchemeFromHistory(*manager, portString);
}

void MainFrame::OnDisconnect(wxCommandEvent&)
{
    if (wxMenuBar* menuBar = GetMenuBar(); menuBar && menuBar->FindItem(id::kDisconnect))
        SetOffline(menuBar->IsChecked(id::kDisconnect));
}

void MainFrame::OnDisconnectTool(wxCommandEvent&)
{
    if (wxToolBar* toolBar = GetToolBar(); toolBar && toolBar->FindById(id::kDisconnectTool))
        SetOffline(toolBar->GetToolState(id::kDisconnectTool));
}

void MainFrame::SetOffline(bool offline)
{
    InverterDocument* document = GetInverterDocument();
    wxToolBar* toolBar = GetToolBar();
    wxMenuBar* menuBar = GetMenuBar();
    if (!document || !document->Core().HasDevicePort() || !toolBar || !toolBar->FindById(id::kDisconnectTool) ||
        !menuBar || !menuBar->FindItem(id::kDisconnect))
        return;
    const zkx::ResText& shortHelp = offline ? texts::HelpToolReconnect : texts::HelpToolDisconnect;
    const zkx::ResText& longHelp = offline ? texts::HelpFileReconnect : texts::HelpDeviceDisconnect;
    toolBar->SetToolShortHelp(id::kDisconnectTool, wxString(shortHelp.GetText()));
    toolBar->SetToolLongHelp(id::kDisconnectTool, wxString(longHelp.GetText()));
    toolBar->ToggleTool(id::kDisconnectTool, offline);
    menuBar->Check(id::kDisconnect, offline);
    if (offline)
        document->Core().ShutDownComThread();
    else
        document->Core().Reconnect();
}
