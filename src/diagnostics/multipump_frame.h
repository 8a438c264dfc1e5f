#pragma once

// The multi-pump group of a document in a frame of its own: for a drive
// the drive state on the status bar, whose link symbol blinks at the end
// of each request cycle, and a Help menu listing the manuals by their full
// paths.

#include "diagnostics/tool_window.h"

class MultiPumpPanel;

class MultiPumpFrame : public DiagnosticsToolFrame {
public:
    static constexpr int kDriveStateEvent = 6001;
    static constexpr int kCycleEndEvent = 6002;
    static constexpr int kManualsId = 6003;
    static constexpr int kFirstManualId = 6004;
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;

    MultiPumpFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                   const wxString& name);

    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    // None without a document.
    MultiPumpPanel* GetPanel() const { return panel_; }

private:
    void CreatePanel();
    void OnDriveStateChanged(wxCommandEvent& event);
    void OnCycleEnd(wxCommandEvent& event);

    MultiPumpPanel* panel_ = nullptr;

    wxDECLARE_CLASS(MultiPumpFrame);
};
