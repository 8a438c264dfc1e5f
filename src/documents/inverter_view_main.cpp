/*
 * Connects a document to the program's main window. OnCreate gets the frame from the current main
 * frame factory and links view, frame and document; Close takes the frame's two links away again.
 * Updates pass through the factory, whereas a changed file name goes straight into the frame's
 * title.
 */
#include "documents/inverter_view_main.h"

#include "documents/main_frame_factory.h"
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
    frame->SetDocument(wxDynamicCast(document, zkx::Document));
    frame->SetView(this);
    return true;
}

void InverterViewMain::OnUpdate(wxView*, wxObject*)
{
    if (auto* frame = wxDynamicCast(GetFrame(), zkx::DocFrame))
        CurrentMainFrameFactory().UpdateFromDocument(*frame);
}

void InverterViewMain::OnChangeFilename()
{
    auto* frame = wxDynamicCast(GetFrame(), wxTopLevelWindow);
    wxDocument* document = GetDocument();
    if (!frame || !document || !document->GetDocumentManager())
        return;
    frame->SetTitle(document->GetDocumentManager()->MakeFrameTitle(document));
}

// The base class closes first and may refuse, in which case the frame keeps its links. The links
// are cleared before the factory updates the frame, so that the update finds no document.
bool InverterViewMain::Close(bool deleteWindow)
{
    if (!wxView::Close(deleteWindow))
        return false;
    if (auto* frame = wxDynamicCast(GetFrame(), zkx::DocFrame)) {
        frame->SetView(nullptr);
        frame->SetDocument(nullptr);
        CurrentMainFrameFactory().UpdateFromDocument(*frame);
    }
    return true;
}
