#pragma once

// Drawing for a job that holds the GUI thread.

namespace zkx {

// Styles, lays out and paints every shown top-level window now, as the
// toolkit's next frame would, without running the event loop: no input,
// close request, timer or idle handler runs meanwhile. GUI thread only.
void DrawShownWindowsNow();

} // namespace zkx
