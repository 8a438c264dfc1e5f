#pragma once

// Drives the custom controls the way a user would, without a window
// manager: a value field's popup is found among the field's children, and
// the keyboard focus is watched in a modal dialog, which gets it.

#include <wx/string.h>
#include <wx/tooltip.h>

#include <functional>
#include <string>
#include <vector>

class wxWindow;

namespace zkx {

class TextEditWithUnitPopupWindow;
class TextWithUnitCtrl;

namespace test {

// A window that counts each time its tool tip is given or taken: each such
// time the toolkit waits anew before it shows any tool tip of the program.
template <class Window>
class ToolTipCounting : public Window {
public:
    using Window::Window;
    int toolTipSettings = 0;

protected:
    void DoSetToolTipText(const wxString& tip) override
    {
        ++toolTipSettings;
        Window::DoSetToolTipText(tip);
    }
    void DoSetToolTip(wxToolTip* tip) override
    {
        // Giving a text to a window without a tool tip comes here as well.
        if (tip == nullptr)
            ++toolTipSettings;
        Window::DoSetToolTip(tip);
    }
};

// The field's popup that is open now, or nullptr.
TextEditWithUnitPopupWindow* OpenPopup(TextWithUnitCtrl* field);

// Without a window manager the keyboard goes to the window under the
// pointer: this puts the pointer in the display's bottom-right corner, out
// of the way of the windows a test opens.
void MovePointerAway();

// Sends the key to the popup's text field as a key press.
void PressInPopup(TextEditWithUnitPopupWindow* popup, int keyCode, int modifiers = 0);

// Opens the popup with the text, presses Enter there and runs the queued
// events; answers whether the popup closed, that is, accepted the text.
bool EnterInPopup(TextWithUnitCtrl* field, const wxString& text);

// Shows a modal dialog with a text field, the field made for it and another
// text field; gives the made field the focus before each edit and tells
// where the focus went after it: "before ", "after " or "? " each.
std::string FocusAfterEachEdit(const std::function<wxWindow*(wxWindow* parent)>& makeField,
                               const std::vector<std::function<void(wxWindow* field)>>& edits);

} // namespace test
} // namespace zkx
