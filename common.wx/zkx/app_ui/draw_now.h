#pragma once

// Drawing for a job that holds the GUI thread.

namespace zkx {

// Styles, lays out and paints every shown top-level window now, as the
// toolkit's next frame would, without running the event loop: no input,
// close request, timer or idle event is handled meanwhile. Only the windows'
// own upkeep of idle time runs, which asks the commands whether they are
// enabled. GUI thread only.
void DrawShownWindowsNow();

} // namespace zkx
