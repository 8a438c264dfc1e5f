/*
 * Builds the multi-pump frame: a status bar for the link and drive state, the menus and a scrolled
 * panel for the document. Listeners on the document's core bring changes of the drive state and
 * the end of a request cycle back as events, whose handlers refresh the display. A change of
 * document is passed on to the panel.
 */
#include "diagnostics/multipump_frame.h"

#include "diagnostics/model/error_state_ids.h"
#include "diagnostics/model/multipump_texts.h"
#include "diagnostics/multipump_panel.h"
#include "shell/inverter_document.h"

#include <wx/menu.h>
#include <wx/panel.h>

wxIMPLEMENT_CLASS(MultiPumpFrame, DiagnosticsToolFrame);

MultiPumpFrame::MultiPumpFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                               const wxString& name)
    : DiagnosticsToolFrame(document, view, parent, title, name, kManualsId, kFirstManualId)
{
    CreateFrameStatusBar();
    if (HasDrive())
        GetInverterDocument()->Core().Listeners().AddValueListener(GetListenerHandle(), kDriveStateEvent,
                                                       diagnostics::kDriveStateId);
    LabelManualsByFullPath();
    CreateFrameMenus(new wxMenu, diagnostics::texts::MultiPumpMenu.GetText());
    CreatePanel();
    RestoreGeometry(wxSize(kWidth, kHeight));
    if (InverterDocument* inverterDocument = GetInverterDocument())
        inverterDocument->Core().Listeners().AddValueListener(GetListenerHandle(), kCycleEndEvent, diagnostics::kErrorCycleEndId);
    // Both events have the type wxEVT_COMMAND_ENTER, so only the ids, the same as given to the
    // listeners above, tell the two handlers apart.
    Bind(wxEVT_COMMAND_ENTER, &MultiPumpFrame::OnDriveStateChanged, this, kDriveStateEvent);
    Bind(wxEVT_COMMAND_ENTER, &MultiPumpFrame::OnCycleEnd, this, kCycleEndEvent);
}

void MultiPumpFrame::CreatePanel()
{
    CreateInnerPanel([this](wxPanel* inner) -> wxWindow* {
        // Without an inverter document panel_ stays null and null is returned, which is why
        // SetDocument checks it before passing a document on.
        if (InverterDocument* document = GetInverterDocument())
            panel_ = new MultiPumpPanel(document, inner, "panel");
        return panel_;
    }, InnerPanel::kScrolled);
}

void MultiPumpFrame::SetDocument(wxDocument* document)
{
    DiagnosticsToolFrame::SetDocument(document);
    if (panel_ != nullptr)
        panel_->SetDocument(GetInverterDocument());
}

void MultiPumpFrame::UpdateFromDocument()
{
    ShowLinkState();
    ShowDriveState();
}

void MultiPumpFrame::OnDriveStateChanged(wxCommandEvent&)
{
    ShowDriveState();
}

void MultiPumpFrame::OnCycleEnd(wxCommandEvent&)
{
    ShowCycleEnd();
}
