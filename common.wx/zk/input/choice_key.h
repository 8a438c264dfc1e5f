#pragma once

// What a key does in a choice field: copy, confirm, move the focus, open
// the popup (with the list dropped or a start key), or pass on. Printable
// characters come from the key's Unicode character, beyond Latin-1 too;
// special keys (cursor left and right, Home, page keys, F1...) pass on.

#include <cstdint>

namespace zk {

enum class ChoiceKeyAction {
    kPass,              // not the field's key: the event goes on
    kIgnore,            // consumed, nothing happens (read-only, popup already open)
    kCopy,              // the shown text to the clipboard; the event goes on
    kEnter,             // confirm the current value, then move the focus forward
    kNavigateForward,   // without confirming
    kNavigateBackward,
    kOpen,              // F2
    kOpenDroppedDown,   // F4
    kOpenWithStartKey,  // a printable character
};

struct ChoiceKeyInput {
    int keyCode = 0;         // the toolkit's key code (WXK_...)
    char32_t unicode = 0;    // the character, 0 for a special key
    bool control = false;
    bool shift = false;
    bool readOnly = false;
    bool popupOpen = false;
};

// The toolkit's key codes this needs, kept here so the rule stays
// toolkit-free.
namespace choice_keys {
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kUp = 315;
inline constexpr int kDown = 317;
inline constexpr int kF2 = 341;
inline constexpr int kF4 = 343;
inline constexpr int kNumpadEnter = 370;
} // namespace choice_keys

ChoiceKeyAction ClassifyChoiceKey(const ChoiceKeyInput& input);

} // namespace zk
