#pragma once

#include "zkx/paths/save_folder.h"

#include <wx/docview.h>

namespace zkx {

// The base of every document: the toolkit's document with switches that a
// document kind can use to turn the menu items Save and Save As off, and a
// Save As that never starts on one of the program's own files.
class Document : public wxDocument {
public:
    Document();

    bool IsSaveEnabled() const { return saveEnabled_; }
    void SetSaveEnabled(bool enabled) { saveEnabled_ = enabled; }
    bool IsSaveAsEnabled() const { return saveAsEnabled_; }
    void SetSaveAsEnabled(bool enabled) { saveAsEnabled_ = enabled; }

    bool SaveAs() override;
    // Where the Save As dialog starts.
    SaveProposal ProposeSaveAs() const;

protected:
    // A file the program itself opens by name (the simulator's), which a
    // copy must not be named after.
    virtual bool IsProgramFile() const { return false; }

private:
    wxString SaveAsFilter() const;

    bool saveEnabled_ = true;
    bool saveAsEnabled_ = true;

    wxDECLARE_DYNAMIC_CLASS(Document);
};

} // namespace zkx
