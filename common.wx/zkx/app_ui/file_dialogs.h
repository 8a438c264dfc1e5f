#pragma once

#include <wx/string.h>

class wxFileDialog;
class wxWindow;

namespace zkx {

// Modal file dialogs that remember, per parent window, the folder they were
// last confirmed in. An empty title or wildcard takes the default; the
// answer is the chosen path, or "" when cancelled. Without a parent nothing
// is remembered.
wxString ShowOpenFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name);
wxString ShowSaveFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name);
wxString ShowSaveAsFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                              const wxString& wildcard, const wxString& name);

// Keeps the desktop's chooser within the screen it opens on: the size it
// takes may be larger. Call before it is shown.
void FitFileDialogToScreen(wxFileDialog& dialog);

enum class FileDialogMode { kOpen, kSave };

// Where a dialog starts: the remembered folder with the default path's file
// name, or no folder with the whole default path.
struct FileDialogStart {
    wxString title;
    wxString folder;
    wxString fileName;
    wxString wildcard;
};

FileDialogStart PrepareFileDialog(wxWindow* parent, FileDialogMode mode, const wxString& title,
                                  const wxString& defaultPath, const wxString& wildcard);
// After OK: the folder the dialog ended in becomes the remembered one.
void RememberFileDialogFolder(wxWindow* parent, FileDialogMode mode, const wxString& folder);

} // namespace zkx
