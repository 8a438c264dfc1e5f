#pragma once

// The frame the service dialogs share: their own control on top, a row of
// their action buttons, a stretch and "&Close", then the status bar. The
// close button has the toolkit's cancel id, so it ends a modal dialog.

#include <wx/dialog.h>

#include <initializer_list>

class wxButton;
class wxStatusBar;

// Caption, system menu, close and minimise boxes; no resize border.
inline constexpr long kServiceDialogStyle = wxSYSTEM_MENU | wxMINIMIZE_BOX | wxCLOSE_BOX | wxCAPTION | wxCLIP_CHILDREN;
// The system menu's close command.
inline constexpr int kServiceDialogCloseMenu = 5006; // number-check: no drive number

// One of the dialog's buttons, named as the service dialogs name them.
wxButton* MakeServiceButton(wxDialog& dialog, int id, const wxString& label);

// Sizes the dialog around top, a note under it when given, the actions and
// its status bar, places it near its parent and answers the status bar, its
// field cleared.
wxStatusBar* LayOutServiceDialog(wxDialog& dialog, wxWindow* top, std::initializer_list<wxButton*> actions,
                                 wxWindow* note = nullptr);
