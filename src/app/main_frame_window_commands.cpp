#include "app/main_frame.h"

#include "app/template_host.h"
#include "documents/ui/frame_dialogs.h"
#include "documents/ui/inverter_document.h"
#include "documents/ui/inverter_view.h"
#include "documents/ui/inverter_view_parameter.h"
#include "documents/ui/window_makers.h"
#include "drives/dravik/document/dravik_parameter_templates.h"
#include "drives/solvane/solvane_parameter_templates.h"
#include "zkx/language_ui/language_loading.h"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/utils.h>

void MainFrame::OpenToolWindow(const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateInverterView(document, frameType);
}

void MainFrame::OpenParameterWindow(const wxString& viewName, int32_t frameType)
{
    InverterDocument* document = GetInverterDocument();
    if (!document || ActivateNamedView(document, viewName))
        return;
    CreateParameterView(document, frameType);
}

void MainFrame::CloseDocumentWindows()
{
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    // A closing frame takes its view out of the document's list.
    const wxList views = document->GetViews();
    for (wxObject* object : views) {
        auto* view = static_cast<wxView*>(object);
        if (view->GetViewName() == "InverterViewMain")
            continue;
        wxWindow* frame = view->GetFrame();
        if (frame && !frame->Close())
            return;
    }
}

void MainFrame::OnLanguage(wxCommandEvent&)
{
    if (!CurrentFrameDialogs().ChooseLanguage(this))
        return;
    wxBusyCursor busy;
    zkx::SelectStartupLanguage(this);
    if (auto* app = dynamic_cast<TemplateHost*>(wxApp::GetInstance()))
        app->BuildFileFilters();
    dravik::InvalidateDravikTemplates();
    Solvane::InvalidateSolvaneTemplates();
    Solvane::InvalidateSolvaneETemplates();
    // Every window is rebuilt with the new texts.
    RecreateEveryMainFrame(true);
}

void MainFrame::OnCloseAll(wxCommandEvent&)
{
    CloseDocumentWindows();
}

void MainFrame::OnPayback(wxCommandEvent&)
{
    CurrentWindowMakers().RunDialog(WindowKey::ATBAmortisationDialog, DialogRequest());
}

void MainFrame::OnIgnoredCommand(wxCommandEvent&) {}

void MainFrame::OnSelfCommissioning(wxCommandEvent&)
{
    // The wizard is for a document only.
    if (GetInverterDocument())
        CurrentWindowMakers().RunDialog(WindowKey::SelfCommissioning, DialogRequest());
}

void MainFrame::OnCloseDocument(wxCommandEvent&)
{
    // The document manager closes the active document.
    wxQueueEvent(this, new wxCommandEvent(wxEVT_MENU, wxID_CLOSE));
}
