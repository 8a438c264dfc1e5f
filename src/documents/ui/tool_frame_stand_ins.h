#pragma once

// Stand-ins of the tool frames until their windows exist: each shows its
// document's name and communication state, which it listens to.

#include "documents/ui/inverter_doc_view_frame.h"

class wxStaticText;

class ToolFrameStandIn : public InverterDocViewFrame {
public:
    ToolFrameStandIn(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                     const wxString& name);

    void UpdateFromDocument() override;

private:
    void OnCommunicationState(wxCommandEvent& event);

    wxStaticText* documentName_;
    wxStaticText* state_;
};

// One type per tool frame, so each frame is told apart by its type.
template <typename Kind, typename Base = ToolFrameStandIn>
class ToolFrameStandInOf : public Base {
public:
    using Base::Base;
};

