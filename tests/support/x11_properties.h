#pragma once

// A window's properties as Xlib gives them, and what the window manager says
// through them. Only sources that use Xlib themselves include this: its
// macros (None, Bool, Status) clash with other headers.

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

namespace zktest {

// The items of a property of 32-bit items (atoms, windows, numbers), at most
// 64; empty when the window has none of that name and type.
inline std::vector<unsigned long> PropertyItems(Display* display, Window window, const char* name,
                                                Atom type = AnyPropertyType)
{
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actualType,
                           &format, &count, &after, &data) == Success &&
        data != nullptr && format == 32) {
        const auto* values = reinterpret_cast<const unsigned long*>(data);
        items.assign(values, values + count);
    }
    if (data != nullptr)
        XFree(data);
    return items;
}

// Whether the property holds the atom of that name.
inline bool PropertyHoldsAtom(Display* display, Window window, const char* property, const char* atom)
{
    const std::vector<unsigned long> atoms = PropertyItems(display, window, property, XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), XInternAtom(display, atom, False)) != atoms.end();
}

// A manager that follows the desktop conventions names its check window on
// the root window.
inline bool HasWindowManager(Display* display)
{
    return PropertyItems(display, DefaultRootWindow(display), "_NET_SUPPORTING_WM_CHECK").size() == 1;
}

} // namespace zktest
