#pragma once

// A window's tool tip kept by windows that refresh it with every update.

#include <wx/string.h>

class wxWindow;

namespace zkx {

// Gives the window the tool tip, or none for an empty text, only when that
// differs from what it has: the toolkit takes every setting, even of the
// same text, as a reason to wait anew before it shows any tool tip of the
// program, so a window updated with every poll would keep all of them from
// ever showing.
void SetToolTipIfChanged(wxWindow& window, const wxString& tip);

} // namespace zkx
