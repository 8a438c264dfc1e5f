// Connecting a drive through the port chooser, and taking the active
// device document offline and back with item 8063 or tool 6002.

#include "app/frame_commands.h"
#include "app/main_frame.h"

#include "app/port_history.h"
#include "documents/port_choice_rules.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/menu.h>
#include <wx/toolbar.h>

namespace {

namespace id = app::menu_id;
namespace texts = zkx::texts::application;

constexpr int kAnyFamily = 0;

// Item 8063 and tool 6002 both show whether the document is offline.
void SetOffline(MainFrame& frame, bool offline)
{
    InverterDocument* document = frame.GetInverterDocument();
    wxToolBar* toolBar = frame.GetToolBar();
    wxMenuBar* menuBar = frame.GetMenuBar();
    // Document with a port, tool and menu item must all be there; otherwise neither the marks nor
    // the connection are touched here.
    if (!document || !document->Core().Connection().HasDevicePort() || !toolBar || !toolBar->FindById(id::kDisconnectTool) ||
        !menuBar || !menuBar->FindItem(id::kDisconnect))
        return;
    // The help names what the next click does: while offline it offers to reconnect.
    const zkx::ResText& shortHelp = offline ? texts::HelpToolReconnect : texts::HelpToolDisconnect;
    const zkx::ResText& longHelp = offline ? texts::HelpFileReconnect : texts::HelpDeviceDisconnect;
    toolBar->SetToolShortHelp(id::kDisconnectTool, wxString(shortHelp.GetText()));
    toolBar->SetToolLongHelp(id::kDisconnectTool, wxString(longHelp.GetText()));
    // The click changed only the control that was used; setting both brings the other one in step.
    toolBar->ToggleTool(id::kDisconnectTool, offline);
    menuBar->Check(id::kDisconnect, offline);
    if (offline)
        document->Core().Connection().ShutDownComThread();
    else
        document->Core().Link().Reconnect();
}

// Opens the port's device document; the port is remembered for the next
// Connect and no port stays in the recent files.
void OpenDevicePort(MainFrame& frame, const wxString& portString)
{
    wxDocManager* manager = frame.GetDocumentManager();
    if (!manager)
        return;
    manager->CreateDocument(portString, wxDOC_SILENT);
    // Stored whatever CreateDocument answered, so the chooser starts from this port next time even
    // if it did not open.
    zkx::WriteWindowString(&frame, zkx::kLastPortKey, portString);
    RemovePortSchemeFromHistory(*manager, portString);
}

// The same string carries the last port into the chooser and the chosen one out. Cancelling leaves
// the stored port as it was.
void ConnectThroughPortChooser(MainFrame& frame)
{
    wxString portString;
    zkx::ReadWindowString(&frame, zkx::kLastPortKey, portString);
    if (CurrentFrameDialogs().ChoosePort(&frame, portString, kAnyFamily) == wxID_OK)
        OpenDevicePort(frame, portString);
}

// wxWidgets has flipped the item before the command arrives, so its mark is already the wanted
// state: checked means go offline. The item is looked up first because IsChecked asserts on an id
// that is missing.
void DisconnectByMenu(MainFrame& frame)
{
    if (wxMenuBar* menuBar = frame.GetMenuBar(); menuBar && menuBar->FindItem(id::kDisconnect))
        SetOffline(frame, menuBar->IsChecked(id::kDisconnect));
}

void DisconnectByTool(MainFrame& frame)
{
    if (wxToolBar* toolBar = frame.GetToolBar(); toolBar && toolBar->FindById(id::kDisconnectTool))
        SetOffline(frame, toolBar->GetToolState(id::kDisconnectTool));
}

} // namespace

void AddConnectCommands(FrameCommands& commands)
{
    // Tool and menu item have separate handlers since each reads the wanted state from its own
    // control; both end in SetOffline.
    commands.Add(id::kConnect, ConnectThroughPortChooser);
    commands.Add(id::kDisconnectTool, DisconnectByTool);
    commands.Add(id::kDisconnect, DisconnectByMenu);
}
