/*
 * Shows a document's name and its communication state as two static lines in a small frame. The
 * constructor builds the lines, binds the event and registers with the document's core as a
 * listener; each later event leads to UpdateFromDocument, which reads both values anew, so no copy
 * of the state is kept here.
 */
#include "documents/ui/tool_frame_stand_ins.h"

#include "documents/ui/inverter_document.h"
#include "documents/ui/tool_frame_texts.h"
#include "drives/dravik/document/dravik_document_ids.h"
#include "model/document_notification_ids.h"

#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

// The same number goes to Bind and to AddValueListener; if they differed, the notification would
// not reach OnCommunicationState.
constexpr int kCommunicationStateEvent = 6201;

} // namespace

ToolFrameStandIn::ToolFrameStandIn(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                                   const wxString& name)
    : InverterDocViewFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize,
                           wxDEFAULT_FRAME_STYLE, name)
{
    auto* panel = new wxPanel(this);
    documentName_ = new wxStaticText(panel, wxID_ANY, wxString());
    state_ = new wxStaticText(panel, wxID_ANY, wxString());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(documentName_, 0, wxALL, 10);
    sizer->Add(state_, 0, wxLEFT | wxRIGHT | wxBOTTOM, 10);
    panel->SetSizer(sizer);
    SetClientSize(360, 120);
    Bind(wxEVT_COMMAND_ENTER, &ToolFrameStandIn::OnCommunicationState, this, kCommunicationStateEvent);
    // Without an inverter document the frame still opens, with both lines empty and no listener
    // registered.
    if (InverterDocument* inverterDocument = GetInverterDocument())
        inverterDocument->Core().AddValueListener(GetListenerHandle(), kCommunicationStateEvent,
                                                  zkx::document_notification::kCommunicationState);
    UpdateFromDocument();
}

void ToolFrameStandIn::UpdateFromDocument()
{
    // The labels must exist by now, so the constructor calls this only after making them.
    InverterDocument* document = GetInverterDocument();
    if (!document)
        return;
    documentName_->SetLabel(document->GetUserReadableName());
    // Falls back to 0 when no value can be read; the state is shown as its plain number.
    const int32_t state = document->Core().GetLong(dravik::kDriveStateId, zkx::kValueKey, 0);
    state_->SetLabel(zkx::texts::tool_frames::CommunicationState.Format1(std::to_wstring(state)));
}

void ToolFrameStandIn::OnCommunicationState(wxCommandEvent&)
{
    UpdateFromDocument();
}
