#pragma once

// What the file commands of both oscilloscopes decide without a window:
// their menu items, the recording they work on and when they may, the data
// export's filters with their separators and extensions, the export itself
// with its error report, and the remembered scope-data folder.

#include "zkx/scope/scope_data_export.h"

#include <string>
#include <vector>

namespace zkx {
class InverterDocumentCore;
class ResText;
class ScopeData;
} // namespace zkx

namespace scope {

struct ScopeTexts;

enum class ScopeKind { kDevice, kInternal };

// Command ids shared by the frames, the main window's menu bar and the
// context menus.
namespace command_id {
inline constexpr int kSaveScopeData = 6021;
inline constexpr int kExportImage = 6022;
inline constexpr int kExportData = 6023;
inline constexpr int kAddComment = 6024;
} // namespace command_id

const ScopeTexts& TextsOf(ScopeKind kind);

struct ScopeMenuItem {
    int id = 0;
    const zkx::ResText* text = nullptr;
    const zkx::ResText* help = nullptr;
};

// The file commands in menu order; saving needs a drive to have recorded,
// so a document without a device port has no save item.
std::vector<ScopeMenuItem> FileMenuItems(ScopeKind kind, bool hasDevicePort);

// The document's recording of that oscilloscope, none when it holds none.
// The commands make none: an empty one would go into every later save.
zkx::ScopeData* FindRecording(const zkx::InverterDocumentCore& document, ScopeKind kind);

// Save and export wait until a recording has ended with its samples held.
bool CanSaveOrExport(const zkx::ScopeData& data);

// The export's filters in dialog order: Excel CSV with tabs, CSV, text.
inline constexpr int kExportFilterCount = 3;
// A stored index the dialog cannot offer counts as the first filter.
int ExportFilterOrFirst(int stored);
// TAB for the first filter, "," for the others.
std::wstring ExportSeparator(int filter);
// "csv", "csv", "txt".
std::wstring ExportExtension(int filter);

// The path with "." and the extension appended when its file name has no
// extension: the desktop's file dialog adds none, and without it the file
// would not open again through its document template.
std::wstring WithExtension(const std::wstring& path, const std::wstring& extension);

// The text export: start time (local "%x %X") and comment, the timestamp
// heading with the channels' headings, then the exact rows. The old file
// stays as it was when this fails.
zkx::ScopeExportResult ExportRecording(const std::wstring& path, const zkx::ScopeData& data, int filter,
                                       ScopeKind kind);
// E10202 or E10205 for the path, with the system's line when there is one.
std::wstring ExportErrorText(const std::wstring& path, const zkx::ScopeExportResult& result);

// The folder of the last scope-data save, kept at "/Paths/PathScopeData" of
// the global settings store (made on demand) whatever path the store is at,
// which stays where it was.
std::wstring ReadScopeDataFolder();
bool WriteScopeDataFolder(const std::wstring& folder);

} // namespace scope
