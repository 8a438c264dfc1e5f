#pragma once

#include <wx/window.h>

// The manual-control warning: Continue (kForward) only once the acknowledgement
// is ticked; Cancel, Escape and the close box answer kCancel, and so
// do quiet and batch runs, without showing anything.
int ShowControlWarningDialog(wxWindow* parent);
