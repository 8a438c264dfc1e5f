#include "app/x11_windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

std::vector<Window> FindMapped(Display* display, const std::function<bool(const std::string&)>& wanted)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) == 0)
        return {};
    std::vector<Window> found;
    for (unsigned i = 0; i < count; ++i) {
        if (IsMapped(display, children[i]) && wanted(TitleOf(display, children[i])))
            found.push_back(children[i]);
    }
    if (children != nullptr)
        XFree(children);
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
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &event);
    XFlush(display_);
}

} // namespace zktest
