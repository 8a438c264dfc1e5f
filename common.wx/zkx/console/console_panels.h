#pragma once

class wxEvtHandler;

namespace zkx {

// The id of the command event that tells a console pane to reread the log lines.
inline constexpr int kConsoleLinesChangedId = 6001;

// Panes are not owned; each is told once per new log line, through a queued
// command-enter event that reaches it on the GUI thread whichever thread
// logged. Register and unregister on the GUI thread.
void RegisterConsolePanel(wxEvtHandler* panel);
void UnregisterConsolePanel(wxEvtHandler* panel);
void NotifyConsolePanels();

} // namespace zkx
