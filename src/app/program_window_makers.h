#pragma once

#include "documents/ui/window_makers.h"

// Sets the pane menus and the dialogs of the main window's commands.
void AddProgramWindows(WindowMakers& makers);

// Every window library's makers, the lowest layer first: what the program
// installs.
WindowMakers MakeProgramWindowMakers();
