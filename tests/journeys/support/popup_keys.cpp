#include "journeys/support/popup_keys.h"

#include "journeys/support/window_input.h"
#include "support/wait_until.h"
#include "support/x11_properties.h"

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
    const bool found = PropertyHoldsAtom(display, popup, "_NET_WM_WINDOW_TYPE", "_NET_WM_WINDOW_TYPE_TOOLTIP");
    XCloseDisplay(display);
    return found;
}

namespace {

// Does what a person does and waits until pop-ups show that were not open
// before, other than tool tips: those pop-ups, none if none showed in time.
std::vector<TestDisplay::WindowId> ActForPopups(const std::function<bool()>& act, std::chrono::milliseconds timeout)
{
    const std::vector<TestDisplay::WindowId> before = OpenPopups();
    std::vector<TestDisplay::WindowId> shown;
    if (!act())
        return shown;
    WaitUntil(
        [&] {
            shown.clear();
            for (const TestDisplay::WindowId popup : OpenPopups()) {
                if (std::find(before.begin(), before.end(), popup) == before.end() && !IsToolTip(popup))
                    shown.push_back(popup);
            }
            return !shown.empty();
        },
        timeout);
    return shown;
}

bool AnyOpen(const std::vector<TestDisplay::WindowId>& popups)
{
    const std::vector<TestDisplay::WindowId> open = OpenPopups();
    return std::any_of(popups.begin(), popups.end(), [&](TestDisplay::WindowId popup) {
        return std::find(open.begin(), open.end(), popup) != open.end();
    });
}

// One try at the choice: the menus it opened, or none when its first menu
// did not open.
std::vector<TestDisplay::WindowId> TryMenuChoice(TestDisplay::WindowId window, const std::vector<std::string>& keys)
{
    // A window still laying itself out after a document opened lets the
    // first press go by; a person presses again.
    std::vector<TestDisplay::WindowId> menus;
    for (int attempt = 0; menus.empty() && attempt < 6; ++attempt) {
        if (FocusWindow(window))
            menus = ActForPopups([&] { return PressKeysInFocus(keys.front()); }, std::chrono::seconds(5));
    }
    if (menus.empty())
        return menus;
    // A submenu opens as a pop-up of its own before its item is chosen.
    for (size_t i = 1; i + 1 < keys.size(); ++i) {
        const std::vector<TestDisplay::WindowId> submenu =
            ActForPopups([&] { return PressKeysInFocus(keys[i]); }, std::chrono::seconds(30));
        if (submenu.empty())
            return menus;
        menus.insert(menus.end(), submenu.begin(), submenu.end());
    }
    // The open menu holds the keyboard: focusing a window again would close it.
    if (keys.size() >= 2)
        PressKeysInFocus(keys.back());
    return menus;
}

} // namespace

bool PressKeysForPopup(const std::string& keys, std::chrono::milliseconds timeout)
{
    return !ActForPopups([&] { return PressKeysInFocus(keys); }, timeout).empty();
}

bool ClickForPopup(TestDisplay::WindowId window, int x, int y, std::chrono::milliseconds timeout)
{
    return !ActForPopups([&] { return ClickAt(window, x, y); }, timeout).empty();
}

bool ChooseMenuItem(TestDisplay::WindowId window, const std::vector<std::string>& keys)
{
    if (keys.empty())
        return false;
    if (keys.size() < 2)
        return !TryMenuChoice(window, keys).empty();
    // The menus close once the item is chosen: keys pressed before then
    // would still go to them. An item greyed for a moment (a transfer still
    // ending) leaves its menu open: a person closes it and chooses again.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < limit) {
        const std::vector<TestDisplay::WindowId> menus = TryMenuChoice(window, keys);
        if (menus.empty())
            return false;
        if (WaitUntil([&] { return !AnyOpen(menus); }, std::chrono::seconds(15)))
            return true;
        for (size_t level = 0; level < menus.size() && AnyOpen(menus); ++level)
            PressKeysInFocus("Escape");
    }
    return false;
}

TestDisplay::WindowId ChooseMenuItemUntil(
    TestDisplay::WindowId window, const std::vector<std::string>& keys,
    const std::function<TestDisplay::WindowId(std::chrono::milliseconds wait)>& shows,
    std::chrono::milliseconds limit)
{
    TestDisplay::WindowId opened = 0;
    WaitUntil(
        [&] {
            ChooseMenuItem(window, keys);
            opened = shows(std::chrono::seconds(20));
            return opened != 0;
        },
        limit);
    return opened;
}

} // namespace zktest
