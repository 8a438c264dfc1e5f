/*
 * Links a frame and its view both ways and builds the window title. The constructor and
 * SetFrameTitle call the view's OnChangeFilename; the toolkit's view answers through SetLabel,
 * which adds the frame title and display name. The destructor clears the view's pointer to the
 * frame.
 */
#include "zkx/docview/doc_view_frame.h"

#include "zk/app/app_services.h"

namespace zkx {

wxIMPLEMENT_CLASS(DocViewFrame, wxFrame);

wxBEGIN_EVENT_TABLE(DocViewFrame, wxFrame)
    EVT_MENU(wxID_EXIT, DocViewFrame::OnExit)
    EVT_ACTIVATE(DocViewFrame::OnActivate)
wxEND_EVENT_TABLE()

DocViewFrame::DocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID, const wxString& title,
                           const wxPoint&, const wxSize&, long style, const wxString& name)
    : wxFrame(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, style, name),
      document_(document),
      view_(view),
      frameTitle_(title)
{
    if (view_) {
        // Must come before OnChangeFilename, which labels whatever frame the view has.
        view_->SetFrame(this);
        view_->OnChangeFilename();
    }
}

DocViewFrame::~DocViewFrame()
{
    if (view_)
        view_->SetFrame(nullptr);
}

void DocViewFrame::SetLabel(const wxString& label)
{
    SetTitle(label + " - " + frameTitle_ + " : " + zk::CurrentAppServices().GetDisplayName());
}

void DocViewFrame::SetFrameTitle(const wxString& title)
{
    frameTitle_ = title;
    if (view_)
        view_->OnChangeFilename();
}

void DocViewFrame::OnExit(wxCommandEvent&)
{
    // Closing through the view lets the document ask about unsaved changes.
    if (view_)
        view_->Close(true);
    else
        Close(false);
}

void DocViewFrame::OnActivate(wxActivateEvent& event)
{
    // Without Skip, wxFrame's own activation handling would not run.
    event.Skip();
    if (view_)
        view_->Activate(event.GetActive());
}

} // namespace zkx
