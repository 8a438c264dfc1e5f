/*
 * Runs Save As for documents, choosing between the toolkit's dialog and one of its own. SaveAs
 * compares the document's present path with the folder and name from ProposeSaveAs. When they
 * differ, it shows a file dialog that starts at the proposal, with the filter from SaveAsFilter,
 * and then does the follow-up work itself.
 */
#include "zkx/docview/document.h"

#include "zk/restext/library_texts.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(Document, wxDocument);

Document::Document() : wxDocument(nullptr) {}

SaveProposal Document::ProposeSaveAs() const
{
    const wxDocManager* manager = GetDocumentManager();
    return ProposedSaveFolder(GetFilename(), IsProgramFile(), ProgramOwnFolders(),
                              manager != nullptr ? manager->GetLastDirectory() : wxString(), wxGetHomeDir());
}

// This template's files first, then those of every visible template that
// makes the same document and view.
wxString Document::SaveAsFilter() const
{
    const wxDocTemplate* own = GetDocumentTemplate();
    wxString filter = own->GetDescription() + " (" + own->GetFileFilter() + ")|" + own->GetFileFilter();
    if (own->GetViewClassInfo() == nullptr || own->GetDocClassInfo() == nullptr)
        return filter;
    for (const wxDocTemplate* other : GetDocumentManager()->GetTemplatesVector()) {
        // Equal class infos mean that the other template reads and writes the same kind of
        // document.
        if (other != own && other->IsVisible() && other->GetViewClassInfo() == own->GetViewClassInfo() &&
            other->GetDocClassInfo() == own->GetDocClassInfo())
            filter << '|' << other->GetDescription() << " (" << other->GetFileFilter() << ")|"
                   << other->GetFileFilter();
    }
    return filter;
}

bool Document::SaveAs()
{
    wxDocTemplate* docTemplate = GetDocumentTemplate();
    if (docTemplate == nullptr)
        return false;
    const SaveProposal start = ProposeSaveAs();
    // Where the document's own folder and name stand (a drive's document has
    // none yet), the toolkit's own Save As proposes them.
    const bool ownProposal = !GetFilename().empty() && start.folder == wxPathOnly(GetFilename()) &&
                             start.fileName == wxFileNameFromPath(GetFilename());
    // A document without a path goes to the toolkit unless it is a program file; one with a path
    // goes there only if the proposal equals that path.
    if (GetFilename().empty() ? !IsProgramFile() : ownProposal)
        return wxDocument::SaveAs();
    const wxString path = wxFileSelector(texts::application::MessageSaveAs.GetText(), start.folder, start.fileName,
                                         docTemplate->GetDefaultExtension(), SaveAsFilter(),
                                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT, GetDocumentWindow());
    // Cancelling the dialog or a failed save leaves title, file name and history as they were.
    if (path.empty() || !OnSaveDocument(path))
        return false;
    // Set before SetFilename, which notifies the views, so that they build their titles from the
    // new name.
    SetTitle(wxFileNameFromPath(path));
    SetFilename(path, true);
    GetDocumentManager()->SetLastDirectory(wxPathOnly(path));
    // The history reopens a file by finding its template, so a path that matches none of this
    // one's patterns stays out.
    if (docTemplate->FileMatchesTemplate(path))
        GetDocumentManager()->AddFileToHistory(path);
    return true;
}

} // namespace zkx
