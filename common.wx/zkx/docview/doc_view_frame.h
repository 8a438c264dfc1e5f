#pragma once

#include <wx/docview.h>
#include <wx/frame.h>

namespace zkx {

// The base of every frame that shows one document through one view. Its
// title has three parts: what the view gives (the document's readable name,
// "*" when modified), the frame's own title and the program's display name.
class DocViewFrame : public wxFrame {
public:
    // Id, position and size are not used. With a view, the view's frame
    // becomes this one and the title is built at once.
    DocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                 const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                 long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~DocViewFrame() override;

    // "<label> - <frame title> : <display name>".
    void SetLabel(const wxString& label) override;
    // The middle part; the view rebuilds the whole title.
    void SetFrameTitle(const wxString& title);
    const wxString& GetFrameTitle() const { return frameTitle_; }

    virtual void SetDocument(wxDocument* document) { document_ = document; }
    virtual void SetView(wxView* view) { view_ = view; }
    // Tool frames refresh what they show of their document; the views call
    // it whenever the document updates them.
    virtual void UpdateFromDocument() {}

    wxDocument* GetDocument() const { return document_; }
    wxView* GetView() const { return view_; }
    bool HasDocument() const { return document_ != nullptr; }
    bool HasView() const { return view_ != nullptr; }

private:
    void OnExit(wxCommandEvent& event);
    void OnActivate(wxActivateEvent& event);

    wxDocument* document_ = nullptr;
    wxView* view_ = nullptr;
    wxString frameTitle_;

    wxDECLARE_CLASS(DocViewFrame);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
