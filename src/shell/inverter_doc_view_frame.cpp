/*
 * Keeps a tool frame's listener entries tied to the document it shows. Changing the document and
 * destroying the frame both pass through RemoveListeners while the old document can still be
 * reached. Closing works through the view, which is deleted once it agrees to close.
 */
#include "shell/inverter_doc_view_frame.h"

#include "shell/inverter_document.h"

wxIMPLEMENT_CLASS(InverterDocViewFrame, zkx::DocViewFrame);

wxBEGIN_EVENT_TABLE(InverterDocViewFrame, zkx::DocViewFrame)
    EVT_CLOSE(InverterDocViewFrame::OnCloseWindow)
wxEND_EVENT_TABLE()

InverterDocViewFrame::InverterDocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id,
                                           const wxString& title, const wxPoint& position, const wxSize& size,
                                           long style, const wxString& name)
    : DocViewFrame(document, view, parent, id, title, position, size, style, name)
{
}

// The view may outlive the frame, so its pointer to the frame is cleared.
InverterDocViewFrame::~InverterDocViewFrame()
{
    RemoveListeners();
    if (wxView* view = GetView())
        view->SetFrame(nullptr);
}

InverterDocument* InverterDocViewFrame::GetInverterDocument() const
{
    return dynamic_cast<InverterDocument*>(GetDocument());
}

void InverterDocViewFrame::SetDocument(wxDocument* document)
{
    // Must come before the base call, since RemoveListeners finds the old document through
    // GetDocument.
    RemoveListeners();
    DocViewFrame::SetDocument(document);
}

void InverterDocViewFrame::RemoveListeners()
{
    if (InverterDocument* document = GetInverterDocument())
        document->Core().Listeners().RemoveListener(GetListenerHandle());
}

// Closing a tool frame closes its view only, never the document; the close
// is not vetoed.
void InverterDocViewFrame::OnCloseWindow(wxCloseEvent&)
{
    if (wxView* view = GetView()) {
        if (view->Close(true))
            delete view;
    } else {
        Destroy();
    }
    SetDocument(nullptr);
}
