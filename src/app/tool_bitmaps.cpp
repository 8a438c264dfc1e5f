/*
 * Loads the image of a tool table entry and puts the entry on a tool bar if that image can be
 * used. An invalid entry is passed over silently, while a missing or unreadable file is logged and
 * gives a null bitmap. Reported files are remembered for the whole run, so filling a tool bar
 * again does not repeat the message.
 */
#include "app/tool_bitmaps.h"

#include "zk/app/app_services.h"
#include "zk/restext/error_texts.h"

#include <wx/filename.h>
#include <wx/log.h>

#include <set>
#include <string>

namespace {

namespace texts = zkx::texts::application;

// Image files whose fault has been logged in this run; GUI thread only.
std::set<std::wstring>& ReportedImageFiles()
{
    static std::set<std::wstring> reported;
    return reported;
}

void ReportOnce(const zkx::ResText& error, const app::ToolTableEntry& entry, const std::wstring& file)
{
    // The insertion succeeds only for a new file name, so two entries sharing one faulty image
    // give a single message, naming the first entry.
    if (ReportedImageFiles().insert(file).second)
        zk::CurrentAppServices().LogError(error.Format3(entry.GetName(), entry.GetLabel(), file));
}

} // namespace

wxBitmap GetToolBitmap(const app::ToolTableEntry& entry, const std::filesystem::path& programFile)
{
    if (!entry.IsValid())
        return wxNullBitmap;
    const std::wstring file = entry.GetImageFileName(programFile);
    if (!wxFileName::FileExists(file)) {
        ReportOnce(texts::E1101, entry, file);
        return wxNullBitmap;
    }
    wxBitmap bitmap;
    // The toolkit's own complaint would open a second box later.
    const wxLogNull quiet;
    if (!bitmap.LoadFile(file, wxBITMAP_TYPE_ANY) || !bitmap.IsOk()) {
        ReportOnce(texts::E1102, entry, file);
        return wxNullBitmap;
    }
    return bitmap;
}

void AddToToolBar(const app::ToolTableEntry& entry, wxToolBar* toolBar, wxItemKind kind,
                  const std::filesystem::path& programFile)
{
    if (!entry.IsValid())
        return;
    const wxBitmap bitmap = GetToolBitmap(entry, programFile);
    // The fault is already logged by now; the entry just gets no tool.
    if (!bitmap.IsOk())
        return;
    toolBar->AddTool(entry.GetCommandId(), wxString(entry.GetLabel()), bitmap, wxNullBitmap, kind,
                     wxString(entry.GetShortHelp()), wxString(entry.GetLongHelp()));
}
