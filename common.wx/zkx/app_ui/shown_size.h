#pragma once

// The size of a window as the window system last set it.

#include <wx/gdicmn.h>

class wxWindow;

namespace zkx {

// A top-level window's own size follows the toolkit's layout, which runs a
// moment after the window manager resized it: a window closed in between
// would report the size it had before. This answers the size it was given.
wxSize ShownSize(const wxWindow& window);

} // namespace zkx
