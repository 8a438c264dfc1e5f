/*
 * Runs ClassifyChoiceKey over a table of key presses, one row for each combination of key,
 * modifier and field state under test. The rows cover both ways a character can arrive, with a key
 * code or with the Unicode character alone.
 */
#include "zk/input/choice_key.h"

#include <gtest/gtest.h>

namespace {

using zk::ChoiceKeyAction;
namespace keys = zk::choice_keys;

// The classifier has no case for these codes. The rows pair them with character 0, so they fall
// through the switch and the printable test to kPass.
constexpr int kLeft = 314;
constexpr int kHome = 313;
constexpr int kPageDown = 367;
constexpr int kF1 = 340;
constexpr int kF5 = 344;

TEST(ChoiceKey, KeysMapToTheirActions)
{
    struct Case {
        const char* what;
        zk::ChoiceKeyInput input;
        ChoiceKeyAction action;
    };
    // The braces fill keyCode, unicode, control, shift, readOnly and popupOpen in that order, and
    // flags left out stay false. Delete and Escape carry the characters 127 and 27, which must not
    // count as printable.
    const Case cases[] = {
        {"Enter", {keys::kReturn, 13}, ChoiceKeyAction::kEnter},
        {"keypad Enter", {keys::kNumpadEnter, 0}, ChoiceKeyAction::kEnter},
        {"Enter read-only only moves on", {keys::kReturn, 13, false, false, true}, ChoiceKeyAction::kNavigateForward},
        {"Tab", {keys::kTab, 9}, ChoiceKeyAction::kNavigateForward},
        {"Shift+Tab", {keys::kTab, 9, false, true}, ChoiceKeyAction::kNavigateBackward},
        {"down", {keys::kDown, 0}, ChoiceKeyAction::kNavigateForward},
        {"up", {keys::kUp, 0}, ChoiceKeyAction::kNavigateBackward},
        {"F2", {keys::kF2, 0}, ChoiceKeyAction::kOpen},
        {"F4", {keys::kF4, 0}, ChoiceKeyAction::kOpenDroppedDown},
        {"F4 read-only", {keys::kF4, 0, false, false, true}, ChoiceKeyAction::kIgnore},
        {"letter", {'M', U'm'}, ChoiceKeyAction::kOpenWithStartKey},
        {"Greek letter", {0, U'ω'}, ChoiceKeyAction::kOpenWithStartKey},
        {"beyond the basic plane", {0, U'\U0001F600'}, ChoiceKeyAction::kOpenWithStartKey},
        {"letter read-only", {'M', U'm', false, false, true}, ChoiceKeyAction::kIgnore},
        {"letter with a popup open", {'M', U'm', false, false, false, true}, ChoiceKeyAction::kIgnore},
        {"Ctrl+C", {'C', 3, true}, ChoiceKeyAction::kCopy},
        {"Ctrl+C read-only", {'C', 3, true, false, true}, ChoiceKeyAction::kCopy},
        {"other Ctrl key", {'X', 24, true}, ChoiceKeyAction::kPass},
        {"cursor left", {kLeft, 0}, ChoiceKeyAction::kPass},
        {"Home", {kHome, 0}, ChoiceKeyAction::kPass},
        {"page down", {kPageDown, 0}, ChoiceKeyAction::kPass},
        {"F1", {kF1, 0}, ChoiceKeyAction::kPass},
        {"F5", {kF5, 0}, ChoiceKeyAction::kPass},
        {"Delete", {127, 127}, ChoiceKeyAction::kPass},
        {"Escape", {27, 27}, ChoiceKeyAction::kPass},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zk::ClassifyChoiceKey(c.input), c.action) << c.what;
}

} // namespace
