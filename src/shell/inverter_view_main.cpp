/*
 * Ties a document to a main window made by the current factory, keeps the window's title and
 * contents in step with the document, and cuts the ties again once the document has closed.
 */
#include "shell/inverter_view_main.h"

#include "shell/main_frame_factory.h"
#include "zkx/docview/document.h"

#include <wx/toplevel.h>

wxIMPLEMENT_DYNAMIC_CLASS(InverterViewMain, wxView);

bool InverterViewMain::OnCreate(wxDocument* document, long)
{
    SetDocument(document);
    SetViewName(GetClassInfo()->GetClassName());
    zkx::DocFrame* frame = CurrentMainFrameFactory().CreateMainFrame(document->GetDocumentManager());
    SetFrame(frame);
    frame->Show();
    Activate(true);
    frame->SetDocument(dynamic_cast<zkx::Document*>(document));
    frame->SetView(this);
    return true;
}

void InverterViewMain::OnUpdate(wxView*, wxObject*)
{
    if (auto* frame = dynamic_cast<zkx::DocFrame*>(GetFrame()))
        CurrentMainFrameFactory().UpdateFromDocument(*frame);
}

void InverterViewMain::OnChangeFilename()
{
    auto* frame = dynamic_cast<wxTopLevelWindow*>(GetFrame());
    wxDocument* document = GetDocument();
    // The document manager builds the title, so without one the window keeps the title it has.
    if (!frame || !document || !document->GetDocumentManager())
        return;
    frame->SetTitle(document->GetDocumentManager()->MakeFrameTitle(document));
}

bool InverterViewMain::Close(bool deleteWindow)
{
    if (!wxView::Close(deleteWindow))
        return false;
    if (auto* frame = dynamic_cast<zkx::DocFrame*>(GetFrame())) {
        // View and document are cleared before the factory refreshes the frame, so the refresh
        // already finds a window without a document.
        frame->SetView(nullptr);
        frame->SetDocument(nullptr);
        CurrentMainFrameFactory().UpdateFromDocument(*frame);
    }
    return true;
}
