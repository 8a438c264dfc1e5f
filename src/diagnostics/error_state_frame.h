#pragma once

// The error state of a document in a frame of its own: for a drive a tool
// bar with the refresh timer and the drive state on the status bar, whose
// link symbol blinks at the end of each request cycle; the History item
// shows or hides the history section, doubling or halving the height, and
// is kept for the next frame.

#include "diagnostics/tool_window.h"

class ErrorStatePanel;

class ErrorStateFrame : public DiagnosticsToolFrame {
public:
    static constexpr int kHistoryItemId = 6001;
    static constexpr int kRefreshTimerId = 6002;
    static constexpr int kDriveStateEvent = 6003;
    static constexpr int kCycleEndEvent = 6004;
    static constexpr int kManualsId = 6005;
    static constexpr int kFirstManualId = 6006;
    static constexpr int kWidth = 550;
    static constexpr int kHeight = 400;

    ErrorStateFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                    const wxString& name);
    ~ErrorStateFrame() override;

    void SetDocument(wxDocument* document) override;
    void UpdateFromDocument() override;

    ErrorStatePanel* GetPanel() const { return panel_; }
    bool IsHistoryShown() const { return historyShown_; }

private:
    void CreateMenus();
    void CreatePanel();
    void CreateRefreshToolBar();
    void RestoreState();
    void OnShowHistory(wxCommandEvent& event);
    void OnRefreshTimer(wxCommandEvent& event);
    void OnDriveStateChanged(wxCommandEvent& event);
    void OnCycleEnd(wxCommandEvent& event);

    ErrorStatePanel* panel_ = nullptr;
    bool historyShown_ = true;

    wxDECLARE_CLASS(ErrorStateFrame);
};
