/*
 * Connects the scope commands for saving, exporting and commenting a recording to the owner's
 * top-level window, and carries them out on the open document. Each command handler asks for its
 * input in a dialog and passes the answer to a method that does the work without asking anything
 * further. The recording is not cached: it is looked up from the document and the scope kind
 * whenever it is needed. Export remembers its folder and filter through window settings, while the
 * scope file folder has its own store.
 */
#include "scope/scope_file_menu.h"

#include "shell/frame_dialogs.h"
#include "shell/inverter_document.h"
#include "scope/model/scope_texts.h"
#include "zk/app/app_services.h"
#include "zk/restext/brand_and_menu_texts.h"
#include "zkx/app_ui/wildcard_builder.h"
#include "zkx/app_ui/window_settings.h"
#include "zkx/app_ui/window_state.h"
#include "zkx/scope/scope_data.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/textdlg.h>

namespace {

namespace id = scope::command_id;

constexpr char kDataFolderKey[] = "PathDataFiles";
constexpr char kFilterKey[] = "LogFilter";

} // namespace

ScopeFileMenu::ScopeFileMenu(scope::ScopeKind kind, wxWindow* owner, InverterDocument* document)
    : kind_(kind), owner_(owner), document_(document)
{
    // Without an owner or a top-level window nothing is bound, and the object's methods can still
    // be called directly.
    wxWindow* topLevel = owner ? zkx::FindTopLevelParent(owner) : nullptr;
    if (!topLevel)
        return;
    boundTopLevel_ = topLevel;
    topLevel->Bind(wxEVT_MENU, &ScopeFileMenu::OnSaveScopeData, this, id::kSaveScopeData);
    topLevel->Bind(wxEVT_MENU, &ScopeFileMenu::OnExportData, this, id::kExportData);
    topLevel->Bind(wxEVT_MENU, &ScopeFileMenu::OnAddComment, this, id::kAddComment);
    // Save and export share one update handler, so they are enabled by the same test. Adding a
    // comment has no update handler here.
    topLevel->Bind(wxEVT_UPDATE_UI, &ScopeFileMenu::OnUpdateSaveOrExport, this, id::kSaveScopeData);
    topLevel->Bind(wxEVT_UPDATE_UI, &ScopeFileMenu::OnUpdateSaveOrExport, this, id::kExportData);
}

ScopeFileMenu::~ScopeFileMenu()
{
    wxWindow* topLevel = boundTopLevel_.get();
    if (!topLevel)
        return;
    // Unbind finds a handler by the same event type, method, object and id that Bind received. A
    // Bind added to the constructor needs its twin here, or the window would keep calling a
    // destroyed object.
    topLevel->Unbind(wxEVT_MENU, &ScopeFileMenu::OnSaveScopeData, this, id::kSaveScopeData);
    topLevel->Unbind(wxEVT_MENU, &ScopeFileMenu::OnExportData, this, id::kExportData);
    topLevel->Unbind(wxEVT_MENU, &ScopeFileMenu::OnAddComment, this, id::kAddComment);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ScopeFileMenu::OnUpdateSaveOrExport, this, id::kSaveScopeData);
    topLevel->Unbind(wxEVT_UPDATE_UI, &ScopeFileMenu::OnUpdateSaveOrExport, this, id::kExportData);
}

// Works from its arguments alone. A null menu makes it create one, which the caller receives as
// the result; otherwise the items go at the end of the given menu.
wxMenu* ScopeFileMenu::AppendItems(scope::ScopeKind kind, InverterDocument* document, wxMenu* menu)
{
    if (!menu)
        menu = new wxMenu;
    const bool hasPort = document && document->Core().Connection().HasDevicePort();
    for (const scope::ScopeMenuItem& item : scope::FileMenuItems(kind, hasPort))
        menu->Append(item.id, item.text->GetText(), item.help->GetText());
    return menu;
}

zkx::ScopeData* ScopeFileMenu::Recording() const
{
    return document_ ? scope::FindRecording(document_->Core(), kind_) : nullptr;
}

void ScopeFileMenu::OnUpdateSaveOrExport(wxUpdateUIEvent& event)
{
    if (!document_)
        return;
    // A document without a recording disables the item, whereas with no document the handler
    // returns above without setting any state.
    const zkx::ScopeData* data = Recording();
    event.Enable(data && scope::CanSaveOrExport(*data));
}

// Returns the path to write, or an empty string if the user declines to replace a file.
wxString CompletedSavePath(wxWindow* owner, const wxString& chosen, const wxString& extension, const wxString& title)
{
    const wxString completed = scope::WithExtension(chosen.ToStdWstring(), extension.ToStdWstring());
    // An unchanged name gets no question here. If completion turns "run" into "run.csv", the file
    // dialog was never given that final name, so an existing "run.csv" has to be confirmed
    // separately.
    if (completed == chosen || !wxFileExists(completed))
        return completed;
    const wxString question = scope::texts::ReplaceFile.Format1(completed.ToStdWstring());
    return CurrentFrameDialogs().ConfirmIrreversible(owner, question, title) ? completed : wxString();
}

