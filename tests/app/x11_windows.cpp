/*
 * Finds other programs' windows by walking the X window tree from the root, and steers them with
 * client messages. Lookups go through FindMapped, which steps from each top-level window to the
 * application's window inside it and tests that window's title. Requests go through SendMessage
 * and return once the message is sent, without waiting for an effect, so a caller has to poll for
 * the result. All of them share the one connection that TestDisplay opens and closes.
 */
#include "app/x11_windows.h"

#include "support/x11_properties.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <initializer_list>
#include <thread>

namespace zktest {
namespace {

std::string TitleOf(Display* display, Window window)
{
    char* name = nullptr;
    // A window without a name yields an empty title, which is still put to the caller's test. Xlib
    // allocates the name, so it is copied and then freed.
    if (XFetchName(display, window, &name) == 0 || name == nullptr)
        return {};
    std::string title(name);
    XFree(name);
    return title;
}

bool IsMapped(Display* display, Window window)
{
    XWindowAttributes attributes;
    // IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
    // frame does not count.
    return XGetWindowAttributes(display, window, &attributes) != 0 && attributes.map_state == IsViewable;
}

// A window manager sets WM_STATE on the windows it manages.
bool HasWmState(Display* display, Window window)
{
    return !PropertyItems(display, window, "WM_STATE").empty();
}

// XQueryTree lists children from the bottom of the stacking order to the top, so where several
// windows match, FindMapped puts the lowest top-level window first.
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
        // Pushed in reverse so that the first child is popped first: children A, B go in as B, A.
        // The search is depth-first and stops at the first window with WM_STATE.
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
        // The client is checked again because a mapped frame can hold a client that is not mapped
        // itself.
        if (IsMapped(display, client) && wanted(TitleOf(display, client)))
            found.push_back(client);
    }
    return found;
}

// A client message about the window, of 32-bit items, to the window itself
// or, with the root as receiver, to the window manager.
void SendMessage(Display* display, Window receiver, Window window, const char* message,
                 std::initializer_list<long> items)
{
    // Zeroed so that items the caller leaves out are sent as 0. The event has room for five longs,
    // so a message may carry at most five items.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.format = 32;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, message, False);
    std::copy(items.begin(), items.end(), event.xclient.data.l);
    // With an empty mask the event goes to the client that created the receiver. A message to the
    // root needs the substructure masks, since the window manager selects for those events there.
    const long mask = receiver == window ? NoEventMask : SubstructureRedirectMask | SubstructureNotifyMask;
    XSendEvent(display, receiver, False, mask, &event);
    // XSendEvent only queues the request; without the flush it could stay in the buffer while the
    // caller waits for its effect.
    XFlush(display);
}

} // namespace

// The connection is null when no display can be opened. The other methods pass it on to Xlib
// unchecked, so callers test IsOpen() first.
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
    // Looks first and then sleeps, so a window already there is returned without delay. A time-out
    // of 0 returns 0 without looking at all.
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
    // The manager closes it as its frame's close button does; 2: a person's
    // request, not an application's.
    if (zktest::HasWindowManager(display_))
        SendMessage(display_, DefaultRootWindow(display_), window, "_NET_CLOSE_WINDOW", {CurrentTime, 2});
    else
        SendMessage(display_, window, window, "WM_PROTOCOLS",
                    {static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False)), CurrentTime});
}

bool TestDisplay::HasWindowManager()
{
    return zktest::HasWindowManager(display_);
}

void TestDisplay::RequestActivate(WindowId window)
{
    // 2: a person's request, which the manager's focus-stealing rules let
    // through.
    SendMessage(display_, DefaultRootWindow(display_), window, "_NET_ACTIVE_WINDOW", {2, CurrentTime});
}

TestDisplay::WindowId TestDisplay::ActiveWindow()
{
    const std::vector<unsigned long> active =
        PropertyItems(display_, DefaultRootWindow(display_), "_NET_ACTIVE_WINDOW", XA_WINDOW);
    // A property that does not hold exactly one window counts as no active window.
    return active.size() == 1 ? active.front() : 0;
}

void TestDisplay::RequestMaximize(WindowId window)
{
    // 1: add the states; 2: a person's request.
    SendMessage(display_, DefaultRootWindow(display_), window, "_NET_WM_STATE",
                {1, static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_VERT", False)),
                 static_cast<long>(XInternAtom(display_, "_NET_WM_STATE_MAXIMIZED_HORZ", False)), 2});
}

bool TestDisplay::IsMaximized(WindowId window)
{
    // Both states must be set; a window maximised in one direction only does not count.
    return PropertyHoldsAtom(display_, window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_VERT") &&
           PropertyHoldsAtom(display_, window, "_NET_WM_STATE", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

} // namespace zktest
