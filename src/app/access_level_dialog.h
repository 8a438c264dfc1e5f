#pragma once

#include <wx/dialog.h>

class wxComboBox;

// Lets the user choose the access level from User up to the highest one.
// OK takes the chosen level at once (and stores it); Cancel, the close box
// and the exit command change nothing. Title and window name are the
// caller's.
class AccessLevelDialog : public wxDialog {
public:
    AccessLevelDialog() = default;
    AccessLevelDialog(wxWindow* parent, const wxString& title, const wxString& name);

    // "Access Level", the title callers give the dialog.
    static wxString GetTitleText();

    // Refills the level choice: "2 : User" up to the highest level.
    void FillAccessLevelChoice();

private:
    void OnOk(wxCommandEvent& event);
    void OnExitCommand(wxCommandEvent& event);

    wxComboBox* levels_ = nullptr;

    wxDECLARE_DYNAMIC_CLASS(AccessLevelDialog);
    wxDECLARE_EVENT_TABLE();
};
