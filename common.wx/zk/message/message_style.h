#pragma once

#include "zk/restext/res_text.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zk {

// The message box's own style bits (not the toolkit's message-box flags).
using MessageStyle = std::uint32_t;

namespace message_style {
inline constexpr MessageStyle kOk = 0x1;
inline constexpr MessageStyle kCancel = 0x2;
inline constexpr MessageStyle kYes = 0x8;
inline constexpr MessageStyle kNo = 0x10;
inline constexpr MessageStyle kYesToAll = 0x20;
inline constexpr MessageStyle kNoToAll = 0x40;
inline constexpr MessageStyle kAbort = 0x80;
inline constexpr MessageStyle kRetry = 0x100;
inline constexpr MessageStyle kIgnore = 0x200;
inline constexpr MessageStyle kClose = 0x400;
inline constexpr MessageStyle kIconMask = 0xF0000;
inline constexpr MessageStyle kIconWarning = 0x10000;
inline constexpr MessageStyle kIconError = 0x20000;
inline constexpr MessageStyle kIconQuestion = 0x40000;
inline constexpr MessageStyle kIconInformation = 0x80000;
inline constexpr MessageStyle kEscapeButton1 = 0x100000;
inline constexpr MessageStyle kEscapeMask = 0xF00000;
inline constexpr MessageStyle kFocusNo = 0x2000000;
inline constexpr MessageStyle kResizable = 0x10000000;
// The style of nearly every error box: error icon and Close.
inline constexpr MessageStyle kError = kIconError | kClose;
inline constexpr MessageStyle kOkCancel = kOk | kCancel;
inline constexpr MessageStyle kYesNo = kYes | kNo;
// Escape and the close box press caller button 1 to 4.
constexpr MessageStyle EscapeButton(int button)
{
    return kEscapeButton1 << (button - 1);
}
} // namespace message_style

// The toolkit's standard ids that the dialogs end with, which are also
// their answers; the window layer checks each against the toolkit's own.
// A parameter transfer ends with the code of its dialog: kOk done, kCancel
// cancelled or failed, kAbort aborted.
namespace message_id {
enum StandardId : int {
    kNone = 0,
    kClose = 5001,
    kSave = 5003,
    kCopy = 5032,
    kOk = 5100,
    kCancel = 5101,
    kYes = 5103,
    kNo = 5104,
    // The manual-control warning's Continue.
    kForward = 5106,
    kYesToAll = 5113,
    kNoToAll = 5114,
    kAbort = 5115,
    kRetry = 5116,
    kIgnore = 5117,
};
} // namespace message_id

enum class MessageIcon { kNone, kWarning, kError, kQuestion, kInformation };

struct MessageButton {
    int id = message_id::kNone;
    std::wstring label;
    bool takesFocus = false;
};

struct CallerButton {
    int id = message_id::kNone;
    std::wstring label;
};

// What a dialog shows and how it ends, decided from the style alone so the
// window that shows it only lays it out.
struct MessageLayout {
    MessageIcon icon = MessageIcon::kNone;
    std::vector<MessageButton> buttons; // left to right
    bool hasCloseBox = false;
    bool resizable = false;
    // The button that Escape and the close box press; kNone: they do nothing.
    int escapeResult = message_id::kNone;
    // How a cancel command (id 5101) that no button sent ends the dialog;
    // kNone: it is ignored.
    int cancelCommandResult = message_id::kNone;
};

MessageIcon IconOf(MessageStyle style);
MessageLayout StandardLayout(MessageStyle style);
// A caller button exists when it has an id and a label.
MessageLayout CallerButtonLayout(MessageStyle style, const std::array<CallerButton, 4>& buttons);

// What a dialog answers when nobody may be asked (a quiet run): what Escape
// would, else its first button, else Cancel.
int QuietAnswer(const MessageLayout& layout);

// The serial-port variants of the connection errors E103 and E109 get the help picture.
bool ShowsHelpPicture(const std::wstring& message);

// The clipboard text of a dialog: the message, and with a detail list two
// line ends and every detail line with a line end behind it.
std::wstring CopyTextOf(const std::wstring& message, const std::vector<std::wstring>* details);

} // namespace zk
