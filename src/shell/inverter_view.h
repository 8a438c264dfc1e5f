#pragma once

#include <wx/docview.h>

#include <cstdint>

class wxDocument;

// The view of one tool frame of a document; its frame type says which.
// Closing it closes the frame only: the document is not asked anything.
class InverterView : public wxView {
public:
    enum FrameType : int32_t {
        Control = 0,
        ActualValues = 1,
        DeviceInfo = 2,
        ErrorState = 3,
        Oscilloscope = 4,
        Developer = 5,
        // A name only: no frame exists for it.
        Simulation = 6,
        DeviceUtilization = 7,
        MultiPump = 8,
        InternalOscilloscope = 9,
    };

    explicit InverterView(int32_t frameType = Control) : frameType_(frameType) {}

    int32_t GetFrameType() const { return frameType_; }
    // The view name of each frame type; empty outside the table.
    static wxString GetViewNameOf(int32_t frameType);

    bool OnCreate(wxDocument* document, long flags) override;
    void OnActivateView(bool activate, wxView* activeView, wxView* deactiveView) override;
    void OnDraw(wxDC*) override {}
    void OnUpdate(wxView* sender, wxObject* hint) override;
    bool OnClose(bool deleteWindow) override;

private:
    int32_t frameType_;

    wxDECLARE_DYNAMIC_CLASS(InverterView);
};

// Made and created for the document; returned even when the creation
// failed. The caller adds it to the document.
InverterView* CreateInverterView(wxDocument* document, int32_t frameType);

// The document's view of the frame type with its frame restored and
// activated; made and added when there is none, so a document has at most
// one frame of each type.
wxView* ShowInverterView(wxDocument* document, int32_t frameType);

// The document's view of that name with its frame restored and activated;
// none when the document has no such view.
wxView* ActivateNamedView(wxDocument* document, const wxString& viewName);

// The parent of a document's tool frames: the frame of its first view, else none.
wxWindow* GetToolFrameParent(wxDocument* document);

// What the views of tool frames share. An activated view's frame gets the
// keyboard focus (never a deactivated one's: two frames would take the focus
// from each other without end); it refreshes from the document; closing with
// the window asked for unties the frame from view and document and destroys it.
void FocusViewFrame(const wxView& view, bool activate);
void UpdateViewFrame(const wxView& view);
void CloseViewFrame(wxView& view, bool deleteWindow);
