#pragma once

// What every diagnostic window shares. A tool frame of a document has its
// own first menu ending in Exit, the Help menu of the program's manuals
// (absent without any), the program's icon, a status bar that shows the
// link and, for a drive, its state text, and a geometry that is restored
// when it opens and saved when it goes. A tool pane of the main window
// shows a title above its content.

#include "shell/inverter_doc_view_frame.h"
#include "shell/main_panel_with_gradient.h"
#include "shell/manuals_menu.h"

#include <functional>

class wxMenu;
class wxPanel;
namespace zkx {
class StatusBar;
}

class DiagnosticsToolFrame : public InverterDocViewFrame {
public:
    static constexpr int kExitId = 5006; // number-check: no drive number
    static constexpr int kDriveStateFieldId = 6046;

    // The manuals' submenu takes manualsId, manual n firstManualId + n; a
    // frame without a Help menu needs neither.
    DiagnosticsToolFrame(wxDocument* document, wxView* view, wxWindow* parent, const wxString& title,
                         const wxString& name, int manualsId = wxID_NONE, int firstManualId = wxID_NONE,
                         long style = wxDEFAULT_FRAME_STYLE);
    ~DiagnosticsToolFrame() override;

    zkx::StatusBar* GetFrameStatusBar() const { return statusBar_; }
    const wxArrayString& GetManuals() const { return manuals_.Get(); }
    // Replaces the Help menu's manuals (full paths); none removes the menu.
    void SetManuals(const wxArrayString& manuals) { manuals_.Set(manuals); }

protected:
    // The status bar: connection state 0 for a file, else the link's, with
    // the drive state's field.
    void CreateFrameStatusBar();
    // The frame's menu, to which Exit is appended, as the frame's only
    // menu; Exit detaches the frame from its document and closes it.
    void CreateExitMenu(wxMenu* first, const wxString& title);
    // The same, then the Help menu.
    void CreateFrameMenus(wxMenu* first, const wxString& title);
    // Before CreateFrameMenus: the manuals' items show their full paths.
    void LabelManualsByFullPath() { manuals_.LabelByFullPath(); }
    // Writes the drive state into its field; nothing for a file.
    void ShowDriveState();
    // The link's state on the status bar; nothing for a file.
    void ShowLinkState();
    // A request cycle came back: the link symbol blinks while connected.
    void ShowCycleEnd();
    enum class InnerPanel { kFixed, kScrolled };
    // The inner panel that fills the frame and takes the focus, with the
    // content that makeContent builds on it (none without a document)
    // inside a 10-pixel border; the frame's size hints follow the content.
    // A scrolled inner panel scrolls content larger than the frame.
    void CreateInnerPanel(const std::function<wxWindow*(wxPanel* inner)>& makeContent,
                          InnerPanel kind = InnerPanel::kFixed);
    // The size, then the saved geometry, then one pixel taller, which lays
    // the content out at the size it finally has; all of it within the
    // work area of the frame's display.
    void RestoreGeometry(const wxSize& size);
    bool HasDrive() const;

private:
    void OnExit(wxCommandEvent& event);

    ManualsMenu manuals_;
    zkx::StatusBar* statusBar_ = nullptr;

    wxDECLARE_ABSTRACT_CLASS(DiagnosticsToolFrame);
};

class DiagnosticsToolPane : public MainPanelWithGradient {
public:
    DiagnosticsToolPane() = default;
    // With scrolled 1 the pane lies in a scrolled window of its own.
    DiagnosticsToolPane(InverterDocument* document, wxWindow* parent, const wxString& name, int32_t scrolled = 0);

protected:
    // A 40-pixel space, the title, a space of one text line, and the content
    // (a child of the pane, or none) filling the rest.
    void CreatePaneContent(const wxString& title, wxWindow* content);

    wxDECLARE_ABSTRACT_CLASS(DiagnosticsToolPane);
};
