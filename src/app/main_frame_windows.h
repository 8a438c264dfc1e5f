#pragma once

// What the main window's commands do with the active document's windows
// (main_frame_window_commands.cpp). Nothing without a document.

#include "shell/window_makers.h"

#include <wx/string.h>

#include <cstdint>

class MainFrame;

// The view of that name comes to the front, restored when iconised; made
// with a new frame of the type when the document has none.
void OpenToolWindow(MainFrame& frame, const wxString& viewName, int32_t frameType);
void OpenParameterWindow(MainFrame& frame, const wxString& viewName, int32_t frameType);
// Closes the active document's windows but its main view, in order, until
// one refuses.
void CloseDocumentWindows(MainFrame& frame);
// Asks the active document's tool window of that view name to close,
// without forcing; false without such a window or when it stays.
bool CloseToolWindow(MainFrame& frame, const wxString& viewName);
// Every other main window first, then this one; with rebuildTemplates each
// document's templates are made again first (new texts).
void RecreateEveryMainFrame(MainFrame& frame, bool rebuildTemplates = false);
// A modal dialog of the active document over the window, named "frame".
WindowRequest DialogRequest(MainFrame& frame);
