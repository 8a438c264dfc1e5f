#pragma once

// The dialog documents call that needs a display: the manual-control warning.

#include "model/inverter_document_core.h"
#include "zk/message/message_style.h"

#include <wx/dialog.h>

#include <vector>

// The manual-control warning: Continue (kForward) only once the acknowledgement
// is ticked; Cancel, Escape and the close box answer kCancel, and so
// do quiet and batch runs, without showing anything.
int ShowControlWarningDialog(wxWindow* parent);
