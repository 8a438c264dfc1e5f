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

// The bases of the oscilloscope frames' online and offline kinds.
class OscilloscopeFrame : public ToolFrameStandIn {
public:
    using ToolFrameStandIn::ToolFrameStandIn;
};

class InternalOscilloscopeFrame : public ToolFrameStandIn {
public:
    using ToolFrameStandIn::ToolFrameStandIn;
};

// One type per tool frame, so each frame is told apart by its type.
template <typename Kind, typename Base = ToolFrameStandIn>
class ToolFrameStandInOf : public Base {
public:
    using Base::Base;
};

using OscilloscopeFrameOnline = ToolFrameStandInOf<struct OscilloscopeFrameOnlineKind, OscilloscopeFrame>;
using OscilloscopeFrameOffline = ToolFrameStandInOf<struct OscilloscopeFrameOfflineKind, OscilloscopeFrame>;
using InternalOscilloscopeFrameOnline =
    ToolFrameStandInOf<struct InternalOscilloscopeFrameOnlineKind, InternalOscilloscopeFrame>;
using InternalOscilloscopeFrameOffline =
    ToolFrameStandInOf<struct InternalOscilloscopeFrameOfflineKind, InternalOscilloscopeFrame>;
