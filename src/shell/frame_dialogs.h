#pragma once

// The questions the main window's commands put to the person at the
// screen: file dialogs, the port chooser, the language choice and the
// modal dialogs the commands open, and the one way a window opens a manual,
// file or link outside the program. The program asks through the toolkit;
// tests install answers, so the commands run without a person.

#include <wx/string.h>

class wxDialog;
class wxWindow;

struct FileChoice {
    bool save = false;  // save asks before overwriting; open wants an existing file
    wxString title;
    wxString folder;
    wxString fileName;
    wxString wildcard;
};

class FrameDialogs {
public:
    virtual ~FrameDialogs() = default;
    // The chosen path, or "" when cancelled.
    virtual wxString ChooseFile(wxWindow* parent, const FileChoice& choice);
    // The same, starting at the filter of the index given, which then holds
    // the filter chosen.
    virtual wxString ChooseFileAndFilter(wxWindow* parent, const FileChoice& choice, int& filterIndex);
    // wxID_OK with portString set to the choice, else wxID_CANCEL.
    virtual int ChoosePort(wxWindow* parent, wxString& portString, int familyFilter);
    // True when a language was chosen and stored.
    virtual bool ChooseLanguage(wxWindow* parent);
    // The dialog's end code; quiet and batch runs show nothing and answer
    // wxID_CANCEL, since nobody would close the dialog.
    virtual int RunModal(wxDialog& dialog);
    // A warning before something that cannot be undone: true only for Yes.
    // No has the focus; Escape, the close box, quiet and batch runs say No.
    virtual bool ConfirmIrreversible(wxWindow* parent, const wxString& warning, const wxString& caption);
    // Opens the file or URL in the desktop's default application for its
    // kind, through "xdg-open"; nothing and no message when there is none.
    virtual void OpenInDefaultApplication(const wxString& pathOrUrl);
};

// The installed dialogs, else the program's.
FrameDialogs& CurrentFrameDialogs();

// Installs dialogs for its lifetime; the previous ones come back after.
class FrameDialogsInstallation {
public:
    explicit FrameDialogsInstallation(FrameDialogs& dialogs);
    FrameDialogsInstallation(const FrameDialogsInstallation&) = delete;
    FrameDialogsInstallation& operator=(const FrameDialogsInstallation&) = delete;
    ~FrameDialogsInstallation();

private:
    FrameDialogs* previous_;
};
