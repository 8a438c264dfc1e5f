#pragma once

#include <wx/gdicmn.h>

class wxWindow;

// Room for all of a bar's content: its sizer's minimum size, plus a
// vertical scroll bar when the bar is shorter than that; without a sizer its
// best size.
wxSize BarContentSize(const wxWindow* bar);

// A docked bar (side bar, task bar) asks the docking manager for room for
// all its content. The pane may shrink to 100 x 100 by
// hand afterwards. Nothing when no manager holds the bar or it has no sizer.
void UpdateBarPaneSize(wxWindow* bar);
