#pragma once

#include "zkx/docview/doc_view_frame.h"

class InverterDocument;

// The base of every tool frame of a document. The frame may listen to its
// document; whenever it changes documents, closes or goes, its listener
// entries leave the document, so no event ever reaches a frame that is gone.
class InverterDocViewFrame : public zkx::DocViewFrame {
public:
    InverterDocViewFrame(wxDocument* document, wxView* view, wxWindow* parent, wxWindowID id, const wxString& title,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~InverterDocViewFrame() override;

    // The frame's document when it is an InverterDocument, else null.
    InverterDocument* GetInverterDocument() const;
    void SetDocument(wxDocument* document) override;
    // What the frame registers with its document's listener lists.
    void* GetListenerHandle() { return static_cast<wxEvtHandler*>(this); }
    // Stores what the frame's settings should survive it with, before a pane
    // of the main window takes the frame's place.
    virtual void SaveSettings() {}

private:
    void RemoveListeners();
    void OnCloseWindow(wxCloseEvent& event);

    wxDECLARE_CLASS(InverterDocViewFrame);
    wxDECLARE_EVENT_TABLE();
};
