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

class SelfCommissioningDialog : public StandInDialog {
public:
    SelfCommissioningDialog(InverterDocument* document, wxWindow* parent);
};

// The self-commissioning wizard for the document, modally; nothing without one.
void RunSelfCommissioning(InverterDocument* document, wxWindow* parent);
