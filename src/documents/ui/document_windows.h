#pragma once

class WindowMakers;

// Sets the tool frames and the dialog that list differing parameter values.
void AddDocumentWindows(WindowMakers& makers);
