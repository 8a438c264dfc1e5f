#pragma once

// The modal dialogs that the main window's commands open, standing in
// until their subsystems land: each shows its caption, the document's name
// and a Close button.

#include <wx/dialog.h>

class InverterDocument;

class StandInDialog : public wxDialog {
public:
    StandInDialog(wxWindow* parent, const wxString& caption, const wxString& documentName, const wxString& name);

protected:
    // Builds the layout once the subclass added its content (none: null).
    void Arrange(wxWindow* content);

private:
    wxString documentName_;
};
