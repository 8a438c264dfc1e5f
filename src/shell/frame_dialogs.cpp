/*
 * Asks the user through toolkit and zkx dialogs and hands back the answers. Callers go through
 * CurrentFrameDialogs, which gives the object of the latest living FrameDialogsInstallation, or
 * else one shared default. RunModal and ConfirmIrreversible first look at the application services
 * and answer at once in quiet or batch runs.
 */
#include "shell/frame_dialogs.h"

#include "documents/choose_device_port.h"
#include "zk/app/app_services.h"
#include "zk/restext/message_texts.h"
#include "zkx/app_ui/file_dialogs.h"
#include "zkx/language_ui/language_loading.h"
#include "zkx/message/message_box.h"

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

// Not owned: the dialogs installed here must outlive their installation. Null selects the default
// in CurrentFrameDialogs.
FrameDialogs* installedDialogs = nullptr;

} // namespace

wxString FrameDialogs::ChooseFile(wxWindow* parent, const FileChoice& choice)
{
    // The dialog starts at the first filter, and the filter it ends with is dropped.
    int firstFilter = 0;
    return ChooseFileAndFilter(parent, choice, firstFilter);
}

wxString FrameDialogs::ChooseFileAndFilter(wxWindow* parent, const FileChoice& choice, int& filterIndex)
{
    const long style = choice.save ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    wxFileDialog dialog(parent, choice.title, choice.folder, choice.fileName, choice.wildcard, style,
                        wxDefaultPosition, wxDefaultSize, "filedlg");
    zkx::FitFileDialogToScreen(dialog);
    dialog.SetFilterIndex(filterIndex);
    // Cancelling leaves before filterIndex is written, so the caller keeps the index it passed in.
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    filterIndex = dialog.GetFilterIndex();
    return dialog.GetPath();
}

int FrameDialogs::ChoosePort(wxWindow* parent, wxString& portString, int familyFilter)
{
    namespace texts = zkx::texts::application;
    return zkx::ChooseDevicePort(parent, texts::ConnectDlgTitle.GetText(), texts::ConnectDlgComPort.GetText(),
                                 portString, familyFilter, wxString(), false);
}

bool FrameDialogs::ChooseLanguage(wxWindow* parent)
{
    return zkx::SelectLanguageDialog(parent);
}

int FrameDialogs::RunModal(wxDialog& dialog)
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsQuiet() || services.IsBatchMode())
        return wxID_CANCEL;
    return dialog.ShowModal();
}

bool FrameDialogs::ConfirmIrreversible(wxWindow* parent, const wxString& warning, const wxString& caption)
{
    const zk::AppServices& services = zk::CurrentAppServices();
    if (services.IsQuiet() || services.IsBatchMode())
        return false;
    namespace style = zk::message_style;
    return zkx::ShowMessageDialog(parent, warning, caption, style::kYesNo | style::kIconWarning | style::kFocusNo) ==
           zk::message_id::kYes;
}

void FrameDialogs::OpenInDefaultApplication(const wxString& pathOrUrl)
{
    // Keeps the converted bytes alive while argv points into them. The path is an argument of its
    // own and no shell parses it, so spaces and & need no quoting.
    const wxScopedCharBuffer file = pathOrUrl.fn_str();
    const char* argv[] = {"xdg-open", file.data(), nullptr};
    const wxLogNull silent;
    wxExecute(argv, wxEXEC_ASYNC);
}

FrameDialogs& CurrentFrameDialogs()
{
    static FrameDialogs program;
    return installedDialogs ? *installedDialogs : program;
}

// Installations nest: each remembers the one before it, so they must end in the reverse order of
// their making.
FrameDialogsInstallation::FrameDialogsInstallation(FrameDialogs& dialogs) : previous_(installedDialogs)
{
    installedDialogs = &dialogs;
}

FrameDialogsInstallation::~FrameDialogsInstallation()
{
    installedDialogs = previous_;
}
