/*
 * Checks how style bits and caller buttons turn into a MessageLayout, and the text rules for the
 * help picture and the clipboard. The layouts are plain values, so no window is opened. The larger
 * tests are tables: a loop builds the result of each row and compares it field by field, so a new
 * combination needs just a new row. Button texts outlive a test, so one that translates a text has
 * to clear it again.
 */
#include "zk/message/message_style.h"

#include "zk/restext/library_texts.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

namespace id = zk::message_id;
namespace style = zk::message_style;

// Keeps the left-to-right order, so one vector comparison checks both which buttons exist and
// where they stand.
std::vector<int> IdsOf(const MessageLayout& layout)
{
    std::vector<int> ids;
    for (const MessageButton& button : layout.buttons)
        ids.push_back(button.id);
    return ids;
}

TEST(MessageStyle, StandardDialogsFromTheirStyle)
{
    struct Row {
        MessageStyle style;
        MessageIcon icon;
        std::vector<int> buttons;
        bool closeBox;
        int escape;
        int cancelCommand;
    };
    // The button bits add up to 0x7FB; 0x4 is left out because it makes no button.
    constexpr MessageStyle kEveryButton = style::kOkCancel | style::kYesNo | style::kYesToAll | style::kNoToAll |
                                          style::kAbort | style::kRetry | style::kIgnore | style::kClose;
    // Escape prefers Close to Cancel and Cancel to OK, so kClose | kOk answers kClose. Yes and No
    // alone give Escape no answer, and then the close box is absent and a stray cancel command is
    // ignored too.
    const Row rows[] = {
        {style::kError, MessageIcon::kError, {id::kClose}, true, id::kClose, id::kCancel},
        {style::kIconError | style::kOkCancel, MessageIcon::kError, {id::kOk, id::kCancel}, true, id::kCancel,
         id::kCancel},
        {style::kIconWarning | style::kOk, MessageIcon::kWarning, {id::kOk}, true, id::kOk, id::kCancel},
        {style::kYesNo, MessageIcon::kNone, {id::kYes, id::kNo}, false, 0, 0},
        {style::kFocusNo | style::kIconQuestion | style::kYesNo, MessageIcon::kQuestion, {id::kYes, id::kNo}, false,
         0, 0},
        {style::kClose | style::kOk, MessageIcon::kNone, {id::kOk, id::kClose}, true, id::kClose, id::kCancel},
        {style::kIconWarning | style::kIconError, MessageIcon::kNone, {}, false, 0, 0}, // two icon bits: no icon
        {style::kIconInformation | 0x4, MessageIcon::kInformation, {}, false, 0, 0},    // 0x4 makes no button
        {kEveryButton, MessageIcon::kNone,
         {id::kOk, id::kCancel, id::kYes, id::kNo, id::kYesToAll, id::kNoToAll, id::kAbort, id::kRetry, id::kIgnore,
          id::kClose},
         true, id::kClose, id::kCancel},
    };
    for (const auto& row : rows) {
        const MessageLayout layout = StandardLayout(row.style);
        SCOPED_TRACE(testing::Message() << std::hex << "style 0x" << row.style);
        EXPECT_EQ(layout.icon, row.icon);
        EXPECT_EQ(IdsOf(layout), row.buttons);
        EXPECT_EQ(layout.hasCloseBox, row.closeBox);
        EXPECT_EQ(layout.escapeResult, row.escape);
        EXPECT_EQ(layout.cancelCommandResult, row.cancelCommand);
        EXPECT_FALSE(layout.resizable);
    }
    EXPECT_TRUE(StandardLayout(style::kResizable | style::kClose).resizable);
}

TEST(MessageStyle, LabelsAreTheCurrentButtonTextsAndNoCanTakeTheFocus)
{
    zkx::texts::application::No.SetTranslation(L"&Nein");
    const MessageLayout layout = StandardLayout(style::kFocusNo | style::kIconQuestion | style::kYesNo);
    // Cleared before the first check, because a failing ASSERT_EQ leaves the test at once and
    // would pass the translation on to later tests. The layout holds its own label, so &Nein can
    // still be compared.
    zkx::texts::application::No.ClearTranslation();
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].label, L"&Yes");
    EXPECT_FALSE(layout.buttons[0].takesFocus);
    EXPECT_EQ(layout.buttons[1].label, L"&Nein");
    EXPECT_TRUE(layout.buttons[1].takesFocus);
    EXPECT_FALSE(StandardLayout(style::kYesNo).buttons[1].takesFocus);
}

