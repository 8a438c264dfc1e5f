/*
 * Turns rows of the tool table into bitmaps and tool bar buttons. AddToToolBar gets its image
 * through GetToolBitmap, which loads the picture and logs why one failed.
 */
#include "feature_base/pictures/tool_bitmaps.h"

#include "feature_base/pictures/picture_files.h"
#include "zk/restext/error_texts.h"

namespace texts = zkx::texts::application;

wxBitmap GetToolBitmap(const panels::ToolTableEntry& entry, const std::filesystem::path& programFile)
{
    // An invalid row ends here, before a file is looked for or a fault logged.
    if (!entry.IsValid())
        return wxNullBitmap;
    const std::wstring file = entry.GetImageFileName(programFile);
    const PictureFile& picture = LoadPictureFile(file);
    if (picture.status_ == PictureStatus::kMissing)
        LogPictureFaultOnce(texts::E1101, entry.GetName(), entry.GetLabel(), file);
    else if (picture.status_ == PictureStatus::kInvalid)
        LogPictureFaultOnce(texts::E1102, entry.GetName(), entry.GetLabel(), file);
    return picture.bitmap_;
}

void AddToToolBar(const panels::ToolTableEntry& entry, wxToolBar* toolBar, wxItemKind kind,
                  const std::filesystem::path& programFile)
{
    if (!entry.IsValid())
        return;
    const wxBitmap bitmap = GetToolBitmap(entry, programFile);
    // GetToolBitmap has logged the cause by now, so the tool is left out without another message.
    if (!bitmap.IsOk())
        return;
    // The null bitmap stands for the disabled image, which leaves that look to the toolkit.
    // Realize is left to the caller.
    toolBar->AddTool(entry.GetCommandId(), wxString(entry.GetLabel()), bitmap, wxNullBitmap, kind,
                     wxString(entry.GetShortHelp()), wxString(entry.GetLongHelp()));
}
