/*
 * Sorts a key press into an action in a fixed order: the copy shortcut, then special key codes,
 * then printable characters. What none of them takes passes on. It keeps no state.
 */
#include "zk/input/choice_key.h"

namespace zk {

namespace {

bool Printable(char32_t c)
{
    return c >= 0x20 && c != 0x7F && !(c >= 0x80 && c < 0xA0) && c <= 0x10FFFF;
}

ChoiceKeyAction Opening(ChoiceKeyAction action, const ChoiceKeyInput& input)
{
    return input.readOnly || input.popupOpen ? ChoiceKeyAction::kIgnore : action;
}

} // namespace

ChoiceKeyAction ClassifyChoiceKey(const ChoiceKeyInput& input)
{
    using namespace choice_keys;
    // Tested before the read-only and popup rules, so copying works in both states.
    if (input.control && (input.unicode == 'C' || input.unicode == 'c' || input.unicode == 3 || input.keyCode == 'C'))
        return ChoiceKeyAction::kCopy;
    switch (input.keyCode) {
    case kReturn:
    case kNumpadEnter:
        return input.readOnly ? ChoiceKeyAction::kNavigateForward : ChoiceKeyAction::kEnter;
    case kTab:
        return input.shift ? ChoiceKeyAction::kNavigateBackward : ChoiceKeyAction::kNavigateForward;
    case kDown:
        return ChoiceKeyAction::kNavigateForward;
    case kUp:
        return ChoiceKeyAction::kNavigateBackward;
    case kF2:
        return Opening(ChoiceKeyAction::kOpen, input);
    case kF4:
        return Opening(ChoiceKeyAction::kOpenDroppedDown, input);
    default:
        break;
    }
    // A special key carries character 0, which Printable turns away, so it cannot open the popup.
    if (!input.control && Printable(input.unicode))
        return Opening(ChoiceKeyAction::kOpenWithStartKey, input);
    return ChoiceKeyAction::kPass;
}

} // namespace zk
