#pragma once

// Stand-ins of the tool frames until their windows exist: each shows its
// document's name and communication state, which it listens to.

#include "documents/inverter_doc_view_frame.h"

#include <cstdint>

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

// The oscilloscope frames store their control panel's settings before the
// main window's oscilloscope pane takes their place. Nothing to store yet:
// the control panels come with the oscilloscopes.
class OscilloscopeFrame : public ToolFrameStandIn {
public:
    using ToolFrameStandIn::ToolFrameStandIn;
    virtual void SaveSettings() {}
};

class InternalOscilloscopeFrame : public ToolFrameStandIn {
public:
    using ToolFrameStandIn::ToolFrameStandIn;
    virtual void SaveSettings() {}
};

// One type per tool frame, so each frame is told apart by its type.
template <typename Kind, typename Base = ToolFrameStandIn>
class ToolFrameStandInOf : public Base {
public:
    using Base::Base;
};

using ControlFrame = ToolFrameStandInOf<struct ControlFrameKind>;
using ActualValuesFrame = ToolFrameStandInOf<struct ActualValuesFrameKind>;
using OscilloscopeFrameOnline = ToolFrameStandInOf<struct OscilloscopeFrameOnlineKind, OscilloscopeFrame>;
using OscilloscopeFrameOffline = ToolFrameStandInOf<struct OscilloscopeFrameOfflineKind, OscilloscopeFrame>;
using InternalOscilloscopeFrameOnline =
    ToolFrameStandInOf<struct InternalOscilloscopeFrameOnlineKind, InternalOscilloscopeFrame>;
using InternalOscilloscopeFrameOffline =
    ToolFrameStandInOf<struct InternalOscilloscopeFrameOfflineKind, InternalOscilloscopeFrame>;
using DeviceInfoFrame = ToolFrameStandInOf<struct DeviceInfoFrameKind>;
using ErrorStateFrame = ToolFrameStandInOf<struct ErrorStateFrameKind>;
using DeviceUtilizationFrame = ToolFrameStandInOf<struct DeviceUtilizationFrameKind>;
using MultiPumpFrame = ToolFrameStandInOf<struct MultiPumpFrameKind>;
using DeveloperFrame = ToolFrameStandInOf<struct DeveloperFrameKind>;

// The parameter list in one of its modes; it titles itself by mode.
class ParameterFrame : public ToolFrameStandIn {
public:
    enum FrameType : int32_t { Parameters = 0, ParametersAdmin = 1, MmiAdmin = 3 };

    ParameterFrame(FrameType mode, int32_t secondValue, wxDocument* document, wxView* view, wxWindow* parent,
                   const wxString& title, const wxString& name);

    FrameType GetMode() const { return mode_; }

private:
    FrameType mode_;
};
