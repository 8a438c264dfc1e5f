#pragma once

class WindowMakers;

// Sets the windows of the control panels and registers every control item
// type by its name. Calling it again registers nothing twice.
void AddPanelWindows(WindowMakers& makers);
