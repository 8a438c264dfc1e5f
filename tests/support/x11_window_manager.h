#pragma once

// Whether a window manager runs on an open display. Only sources that use
// Xlib themselves include this: its macros (None, Bool, Status) clash with
// other headers.

#include <X11/Xlib.h>

namespace zktest {

// A manager that follows the desktop conventions names its check window on
// the root window.
inline bool HasWindowManager(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                          &type, &format, &items, &after, &data) == Success &&
                       items == 1;
    if (data != nullptr)
        XFree(data);
    return found;
}

} // namespace zktest
