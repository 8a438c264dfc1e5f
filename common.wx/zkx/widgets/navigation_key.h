#pragma once

class wxKeyEvent;
class wxWindow;

namespace zkx {

// Tab (backward with Shift), Enter, keypad Enter and cursor down move the
// focus forward, cursor up backward: queues the navigation event for the
// window's parent and answers true; any other key answers false. Where the
// parent does not handle the event (GTK traverses natively and never does),
// the focus moves to the next window in the tab order.
bool HandleNavigationKey(wxWindow* window, const wxKeyEvent& event);

// The window after (or before) `from` in the tab order of its top-level
// window, wrapping round: shown, enabled windows that take the keyboard
// focus, a container counting through its children. Null when no other
// window takes the focus. Unlike the toolkit's own navigation it does not
// depend on where the focus is now, so it also works while the top-level
// window is not active, as after a popup had the keyboard.
wxWindow* FindNextFocus(wxWindow* from, bool forward);

// After an edit popup had the keyboard: the window's top-level window takes
// it back (a window manager may not hand it over) with the focus on the
// window after (or before) this one, or on this one when no other takes it.
// A window without a parent is left alone.
void FocusOnAfterPopup(wxWindow* window, bool forward);

} // namespace zkx