TEST(MessageStyle, CallerButtonDialogs)
{
    struct Row {
        const char* name;
        MessageStyle style;
        std::array<CallerButton, 4> buttons;
        std::vector<int> shown;
        bool closeBox;
        int escape;
        int cancelCommand;
    };
    // EscapeButton(2) is 0x100000 << 1 = 0x200000 and makes Escape answer the second button's id.
    // With two escape bits, 0x500000, Escape answers the last marked button (3) but the cancel
    // command the first (1). The kCancel bit changes only the cancel command: it answers kCancel
    // while Escape still answers 7.
    const Row rows[] = {
        {"second label empty", 0, {{{id::kOk, L"Write"}, {id::kAbort, L""}, {}, {}}}, {id::kOk}, false, id::kOk, 0},
        {"escape on button 2", style::kIconQuestion | style::EscapeButton(2),
         {{{id::kOk, L"Write"}, {id::kAbort, L"Discard"}, {}, {}}}, {id::kOk, id::kAbort}, true, id::kAbort,
         id::kAbort},
        {"escape with the cancel bit", style::EscapeButton(2) | style::kCancel,
         {{{id::kSave, L"Save"}, {7, L"Keep"}, {id::kAbort, L"Abort"}, {}}}, {id::kSave, 7, id::kAbort}, true, 7,
         id::kCancel},
        {"a cancel id gives a close box", 0, {{{id::kCancel, L"Stop"}, {id::kOk, L"Go"}, {}, {}}},
         {id::kCancel, id::kOk}, true, id::kCancel, 0},
        {"id 0 is no button", 0, {{{0, L"Ghost"}, {}, {}, {}}}, {}, false, 0, 0},
        {"two escape bits", style::EscapeButton(1) | style::EscapeButton(3), {{{1, L"a"}, {2, L"b"}, {3, L"c"}, {}}},
         {1, 2, 3}, true, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MessageLayout layout = CallerButtonLayout(row.style, row.buttons);
        EXPECT_EQ(IdsOf(layout), row.shown);
        EXPECT_EQ(layout.hasCloseBox, row.closeBox);
        EXPECT_EQ(layout.escapeResult, row.escape);
        EXPECT_EQ(layout.cancelCommandResult, row.cancelCommand);
    }
    // The empty array stands for four buttons without id or label; the icon still comes from the
    // style.
    EXPECT_EQ(CallerButtonLayout(style::kIconQuestion, {}).icon, MessageIcon::kQuestion);
}

TEST(MessageStyle, HelpPictureOnlyForTheSerialConnectionErrors)
{
    struct Row {
        std::wstring text;
        bool shown;
    };
    // The code must stand at the very start in capitals; E1030 passes because only the beginning
    // counts. A text naming an IP address gets no picture, and E109 also needs the colon behind
    // its result number.
    const Row rows[] = {
        {L"E103 No answer from the drive at COM3!", true},
        {L"E103 No answer from the drive at IP address 10.0.0.2!", false},
        {L"E109 Result 10: no text at COM3", true},
        {L"E109 Result 10 at COM3", false},
        {L"E109 Result 10: at IP 10.0.0.2", false},
        {L" E103 leading blank", false},
        {L"e103 lower case", false},
        {L"E1030 begins with E103", true},
    };
    for (const auto& row : rows)
        EXPECT_EQ(ShowsHelpPicture(row.text), row.shown) << row.text.c_str();
}

TEST(MessageStyle, CopyTextHoldsTheMessageAndTheDetailLines)
{
    EXPECT_EQ(CopyTextOf(L"E10105 missing", nullptr), L"E10105 missing");
    const std::vector<std::wstring> none;
    // An empty list differs from no list: the two line ends still follow the message.
    EXPECT_EQ(CopyTextOf(L"msg", &none), L"msg\n\n");
    const std::vector<std::wstring> three = {L"a", L"b", L"c"};
    EXPECT_EQ(CopyTextOf(L"msg", &three), L"msg\n\na\nb\nc\n");
}

} // namespace
} // namespace zk
