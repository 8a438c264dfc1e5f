// The Window and Extra menus' commands on the main window and the active
// document's windows: language, closing, payback, the wizard, reading a
// connecting drive and About.

#include "app/frame_commands.h"

#include "app/frame_transfers.h"
#include "app/main_frame.h"
#include "app/main_frame_windows.h"
#include "app/template_host.h"
#include "documents/read_request.h"
#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "shell/inverter_view.h"
#include "shell/inverter_view_parameter.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/solvane/document/solvane_parameter_templates.h"
#include "zk/message/message_style.h"
#include "zkx/app_ui/about_dialog.h"
#include "zkx/language_ui/language_loading.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/utils.h>

namespace {

// A cancelled choice changes nothing. Otherwise the language is loaded first, then the file
// filters and templates are renewed, and the windows come last, because they are rebuilt from all
// of these.
void ChangeLanguage(MainFrame& frame)
{
    if (!CurrentFrameDialogs().ChooseLanguage(&frame))
        return;
    // Shows until the function ends, so it covers the rebuilding of the windows too.
    wxBusyCursor busy;
    zkx::SelectStartupLanguage(&frame);
    if (auto* app = dynamic_cast<TemplateHost*>(wxApp::GetInstance()))
        app->BuildFileFilters();
    dravik::InvalidateDravikTemplates();
    Solvane::InvalidateSolvaneTemplates();
    Solvane::InvalidateSolvaneETemplates();
    // Every window is rebuilt with the new texts.
    RecreateEveryMainFrame(frame, true);
}

void CloseAllDocumentWindows(MainFrame& frame)
{
    CloseDocumentWindows(frame);
}

void ShowPayback(MainFrame& frame)
{
    CurrentWindowMakers().RunDialog(WindowKey::ATBAmortisationDialog, DialogRequest(frame));
}

void StartSelfCommissioning(MainFrame& frame)
{
    // The wizard is for a document only.
    if (frame.GetInverterDocument())
        CurrentWindowMakers().RunDialog(WindowKey::SelfCommissioning, DialogRequest(frame));
}

void CloseActiveDocument(MainFrame& frame)
{
    // The document manager closes the active document.
    wxQueueEvent(&frame, new wxCommandEvent(wxEVT_MENU, wxID_CLOSE));
}

void ShowAbout(MainFrame& frame)
{
    zkx::AboutDialog dialog(&frame, wxString(), "frame");
    dialog.ShowModal();
}

// Reads the device document's parameter list and parameters through the frame's transfers;
// StartMmiRead follows only on kOk. The event's client data is only compared with the core's
// address, not followed; without client data the document now shown is read.
void ReadConnectingDrive(MainFrame& frame, wxCommandEvent& event)
{
    InverterDocument* document = frame.GetDeviceDocument();
    if (!document || frame.IsClosing())
        return;
    zkx::InverterDocumentCore& core = document->Core();
    // A posted request names its document: it belongs to the window that
    // still shows that document.
    if (event.GetClientData() && event.GetClientData() != &core)
        return;
    FrameTransfers& transfers = CurrentFrameTransfers();
    // The steps capture locals by reference, so they must not be kept beyond this call.
    const ReadSteps steps{
        [&](zkx::InverterDocumentCore& read) { return transfers.ReadParameterList(&frame, read); },
        [&](zkx::InverterDocumentCore& read) { return transfers.ReadParameters(&frame, read); }};
    if (ReadDocumentParameters(core, steps) == zk::message_id::kOk)
        core.Drive().StartMmiRead();
}

} // namespace

// A window is created only when ActivateNamedView returns false, so a view already open under that
// name does not get a second one. Without a document nothing happens.
void OpenToolWindow(MainFrame& frame, const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateInverterView(document, frameType);
}

// Follows the same path as OpenToolWindow, but creates a parameter view.
void OpenParameterWindow(MainFrame& frame, const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateParameterView(document, frameType);
}

// Closes the windows one after another and stops at the first that refuses, leaving it and the
// later ones open. The 'InverterViewMain' view is passed over, and so is a view without a frame.
void CloseDocumentWindows(MainFrame& frame)
{
    InverterDocument* document = frame.GetInverterDocument();
    if (!document)
        return;
    // A closing frame takes its view out of the document's list.
    const wxList views = document->GetViews();
    for (wxObject* object : views) {
        auto* view = static_cast<wxView*>(object);
        if (view->GetViewName() == "InverterViewMain")
            continue;
        wxWindow* window = view->GetFrame();
        if (window && !window->Close())
            return;
    }
}

// With rebuildTemplates a document's templates are renewed before its frame is recreated, so the
// new windows find the new ones. Among the other frames, closing ones and those that are no
// MainFrame are skipped.
void RecreateEveryMainFrame(MainFrame& frame, bool rebuildTemplates)
{
    const auto recreate = [rebuildTemplates](MainFrame& main, bool onTop) {
        if (InverterDocument* document = main.GetInverterDocument(); document && rebuildTemplates)
            document->Core().Templates().RebuildTemplates();
        main.RecreateFrame(onTop);
    };
    // This window last, so it ends on top.
    const std::vector<zkx::DocFrame*> frames = zkx::DocFrame::GetFrames();
    // Walks the copy taken above, so a change to the program's own list during recreation does not
    // disturb the loop.
    for (zkx::DocFrame* other : frames)
        if (auto* main = dynamic_cast<MainFrame*>(other); main && main != &frame && !main->IsClosing())
            recreate(*main, false);
    recreate(frame, true);
}

// The document is null when the frame has none; ShowPayback passes that on, while
// StartSelfCommissioning checks beforehand.
WindowRequest DialogRequest(MainFrame& frame)
{
    WindowRequest request;
    request.document = frame.GetInverterDocument();
    request.parent = &frame;
    request.name = "frame";
    return request;
}

// Ties each id to a function that gets the frame, and the event too where it asks for it, as
// ReadConnectingDrive does.
void AddWindowCommands(FrameCommands& commands)
{
    namespace id = app::menu_id;
    commands.Add(wxID_ABOUT, ShowAbout);
    commands.Add(MainFrame::kReadCommandId, ReadConnectingDrive);
    commands.Add(id::kLanguage, ChangeLanguage);
    commands.Add(id::kCloseAll, CloseAllDocumentWindows);
    commands.Add(MainFrame::kPaybackId, ShowPayback);
    // The help contents and index, and three tools, are taken and do nothing.
    commands.AddRange(MainFrame::kFirstIgnoredId, MainFrame::kLastIgnoredId, [](MainFrame&, wxCommandEvent&) {});
    commands.AddRange(MainFrame::kFirstIgnoredToolId, MainFrame::kLastIgnoredToolId, [](MainFrame&, wxCommandEvent&) {});
    commands.Add(id::kCommissioning, StartSelfCommissioning);
    commands.Add(id::kCloseDevice, CloseActiveDocument);
}
