// Connecting a drive through the port chooser, and taking the active
// device document offline and back with item 8063 or tool 6002.

#include "app/main_frame.h"

#include "app/port_history.h"
#include "documents/choose_device_port.h"
#include "documents/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zk/restext/message_texts.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

namespace id = app::menu_id;
namespace texts = zkx::texts::application;

} // namespace

void MainFrame::OnConnect(wxCommandEvent&)
{
    zkx::WindowPortChooser windowChooser;
    zkx::PortChooser& chooser = portChooser_ ? *portChooser_ : windowChooser;
    std::wstring portString = chooser.ReadLastPort(this);
    if (!chooser.ChoosePort(this, texts::ConnectDlgTitle.GetText(), texts::ConnectDlgComPort.GetText(), portString, 0,
                            false))
        return;
    OpenDevicePort(portString);
}

void MainFrame::OpenDevicePort(const wxString& portString)
{
    wxDocManager* manager = GetDocumentManager();
    if (!manager)
        return;
    manager->CreateDocument(portString, wxDOC_SILENT);
    zkx::WindowPortChooser().StoreLastPort(this, portString.ToStdWstring());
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
