#pragma once

// The developer panel of a document in a frame of its own: one menu with
// Exit, the geometry of the last such frame.

#include "shell/inverter_doc_view_frame.h"

class DeveloperPanel;
class wxScrolledWindow;

class DeveloperFrame : public InverterDocViewFrame {
public:
    static constexpr int kExitId = 5006; // number-check: no drive number
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 550;

    DeveloperFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                   const wxString& name);
    ~DeveloperFrame() override;

    void SetDocument(wxDocument* document) override;
    void OnInternalIdle() override;

    DeveloperPanel* GetPanel() const { return panel_; }
    bool IsFirstIdle() const { return firstIdle_; }

private:
    void CreateMenuBar();
    void CreateControls();
    void OnExit(wxCommandEvent& event);

    bool firstIdle_ = true;
    wxScrolledWindow* inner_ = nullptr;
    DeveloperPanel* panel_ = nullptr;

    wxDECLARE_CLASS(DeveloperFrame);
};
