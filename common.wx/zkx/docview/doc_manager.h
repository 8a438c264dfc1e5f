#pragma once

#include <wx/docview.h>

namespace zkx {

// The program's document manager: the recent files live in the settings
// store under "/LastRun/Files" (read when made, written when destroyed; no
// store, nothing happens), main-window titles carry the program's name and
// version, and a current Document may switch Save and Save As off.
class DocManager : public wxDocManager {
public:
    DocManager();
    ~DocManager() override;

    // "<readable name> - <display name> <version>", without a document
    // "<display name> <version>".
    wxString MakeFrameTitle(wxDocument* document) override;

private:
    void OnUpdateSave(wxUpdateUIEvent& event);
    void OnUpdateSaveAs(wxUpdateUIEvent& event);

    wxDECLARE_DYNAMIC_CLASS(DocManager);
    wxDECLARE_EVENT_TABLE();
};

} // namespace zkx
