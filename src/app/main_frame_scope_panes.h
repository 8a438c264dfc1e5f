#pragma once

// The main window's oscilloscope panes (main_frame_panes.cpp): each takes
// the place of the document's oscilloscope tool window, whose settings it
// goes on with, and docks its control panel into the task bar. Nothing
// without a document.

class MainFrame;

void CreateScopePane(MainFrame& frame);
void CreateInternalScopePane(MainFrame& frame);
// The current scope pane's control panel into the task bar, when both exist.
void AttachScopeControlPanel(MainFrame& frame);
