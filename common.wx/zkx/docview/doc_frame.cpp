/*
 * Keeps the process-wide list of main windows and links each to its document and view. Both
 * constructors enter the frame and the destructor takes it out, so the list holds living frames
 * only. Losing the document through SetDocument(nullptr) may close the window, depending on how
 * many are listed.
 */
#include "zkx/docview/doc_frame.h"

#include "zkx/docview/document.h"

#include <algorithm>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(DocFrame, wxDocParentFrame);

wxBEGIN_EVENT_TABLE(DocFrame, wxDocParentFrame)
    EVT_ACTIVATE(DocFrame::OnActivate)
wxEND_EVENT_TABLE()

namespace {

std::vector<DocFrame*>& FrameList()
{
    // Made at the first call, so it is ready however early a frame is constructed.
    static std::vector<DocFrame*> frames;
    return frames;
}

} // namespace

DocFrame::DocFrame()
{
    FrameList().push_back(this);
}

DocFrame::DocFrame(wxDocManager* manager, wxFrame*, wxWindowID, const wxString& title, const wxPoint&,
                   const wxSize& size, long, const wxString& name)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, name)
{
    FrameList().push_back(this);
}

DocFrame::~DocFrame()
{
    // The view may outlive the frame and must not keep a pointer to it.
    if (view_)
        view_->SetFrame(nullptr);
    auto& frames = FrameList();
    frames.erase(std::remove(frames.begin(), frames.end(), this), frames.end());
}

void DocFrame::SetDocument(Document* document)
{
    document_ = document;
    if (document) {
        if (wxDocManager* manager = GetDocumentManager())
            SetTitle(manager->MakeFrameTitle(document));
        return;
    }
    if (FrameList().size() >= 2 && !closing_) {
        // Set before Close, because closing can lead back here with a null document; the flag then
        // stops a second Close.
        closing_ = true;
        Close(false);
    }
}

const std::vector<DocFrame*>& DocFrame::GetFrames()
{
    return FrameList();
}

DocFrame* DocFrame::FindFrameWithoutDocument()
{
    for (DocFrame* frame : FrameList())
        if (!frame->HasDocument())
            return frame;
    return nullptr;
}

void DocFrame::Cascade()
{
    const auto count = static_cast<int>(FrameList().size());
    if (count < 2)
        return;
    // This frame is already in the list, hence the minus one: the third window moves by 60 pixels.
    const int offset = 30 * (count - 1);
    Move(GetPosition() + wxPoint(offset, offset));
}

void DocFrame::OnActivate(wxActivateEvent& event)
{
    event.Skip();
    if (view_)
        view_->Activate(event.GetActive());
}

} // namespace zkx
