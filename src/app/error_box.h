#pragma once

// The box the main window's commands show when one of them fails.

#include <wx/string.h>

class wxWindow;

void ShowErrorBox(wxWindow* parent, const wxString& message);
