#pragma once

// The Help menu of a tool frame that offers the program's manuals: a
// submenu whose items are named after the manuals' files (or show their
// full paths); choosing one opens it in the desktop's default application.

#include <wx/arrstr.h>

class wxCommandEvent;
class wxFrame;

class ManualsMenu {
public:
    // The submenu item takes manualsId, manual i the id firstId + i.
    ManualsMenu(wxFrame& frame, int manualsId, int firstId);
    ManualsMenu(const ManualsMenu&) = delete;
    ManualsMenu& operator=(const ManualsMenu&) = delete;

    // Replaces the frame's Help menu (full paths); no Help menu without any.
    void Set(const wxArrayString& manuals);
    // Items made from now on show the manual's full path, not its name.
    void LabelByFullPath() { fullPathLabels_ = true; }
    const wxArrayString& Get() const { return manuals_; }

private:
    void OnManual(wxCommandEvent& event);

    wxFrame& frame_;
    const int manualsId_;
    const int firstId_;
    wxArrayString manuals_;
    bool fullPathLabels_ = false;
};
