/*
 * Supplies what the scope windows' file commands need: menu items, the recording to work on, the
 * text export and the remembered folder. A ScopeKind picks the texts and the recording, and a
 * filter index picks the separator and extension. For an export, the stored index goes through
 * ExportFilterOrFirst, the path through WithExtension and both into ExportRecording, whose result
 * ExportErrorText turns into a message on failure. The folder lives in the global settings store,
 * the only state used here.
 */
#include "scope/model/scope_file_commands.h"

#include "model/inverter_document_core.h"
#include "scope/model/scope_texts.h"
#include "zk/platform/system_error.h"
#include "zk/restext/failure_causes.h"
#include "zk/restext/library_texts.h"
#include "zkx/scope/scope_data.h"

#include <wx/config.h>

#include <cstdio>

namespace scope {

namespace {

// The leading slash makes the key absolute, so the store's current path plays no part.
constexpr char kScopeDataFolderKey[] = "/Paths/PathScopeData";

// Removes the spaces and line breaks at the end of a system message, so that it fits inside a
// sentence.
std::wstring WithoutTrailingSpace(std::wstring text)
{
    while (!text.empty() && (text.back() == L' ' || text.back() == L'\n' || text.back() == L'\r'))
        text.pop_back();
    return text;
}

} // namespace

const ScopeTexts& TextsOf(ScopeKind kind)
{
    return kind == ScopeKind::kDevice ? texts::device : texts::internal;
}

std::vector<ScopeMenuItem> FileMenuItems(ScopeKind kind, bool hasDevicePort)
{
    namespace app_texts = zkx::texts::application;
    const ScopeTexts& t = TextsOf(kind);
    // The items hold pointers to the texts, not copies, so the texts must outlive the list.
    std::vector<ScopeMenuItem> items;
    if (hasDevicePort)
        items.push_back({command_id::kSaveScopeData, &app_texts::FileSaveOscilloscopeData,
                         &app_texts::HelpFileSaveOscilloscopeData});
    items.push_back({command_id::kExportImage, &t.exportImage, &t.helpExportImage});
    items.push_back({command_id::kExportData, &t.exportData, &t.helpExportData});
    items.push_back({command_id::kAddComment, &t.addComment, &t.helpAddComment});
    return items;
}

zkx::ScopeData* FindRecording(const zkx::InverterDocumentCore& document, ScopeKind kind)
{
    return kind == ScopeKind::kDevice ? document.Scopes().FindDeviceScope() : document.Scopes().FindInternalScope();
}

bool CanSaveOrExport(const zkx::ScopeData& data)
{
    return data.GetState() == zkx::ScopeData::eScopePaused;
}

int ExportFilterOrFirst(int stored)
{
    return stored >= 0 && stored < kExportFilterCount ? stored : 0;
}

// Takes the index as it comes: 0 gives a tab, and anything else a comma, even an index out of
// range.
std::wstring ExportSeparator(int filter)
{
    return filter == 0 ? L"\t" : L",";
}

std::wstring ExportExtension(int filter)
{
    return filter == 2 ? L"txt" : L"csv";
}

std::wstring WithExtension(const std::wstring& path, const std::wstring& extension)
{
    // Without a slash the search returns npos, and npos + 1 wraps to 0, the start of the name.
    const std::size_t nameStart = path.find_last_of(L'/') + 1;
    const std::size_t point = path.find_last_of(L'.');
    // A leading point marks a hidden file, not an extension.
    const bool hasExtension = point != std::wstring::npos && point > nameStart && point + 1 < path.size();
    // A path that ends in a slash has no file name to extend and is returned unchanged.
    if (hasExtension || nameStart == path.size())
        return path;
    // "data." already has its point, so only the extension follows.
    if (path.back() == L'.')
        return path + extension;
    return path + L"." + extension;
}

zkx::ScopeExportResult ExportRecording(const std::wstring& path, const zkx::ScopeData& data, int filter,
                                       ScopeKind kind)
{
    const wxDateTime start = data.GetStartTime();
    // An invalid start time cannot be formatted, so the export then gets an empty text.
    const std::wstring startText = start.IsValid() ? start.Format(L"%x %X").ToStdWstring() : std::wstring();
    return zkx::WriteScopeDataExport(path, data, ExportSeparator(filter), startText, data.GetComment(),
                                     TextsOf(kind).timestamp.GetText());
}

std::wstring ExportErrorText(const std::wstring& path, const zkx::ScopeExportResult& result)
{
    namespace app_texts = zkx::texts::application;
    // Every code other than kCannotCreate is reported as a write error, so call this only for a
    // failed export.
    const zkx::ResText& message =
        result.code == zkx::ScopeExportCode::kCannotCreate ? app_texts::ErrorFileCreate : app_texts::ErrorFileWrite;
    std::wstring text = zkx::WithSaveFailureCause(message.Format1(path), path, result.systemError);
    if (result.systemError != 0) {
        // Eight hex digits, the H and the terminator take 10 of the 16 places; error 5 reads
        // "00000005H".
        wchar_t number[16];
        std::swprintf(number, 16, L"%08XH", static_cast<unsigned>(result.systemError));
        const std::wstring system = WithoutTrailingSpace(zk::SystemErrorText(result.systemError));
        text += L"\n" + app_texts::ErrorSystem.Format2(number, system);
    }
    return text;
}

std::wstring ReadScopeDataFolder()
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    wxString folder;
    // With no store or no such key the folder stays empty.
    if (settings)
        settings->Read(kScopeDataFolderKey, &folder);
    return folder.ToStdWstring();
}

bool WriteScopeDataFolder(const std::wstring& folder)
{
    wxConfigBase* settings = wxConfigBase::Get(true);
    return settings && settings->Write(kScopeDataFolderKey, wxString(folder));
}

} // namespace scope