void ScopeFileMenu::OnSaveScopeData(wxCommandEvent&)
{
    namespace brand = zkx::texts::brand;
    if (!document_)
        return;
    zkx::WildcardBuilder wildcard;
    const wxString extension = brand::ScopeFileExtension.GetText();
    wildcard.Add(brand::ScopeFiles.GetText(), extension, 0);
    FileChoice choice;
    choice.save = true;
    choice.title = scope::TextsOf(kind_).titleScopeData.GetText();
    choice.folder = scope::ReadScopeDataFolder();
    choice.wildcard = wildcard.GetWildcard();
    const wxString chosen = CurrentFrameDialogs().ChooseFile(owner_, choice);
    const wxString path = CompletedSavePath(owner_, chosen, extension, choice.title);
    if (path.empty())
        return;
    // The folder is stored before writing, so it is remembered even if the save fails.
    scope::WriteScopeDataFolder(wxFileName(path).GetPath().ToStdWstring());
    SaveScopeDataTo(path);
}

bool ScopeFileMenu::SaveScopeDataTo(const wxString& path)
{
    if (!document_)
        return false;
    zkx::InverterDocumentCore& core = document_->Core();
    // Every kind other than kDevice takes the internal scope file route.
    return kind_ == scope::ScopeKind::kDevice ? core.Files().WriteScopeFile(path.ToStdWstring())
                                              : core.Files().WriteInternalScopeFile(path.ToStdWstring());
}

void ScopeFileMenu::OnExportData(wxCommandEvent&)
{
    const zkx::ScopeData* data = Recording();
    if (!data || data->GetSampleCount() == 0)
        return;
    zkx::WildcardBuilder wildcard;
    wildcard.AddExcelTabCsv();
    wildcard.AddCsv();
    wildcard.AddTxt();
    FileChoice choice;
    choice.save = true;
    choice.title = scope::TextsOf(kind_).titleSaveData.GetText();
    choice.wildcard = wildcard.GetWildcard();
    zkx::ReadWindowString(owner_, kDataFolderKey, choice.folder);
    int filter = 0;
    zkx::ReadWindowInt(owner_, kFilterKey, filter);
    // The stored filter is normalised before the dialog uses it, and again afterwards, because it
    // then selects the extension and is saved for next time.
    filter = scope::ExportFilterOrFirst(filter);
    const wxString chosen = CurrentFrameDialogs().ChooseFileAndFilter(owner_, choice, filter);
    if (chosen.empty())
        return;
    filter = scope::ExportFilterOrFirst(filter);
    const wxString path = CompletedSavePath(owner_, chosen, scope::ExportExtension(filter), choice.title);
    if (path.empty())
        return;
    zkx::WriteWindowString(owner_, kDataFolderKey, wxFileName(path).GetPath());
    zkx::WriteWindowInt(owner_, kFilterKey, filter);
    ExportDataTo(path, filter);
}

bool ScopeFileMenu::ExportDataTo(const wxString& path, int filter)
{
    // Repeats the handler's checks, so a direct call with no recording or zero samples returns
    // false before any file is written.
    zkx::ScopeData* data = Recording();
    if (!data || data->GetSampleCount() == 0)
        return false;
    // The headings follow the channels in use now, whether or not a view
    // has drawn the recording since it was read.
    data->UpdateUsedChannels();
    const zkx::ScopeExportResult result =
        scope::ExportRecording(path.ToStdWstring(), *data, scope::ExportFilterOrFirst(filter), kind_);
    if (!result.Ok()) {
        // Failure is reported to the user here, which is why the menu handler can ignore the
        // result.
        zk::ReportError(owner_, scope::ExportErrorText(path.ToStdWstring(), result));
        return false;
    }
    return true;
}

void ScopeFileMenu::OnAddComment(wxCommandEvent&)
{
    const zkx::ScopeData* data = Recording();
    if (!data)
        return;
    const scope::ScopeTexts& texts = scope::TextsOf(kind_);
    wxTextEntryDialog dialog(owner_, texts.messageAddComment.GetText(), texts.titleAddComment.GetText(),
                             data->GetComment(), wxOK | wxCANCEL | wxCENTRE);
    if (CurrentFrameDialogs().RunModal(dialog) == wxID_OK)
        SetCommentText(dialog.GetValue());
}

void ScopeFileMenu::SetCommentText(const wxString& text)
{
    // Looks the recording up again instead of taking the handler's pointer, which was fetched
    // before the modal dialog ran. With no recording the text is dropped.
    if (zkx::ScopeData* data = Recording())
        data->SetComment(text.ToStdWstring());
}
