#pragma once

#include <wx/docview.h>

#include <vector>

namespace zkx {

class Document;

// The base of the main window. It remembers the document it shows and the
// view that attached it; every main window is in one process-wide list, in
// construction order, so an opened document can go to the first window that
// shows none. A window that loses its document closes itself while another
// main window exists; the last one stays open without a document.
class DocFrame : public wxDocParentFrame {
public:
    // No window is created (creation by class name).
    DocFrame();
    // Parent, id, position and style are not used: a main window has no
    // parent and the default frame place and style. A full size spares the
    // toolkit working out a default one that the frame then replaces.
    DocFrame(wxDocManager* manager, wxFrame* parent, wxWindowID id, const wxString& title,
             const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
             long style = wxDEFAULT_FRAME_STYLE, const wxString& name = wxASCII_STR(wxFrameNameStr));
    ~DocFrame() override;

    // With a document the title becomes the manager's frame title for it.
    virtual void SetDocument(Document* document);
    virtual void SetView(wxView* view) { view_ = view; }

    Document* GetDocument() const { return document_; }
    wxView* GetView() const { return view_; }
    bool HasDocument() const { return document_ != nullptr; }
    bool HasView() const { return view_ != nullptr; }
    bool IsClosing() const { return closing_; }

    static const std::vector<DocFrame*>& GetFrames();
    // The earliest constructed frame without a document, or null.
    static DocFrame* FindFrameWithoutDocument();

    // Moves this frame 30 pixels right and down per other main window.
    void Cascade();
    // Closing the frame then no longer asks a manager to close documents;
    // done for every frame before the manager is deleted at exit.
    void ClearDocManager() { m_docManager = nullptr; }

private:
    void OnActivate(wxActivateEvent& event);

    Document* document_ = nullptr;
    wxView* view_ = nullptr;
    bool closing_ = false;

    wxDECLARE_DYNAMIC_CLASS(DocFrame);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
