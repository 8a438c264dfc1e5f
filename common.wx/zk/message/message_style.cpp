/*
 * Turns message style bits into a layout: icon, buttons, close box, and the results for Escape and
 * for a cancel command. StandardLayout takes its buttons from a fixed table, CallerButtonLayout
 * from four slots that the caller fills. QuietAnswer picks one result from a finished layout, and
 * two helpers work on the message text alone.
 */
#include "zk/message/message_style.h"

#include "zk/restext/library_texts.h"

namespace zk {
namespace {

namespace app = zkx::texts::application;
namespace style = message_style;

// Holds the label by reference, and its text is read when a layout is built, so the table does not
// need the texts to be constructed before it.
struct StandardButton {
    MessageStyle bit;
    int id;
    const zkx::ResText& label;
};

// Table order is the order on screen, whatever order the caller's bits have.
const StandardButton kStandardButtons[] = {
    {style::kOk, message_id::kOk, app::Ok},
    {style::kCancel, message_id::kCancel, app::Cancel},
    {style::kYes, message_id::kYes, app::Yes},
    {style::kNo, message_id::kNo, app::No},
    {style::kYesToAll, message_id::kYesToAll, app::YesToAll},
    {style::kNoToAll, message_id::kNoToAll, app::NoToAll},
    {style::kAbort, message_id::kAbort, app::Abort},
    {style::kRetry, message_id::kRetry, app::Retry},
    {style::kIgnore, message_id::kIgnore, app::Ignore},
    {style::kClose, message_id::kClose, app::Close},
};

// True when at least one of the given bits is set, not only when all are; the close box test
// relies on this.
bool Has(MessageStyle value, MessageStyle bits)
{
    return (value & bits) != 0;
}

} // namespace

MessageIcon IconOf(MessageStyle value)
{
    // The icon bits are compared as one value, so a combination that matches no case gives no
    // icon.
    switch (value & style::kIconMask) {
    case style::kIconWarning: return MessageIcon::kWarning;
    case style::kIconError: return MessageIcon::kError;
    case style::kIconQuestion: return MessageIcon::kQuestion;
    case style::kIconInformation: return MessageIcon::kInformation;
    default: return MessageIcon::kNone;
    }
}

MessageLayout StandardLayout(MessageStyle value)
{
    MessageLayout layout;
    layout.icon = IconOf(value);
    // A box with only Yes and No gets no close box, and its escape and cancel results keep their
    // defaults.
    layout.hasCloseBox = Has(value, style::kOk | style::kCancel | style::kClose);
    layout.resizable = Has(value, style::kResizable);
    for (const StandardButton& button : kStandardButtons) {
        if (!Has(value, button.bit))
            continue;
        const bool takesFocus = button.id == message_id::kNo && Has(value, style::kFocusNo);
        layout.buttons.push_back({button.id, button.label.GetText(), takesFocus});
    }
    // Close is the escape button; without it Escape presses Cancel, else OK.
    if (Has(value, style::kClose))
        layout.escapeResult = message_id::kClose;
    else if (Has(value, style::kCancel))
        layout.escapeResult = message_id::kCancel;
    else if (Has(value, style::kOk))
        layout.escapeResult = message_id::kOk;
    // A box with OK alone therefore has OK as its escape result but Cancel as its cancel command
    // result.
    if (layout.hasCloseBox)
        layout.cancelCommandResult = message_id::kCancel;
    return layout;
}

MessageLayout CallerButtonLayout(MessageStyle value, const std::array<CallerButton, 4>& buttons)
{
    MessageLayout layout;
    layout.icon = IconOf(value);
    bool anyCancelId = false;
    bool cancelShown = false;
    bool okShown = false;
    int firstEscapeId = message_id::kNone;
    int lastShownEscapeId = message_id::kNone;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CallerButton& button = buttons[i];
        // Slots count from 0 but escape buttons from 1.
        const bool isEscape = Has(value, style::EscapeButton(static_cast<int>(i) + 1));
        // Noted before the skip below, so a flagged button without a label can still supply the
        // cancel command result. In the same way an unlabelled Cancel still brings a close box.
        if (isEscape && firstEscapeId == message_id::kNone)
            firstEscapeId = button.id;
        anyCancelId = anyCancelId || button.id == message_id::kCancel;
        if (button.id == message_id::kNone || button.label.empty())
            continue;
        layout.buttons.push_back({button.id, button.label, false});
        if (isEscape)
            lastShownEscapeId = button.id;
        cancelShown = cancelShown || button.id == message_id::kCancel;
        okShown = okShown || button.id == message_id::kOk;
    }
    layout.hasCloseBox = Has(value, style::kEscapeMask) || anyCancelId;
    // With several escape bits the last flagged button is the escape button,
    // while a cancel command takes the first: callers set one bit at most.
    if (lastShownEscapeId != message_id::kNone)
        layout.escapeResult = lastShownEscapeId;
    else if (cancelShown)
        layout.escapeResult = message_id::kCancel;
    else if (okShown)
        layout.escapeResult = message_id::kOk;
    if (Has(value, style::kEscapeMask))
        layout.cancelCommandResult = Has(value, style::kCancel) ? message_id::kCancel : firstEscapeId;
    return layout;
}

bool ShowsHelpPicture(const std::wstring& message)
{
    // Tested first, so IP anywhere in the text rules out the picture even for E103.
    if (message.find(L"IP") != std::wstring::npos)
        return false;
    if (message.starts_with(L"E103"))
        return true;
    return message.starts_with(L"E109") && message.find(L"10:") != std::wstring::npos;
}

std::wstring CopyTextOf(const std::wstring& message, const std::vector<std::wstring>* details)
{
    std::wstring text = message;
    if (!details)
        return text;
    // Message M with details a and b gives M, an empty line, then a and b, each ended by a break.
    // An empty list still adds the two breaks, a null one adds nothing.
    text += L"\n\n";
    for (const std::wstring& line : *details)
        text += line + L"\n";
    return text;
}

// Without an escape result the first button answers, which for Yes and No from the standard table
// is Yes. A layout with no buttons answers Cancel.
int QuietAnswer(const MessageLayout& layout)
{
    if (layout.escapeResult != message_id::kNone)
        return layout.escapeResult;
    return layout.buttons.empty() ? message_id::kCancel : layout.buttons.front().id;
}

} // namespace zk
