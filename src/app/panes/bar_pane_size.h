#pragma once

class wxWindow;

// A docked bar (side bar, task bar) asks the docking manager for room for
// all its content: its sizer's minimum size, plus a vertical scroll bar
// when the bar is shorter than that. The pane may shrink to 100 x 100 by
// hand afterwards. Nothing when no manager holds the bar or it has no sizer.
void UpdateBarPaneSize(wxWindow* bar);
