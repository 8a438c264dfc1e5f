#include "app/x11_windows.h"

#include "support/x11_window_manager.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <thread>

namespace zktest {
namespace {

std::string TitleOf(Display* display, Window window)
{
    char* name = nullptr;
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return {};
    std::string title(name);
    XFree(name);
    return title;
}

bool IsMapped(Display* display, Window window)
{
    XWindowAttributes attributes;
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

bool HasWmState(Display* display, Window window)
{
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, window, wmState, 0, 0, False, AnyPropertyType, &type, &format,
                                          &items, &after, &data) == Success &&
                       type != 0;
    if (data != nullptr)
        XFree(data);
    return found;
}

std::vector<Window> ChildrenOf(Display* display, Window window)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0)
        return {};
    std::vector<Window> list(children, children + count);
    if (children != nullptr)
        XFree(children);
    return list;
}

// The application's own window in a top-level window: under a window manager
// the top level is the manager's frame, and the window it holds is the one
// that carries WM_STATE; without one, the top level is the application's.
Window ClientIn(Display* display, Window topLevel)
{
    std::vector<Window> pending{topLevel};
    while (!pending.empty()) {
        const Window window = pending.back();
        pending.pop_back();
        if (HasWmState(display, window))
            return window;
        const std::vector<Window> children = ChildrenOf(display, window);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return topLevel;
}

std::vector<Window> FindMapped(Display* display, const std::function<bool(const std::string&)>& wanted)
{
    std::vector<Window> found;
    for (const Window topLevel : ChildrenOf(display, DefaultRootWindow(display))) {
        if (!IsMapped(display, topLevel))
            continue;
        const Window client = ClientIn(display, topLevel);
        if (IsMapped(display, client) && wanted(TitleOf(display, client)))
            found.push_back(client);
    }
    return found;
}

} // namespace

TestDisplay::TestDisplay()
    : display_(XOpenDisplay(nullptr))
{
}

TestDisplay::~TestDisplay()
{
    if (display_ != nullptr)
        XCloseDisplay(display_);
}

TestDisplay::WindowId TestDisplay::WaitForWindow(const std::string& title, std::chrono::milliseconds timeout)
{
    return WaitForWindowTitled([&](const std::string& candidate) { return candidate == title; }, timeout);
}

TestDisplay::WindowId TestDisplay::WaitForWindowTitled(const std::function<bool(const std::string&)>& wanted,
                                                       std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (const std::vector<Window> found = FindMapped(display_, wanted); !found.empty())
            return found.front();
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return 0;
}

std::vector<TestDisplay::WindowId> TestDisplay::WindowsTitled(const std::function<bool(const std::string&)>& wanted)
{
    const std::vector<Window> found = FindMapped(display_, wanted);
    return {found.begin(), found.end()};
}

void TestDisplay::RequestClose(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    const Window root = DefaultRootWindow(display_);
    if (zktest::HasWindowManager(display_)) {
        // The manager closes it as its frame's close button does; 2: a
        // person's request, not an application's.
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "_NET_CLOSE_WINDOW", False);
        event.xclient.data.l[0] = CurrentTime;
        event.xclient.data.l[1] = 2;
        XSendEvent(display_, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        event.xclient.window = window;
        event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
        event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(display_, window, False, NoEventMask, &event);
    }
    XFlush(display_);
}

bool TestDisplay::HasWindowManager()
{
    return zktest::HasWindowManager(display_);
}

void TestDisplay::RequestActivate(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    // 2: a person's request, which the manager's focus-stealing rules let
    // through.
    event.xclient.data.l[0] = 2;
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display_);
}

TestDisplay::WindowId TestDisplay::ActiveWindow()
{
    const Atom active = XInternAtom(display_, "_NET_ACTIVE_WINDOW", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window window = 0;
    if (XGetWindowProperty(display_, DefaultRootWindow(display_), active, 0, 1, False, XA_WINDOW, &type, &format,
                           &items, &after, &data) == Success &&
        data != nullptr && items == 1)
        window = *reinterpret_cast<const Window*>(data);
    if (data != nullptr)
        XFree(data);
    return window;
}

void TestDisplay::RequestMaximize(WindowId window)
{
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "_NET_WM_STATE", False);
    // 1: add the states; 2: a person's request.
    event.xclient.data.l[0] = 1;
    event.xclient.data.l[1] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;
    XSendEvent(display_, DefaultRootWindow(display_), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
    XFlush(display_);
}

bool TestDisplay::IsMaximized(WindowId window)
{
    const Atom state = XInternAtom(display_, "_NET_WM_STATE", False);
    const Atom vertical = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horizontal = XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool both = false;
    if (XGetWindowProperty(display_, window, state, 0, 32, False, XA_ATOM, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
        const Atom* states = reinterpret_cast<const Atom*>(data);
        both = std::find(states, states + items, vertical) != states + items &&
               std::find(states, states + items, horizontal) != states + items;
    }
    if (data != nullptr)
        XFree(data);
    return both;
}

} // namespace zktest
