/*
 * Fetches the clipboard through the X selection protocol: a tiny window that is never mapped asks
 * the CLIPBOARD owner for UTF-8, a SelectionNotify event brings the answer, and the text is read
 * from a property on that window. The connection is opened for one call and closed again whether
 * or not an answer came.
 */
#include "journeys/support/clipboard_text.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <thread>

namespace zktest {

namespace {

// The property the owner's answer lands in, read whole and then removed.
std::optional<std::string> TakeProperty(Display* display, Window window, Atom property)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // The length counts 32-bit units, so 1 << 20 reads up to 4 MiB. True deletes the property once
    // it has been read to its end.
    if (XGetWindowProperty(display, window, property, 0, 1 << 20, True, AnyPropertyType, &type, &format, &count,
                           &remaining, &data) != Success)
        return std::nullopt;
    std::optional<std::string> text;
    if (data && format == 8)
        text = std::string(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    return text;
}

} // namespace

std::optional<std::string> ClipboardText(std::chrono::milliseconds within)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return std::nullopt;
    const Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
    const Atom property = XInternAtom(display, "ZKTEST_CLIPBOARD", False);
    XConvertSelection(display, XInternAtom(display, "CLIPBOARD", False), XInternAtom(display, "UTF8_STRING", False),
                      property, window, CurrentTime);
    XFlush(display);
    std::optional<std::string> text;
    bool answered = false;
    const auto end = std::chrono::steady_clock::now() + within;
    while (!answered && std::chrono::steady_clock::now() < end) {
        XEvent event;
        // This check returns at once when no event is queued, which lets the loop keep its
        // deadline; a blocking wait could outlast it.
        if (!XCheckTypedWindowEvent(display, window, SelectionNotify, &event)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            continue;
        }
        answered = true;
        // A refused conversion also arrives as an event, with None as its property: that ends the
        // wait early and leaves the text empty.
        if (event.xselection.property != None)
            text = TakeProperty(display, window, property);
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    return text;
}

} // namespace zktest
