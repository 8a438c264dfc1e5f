#include "journeys/support/popup_keys.h"

#include "journeys/support/window_input.h"
#include "support/wait_until.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <functional>
#include <string>

namespace zktest {

std::vector<TestDisplay::WindowId> OpenPopups()
{
    std::vector<TestDisplay::WindowId> popups;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return popups;
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
                attributes.width > 1 && attributes.height > 1)
                popups.push_back(children[i]);
        }
        XFree(children);
    }
    XCloseDisplay(display);
    return popups;
}

bool IsToolTip(TestDisplay::WindowId popup)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return false;
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom toolTip = XInternAtom(display, "_NET_WM_WINDOW_TYPE_TOOLTIP", False);
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display, popup, type, 0, 16, False, XA_ATOM, &actualType, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        const auto* types = reinterpret_cast<const Atom*>(data);
        found = std::find(types, types + count, toolTip) != types + count;
        XFree(data);
    }
    XCloseDisplay(display);
    return found;
}

namespace {

// Does what a person does and waits until a pop-up shows that was not open
// before, other than a tool tip.
bool ActForPopup(const std::function<bool()>& act, std::chrono::milliseconds timeout)
{
    const std::vector<TestDisplay::WindowId> before = OpenPopups();
    const auto isNew = [&](TestDisplay::WindowId popup) {
        return std::find(before.begin(), before.end(), popup) == before.end() && !IsToolTip(popup);
    };
    return act() && WaitUntil(
                        [&] {
                            const std::vector<TestDisplay::WindowId> now = OpenPopups();
                            return std::any_of(now.begin(), now.end(), isNew);
                        },
                        timeout);
}

} // namespace

bool PressKeysForPopup(const std::string& keys, std::chrono::milliseconds timeout)
{
    return ActForPopup([&] { return PressKeysInFocus(keys); }, timeout);
}

bool ClickForPopup(TestDisplay::WindowId window, int x, int y, std::chrono::milliseconds timeout)
{
    return ActForPopup([&] { return ClickAt(window, x, y); }, timeout);
}

bool ChooseMenuItem(TestDisplay::WindowId window, const std::vector<std::string>& keys)
{
    if (keys.empty())
        return false;
    // A window still laying itself out after a document opened lets the
    // first press go by; a person presses again.
    bool opened = false;
    for (int attempt = 0; !opened && attempt < 6; ++attempt)
        opened = FocusWindow(window) && PressKeysForPopup(keys.front(), std::chrono::seconds(5));
    if (!opened)
        return false;
    // A submenu opens as a pop-up of its own before its item is chosen.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        if (!PressKeysForPopup(keys[i]))
            return false;
    }
    // The open menu holds the keyboard: focusing a window again would close it.
    return keys.size() < 2 || PressKeysInFocus(keys.back());
}

} // namespace zktest
