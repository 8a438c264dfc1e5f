#pragma once

#include <wx/docview.h>

namespace zkx {

// The base of every document: the toolkit's document with switches that a
// document kind can use to turn the menu items Save and Save As off.
class Document : public wxDocument {
public:
    Document();

    bool IsSaveEnabled() const { return saveEnabled_; }
    void SetSaveEnabled(bool enabled) { saveEnabled_ = enabled; }
    bool IsSaveAsEnabled() const { return saveAsEnabled_; }
    void SetSaveAsEnabled(bool enabled) { saveAsEnabled_ = enabled; }

private:
    bool saveEnabled_ = true;
    bool saveAsEnabled_ = true;

    wxDECLARE_DYNAMIC_CLASS(Document);
};

} // namespace zkx
