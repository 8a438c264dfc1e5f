#include "zkx/app_ui/file_dialogs.h"

#include "zk/restext/library_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace zkx {
namespace {

wxString FolderKey(FileDialogMode mode)
{
    return mode == FileDialogMode::kOpen ? "PathDebugDecodeFileLoad" : "PathDebugDecodeFileSave";
}

wxString ShowFileDialog(wxWindow* parent, FileDialogMode mode, const wxString& title, const wxString& defaultPath,
                        const wxString& wildcard, const wxString& name)
{
    const FileDialogStart start = PrepareFileDialog(parent, mode, title, defaultPath, wildcard);
    const long style = mode == FileDialogMode::kOpen ? wxFD_OPEN | wxFD_FILE_MUST_EXIST
                                                     : wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    wxFileDialog dialog(parent, start.title, start.folder, start.fileName, start.wildcard, style,
                        wxDefaultPosition, wxDefaultSize, name.empty() ? wxString(wxFileDialogNameStr) : name);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    RememberFileDialogFolder(parent, mode, dialog.GetDirectory());
    return dialog.GetPath();
}

} // namespace

FileDialogStart PrepareFileDialog(wxWindow* parent, FileDialogMode mode, const wxString& title,
                                  const wxString& defaultPath, const wxString& wildcard)
{
    FileDialogStart start;
    start.title = title;
    if (start.title.empty()) {
        start.title = mode == FileDialogMode::kOpen ? texts::application::MessageOpen.GetText()
                                                    : texts::application::MessageSave.GetText();
    }
    start.wildcard = wildcard;
    if (start.wildcard.empty()) {
        WildcardBuilder builder;
        builder.AddAllFiles();
        start.wildcard = builder.GetWildcard();
    }
    wxString folder;
    if (parent && ReadWindowString(parent, FolderKey(mode), folder)) {
        start.folder = folder;
        start.fileName = wxFileName(defaultPath).GetFullName();
    } else {
        start.fileName = defaultPath;
    }
    return start;
}

void RememberFileDialogFolder(wxWindow* parent, FileDialogMode mode, const wxString& folder)
{
    if (parent)
        WriteWindowString(parent, FolderKey(mode), folder);
}

wxString ShowOpenFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name)
{
    return ShowFileDialog(parent, FileDialogMode::kOpen, title, defaultPath, wildcard, name);
}

wxString ShowSaveFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                            const wxString& wildcard, const wxString& name)
{
    return ShowFileDialog(parent, FileDialogMode::kSave, title, defaultPath, wildcard, name);
}

wxString ShowSaveAsFileDialog(wxWindow* parent, const wxString& title, const wxString& defaultPath,
                              const wxString& wildcard, const wxString& name)
{
    const wxString saveAsTitle = title.empty() ? wxString(texts::application::MessageSaveAs.GetText()) : title;
    return ShowSaveFileDialog(parent, saveAsTitle, defaultPath, wildcard, name);
}

} // namespace zkx
