#pragma once

class wxKeyEvent;
class wxWindow;

namespace zkx {

// Tab (backward with Shift), Enter, keypad Enter and cursor down move the
// focus forward, cursor up backward: posts the navigation event to the
// window's parent and answers true; any other key answers false.
bool HandleNavigationKey(wxWindow* window, const wxKeyEvent& event);

} // namespace zkx
