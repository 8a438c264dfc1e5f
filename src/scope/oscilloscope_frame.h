#pragma once

// The device oscilloscope in a tool frame of its own: the settings column
// on the left, the diagram on the right, both on the document's device data
// set; online for a connected drive, offline for a stored recording. A
// document that yields no data set gets an empty frame. The diagram's file
// menu handles the menu bar's file commands, which it binds on the frame.

#include "shell/inverter_doc_view_frame.h"
#include "scope/scope_frame_parts.h"

class OscilloscopeControlPanel;
class OscilloscopeControlPanelOffline;
class OscilloscopeControlPanelOnline;
class OscilloscopeDiagramPanel;
namespace zkx {
class ScopeData;
}

class OscilloscopeFrame : public InverterDocViewFrame {
public:
    static constexpr int kExitId = scope_frame_ids::kExit;
    static constexpr int kCopyId = scope_frame_ids::kCopy;

    OscilloscopeFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                      const wxString& name);
    ~OscilloscopeFrame() override;

    // The control panel takes the focus.
    void SetFocus() override;
    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override { UpdateMenus(); }
    virtual void UpdateMenus() {}
    OscilloscopeDiagramPanel* GetDiagram() const { return diagram_; }
    zkx::ScopeData* GetScopeData() const { return data_; }

protected:
    // The document's device data set; null when it yields none.
    zkx::ScopeData* TakeScopeData();
    // The panels side by side, the frame fitted and then made wider (and
    // taller by the factor), then placed where it was last.
    void LayOut(OscilloscopeControlPanel* controlPanel, double heightFactor);

private:
    OscilloscopeDiagramPanel* diagram_ = nullptr;
    OscilloscopeControlPanel* controlPanel_ = nullptr;
    zkx::ScopeData* data_ = nullptr;
};

class OscilloscopeFrameOnline : public OscilloscopeFrame {
public:
    OscilloscopeFrameOnline(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                            const wxString& name);
    ~OscilloscopeFrameOnline() override;

    void SetDocument(wxDocument* document) override;
    // Save and export only for an ended recording.
    void UpdateMenus() override;
    void SaveSettings() override;
    OscilloscopeControlPanelOnline* GetControlPanel() const { return panel_; }

private:
    OscilloscopeControlPanelOnline* panel_ = nullptr;
};

class OscilloscopeFrameOffline : public OscilloscopeFrame {
public:
    OscilloscopeFrameOffline(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                             const wxString& name);
    ~OscilloscopeFrameOffline() override;

    void SetDocument(wxDocument* document) override;
    OscilloscopeControlPanelOffline* GetControlPanel() const { return panel_; }

private:
    OscilloscopeControlPanelOffline* panel_ = nullptr;
};
