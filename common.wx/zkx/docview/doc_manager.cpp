#include "zkx/docview/doc_manager.h"

#include "zk/app/app_services.h"
#include "zk/app/version_text.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/docview/document.h"

#include <wx/config.h>
#include <wx/filehistory.h>

namespace zkx {

wxIMPLEMENT_DYNAMIC_CLASS(DocManager, wxDocManager);

wxBEGIN_EVENT_TABLE(DocManager, wxDocManager)
    EVT_UPDATE_UI(wxID_SAVE, DocManager::OnUpdateSave)
    EVT_UPDATE_UI(wxID_SAVEAS, DocManager::OnUpdateSaveAs)
wxEND_EVENT_TABLE()

namespace {

wxConfigBase* RecentFilesSettings()
{
    return SettingsAtGroup("/LastRun", "Files");
}

// The toolkit's own save writes every slot, the unused ones as empty
// "fileN=" lines; here a slot without a file has no line.
void SaveRecentFiles(const wxFileHistory& history, wxConfigBase& settings)
{
    for (int i = 0; i < history.GetMaxFiles(); ++i) {
        const wxString key = wxString::Format("file%d", i + 1);
        if (static_cast<size_t>(i) < history.GetCount())
            settings.Write(key, history.GetHistoryFile(static_cast<size_t>(i)));
        else if (settings.HasEntry(key))
            settings.DeleteEntry(key, false);
    }
}

} // namespace

DocManager::DocManager() : wxDocManager(0, true)
{
    if (wxConfigBase* settings = RecentFilesSettings())
        FileHistoryLoad(*settings);
}

DocManager::~DocManager()
{
    if (wxConfigBase* settings = RecentFilesSettings(); settings && GetFileHistory()) {
        SaveRecentFiles(*GetFileHistory(), *settings);
        settings->Flush();
    }
}

wxString DocManager::MakeFrameTitle(wxDocument* document)
{
    const wxString program = zk::CurrentAppServices().GetDisplayName() + " " + zk::FileVersionText();
    if (!document)
        return program;
    return document->GetUserReadableName() + " - " + program;
}

namespace {

// A current Document whose switch is off disables the item; in every other
// case the toolkit's own handler decides.
template <typename IsEnabled>
void DisableForDocument(wxDocManager& manager, wxUpdateUIEvent& event, IsEnabled isEnabled)
{
    auto* document = wxDynamicCast(manager.GetCurrentDocument(), Document);
    if (document && !isEnabled(*document))
        event.Enable(false);
    else
        event.Skip();
}

} // namespace

void DocManager::OnUpdateSave(wxUpdateUIEvent& event)
{
    DisableForDocument(*this, event, [](const Document& document) { return document.IsSaveEnabled(); });
}

void DocManager::OnUpdateSaveAs(wxUpdateUIEvent& event)
{
    DisableForDocument(*this, event, [](const Document& document) { return document.IsSaveAsEnabled(); });
}

} // namespace zkx
