#pragma once

class WindowMakers;

// Sets the keys of the diagnostic frames, panes and dialogs.
void AddDiagnosticsWindows(WindowMakers& makers);
