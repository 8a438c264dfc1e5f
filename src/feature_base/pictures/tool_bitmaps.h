#pragma once

#include "panels/model/tools/tool_table.h"

#include <wx/bitmap.h>
#include <wx/toolbar.h>

#include <filesystem>

// The tool table's images on the toolkit's tool bars. Images are the
// program's own files beside it (tests name another program file to move
// the folder).

// The row's image, else the null bitmap. A missing file (E1101) or one the
// toolkit cannot read (E1102) is logged once per file for the whole run and
// shows no box: a tool bar is rebuilt often, and nobody needs to close a
// box for each rebuild.
wxBitmap GetToolBitmap(const panels::ToolTableEntry& entry, const std::filesystem::path& programFile);

// Adds the tool with its command id, texts and image; nothing for an
// unknown name or an image that cannot be had.
void AddToToolBar(const panels::ToolTableEntry& entry, wxToolBar* toolBar, wxItemKind kind,
                  const std::filesystem::path& programFile);
