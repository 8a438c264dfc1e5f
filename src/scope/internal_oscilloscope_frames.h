#pragma once

// The internal oscilloscope's own windows: the settings panel and the
// diagram side by side, online for a drive and offline for stored data,
// under one menu bar.

#include "shell/inverter_doc_view_frame.h"
#include "scope/scope_frame_parts.h"

class InternalOscilloscopeControlPanelOnline;
class InternalOscilloscopeControlPanelOffline;
class InternalOscilloscopeDiagramPanel;
namespace zkx {
class ScopeData;
}

class InternalOscilloscopeFrame : public InverterDocViewFrame {
public:
    static constexpr int kExitId = scope_frame_ids::kExit;
    static constexpr int kCopyId = scope_frame_ids::kCopy;

    InternalOscilloscopeFrame(InverterDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                              const wxString& name);

    void SetDocument(wxDocument* document) override;
    // The views' update reaches the menus.
    void UpdateFromDocument() override { UpdateMenus(); }
    virtual void UpdateMenus() {}

    InternalOscilloscopeDiagramPanel* GetDiagramPanel() const { return diagram_; }

protected:
    // The data set of the document and the diagram beside panel, fitted;
    // heightFactor in quarters of the fitted height.
    zkx::ScopeData* DocumentScope();
    void PlacePanels(wxWindow* panel, int heightQuarters);

    InternalOscilloscopeDiagramPanel* diagram_ = nullptr;
    zkx::ScopeData* data_ = nullptr;

private:
    wxDECLARE_CLASS(InternalOscilloscopeFrame);
};

class InternalOscilloscopeFrameOffline : public InternalOscilloscopeFrame {
public:
    InternalOscilloscopeFrameOffline(InverterDocument* document, wxView* view, wxWindow* parent,
                                     const wxString& title, const wxString& name);
    ~InternalOscilloscopeFrameOffline() override;
    void SetFocus() override;

    InternalOscilloscopeControlPanelOffline* GetControlPanel() const { return panel_; }

private:
    InternalOscilloscopeControlPanelOffline* panel_ = nullptr;

    wxDECLARE_CLASS(InternalOscilloscopeFrameOffline);
};

class InternalOscilloscopeFrameOnline : public InternalOscilloscopeFrame {
public:
    InternalOscilloscopeFrameOnline(InverterDocument* document, wxView* view, wxWindow* parent,
                                    const wxString& title, const wxString& name);
    ~InternalOscilloscopeFrameOnline() override;
    void SetFocus() override;
    void SetDocument(wxDocument* document) override;
    // Save and Export data only for a finished recording.
    void UpdateMenus() override;
    void SaveSettings() override;

    InternalOscilloscopeControlPanelOnline* GetControlPanel() const { return panel_; }

private:
    InternalOscilloscopeControlPanelOnline* panel_ = nullptr;

    wxDECLARE_CLASS(InternalOscilloscopeFrameOnline);
};
