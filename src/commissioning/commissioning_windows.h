#pragma once

class WindowMakers;

// Sets the keys of the commissioning and developer frames, panes and dialogs.
void AddCommissioningWindows(WindowMakers& makers);
