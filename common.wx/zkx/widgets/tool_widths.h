#pragma once

class wxToolBar;

namespace zkx {

// GTK gives the labelled tools of a tool bar one width, that of the widest
// label of up to 13 characters: a row of short labels ("Open", "Save",
// "Read") takes far more room than it needs and pushes the last tools behind
// the overflow arrow. Each tool takes the width of its own label instead.
// Call it once the tools are added.
void FitToolsToTheirLabels(wxToolBar& toolBar);

// The theme pads each labelled tool on both sides. Where the bar is wider
// than the room it has, the tools give up most of that padding, so the last
// ones (the AutoWrite box) stay on screen. Call it once the tools are added.
void NarrowToolPadding(wxToolBar& toolBar);
// Gives the tools their theme's padding back, once the bar has room again.
void RestoreToolPadding(wxToolBar& toolBar);

} // namespace zkx
