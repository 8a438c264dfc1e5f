#pragma once

class WindowMakers;

// Sets the keys of the commissioning dialogs.
void AddCommissioningWindows(WindowMakers& makers);
