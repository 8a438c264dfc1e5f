#include "zk/message/message_style.h"

#include "zk/restext/library_texts.h"

#include <gtest/gtest.h>

namespace zk {
namespace {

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
    const Row rows[] = {
        {0x20400, MessageIcon::kError, {5001}, true, 5001, 5101},
        {0x20003, MessageIcon::kError, {5100, 5101}, true, 5101, 5101},
        {0x10001, MessageIcon::kWarning, {5100}, true, 5100, 5101},
        {0x18, MessageIcon::kNone, {5103, 5104}, false, 0, 0},
        {0x2040018, MessageIcon::kQuestion, {5103, 5104}, false, 0, 0},
        {0x401, MessageIcon::kNone, {5100, 5001}, true, 5001, 5101},
        {0x30000, MessageIcon::kNone, {}, false, 0, 0},                // two icon bits: no icon
        {0x80004, MessageIcon::kInformation, {}, false, 0, 0},         // 0x4 makes no button
        {0x7FB, MessageIcon::kNone, {5100, 5101, 5103, 5104, 5113, 5114, 5115, 5116, 5117, 5001}, true, 5001, 5101},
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
    EXPECT_TRUE(StandardLayout(0x10000400).resizable);
}

TEST(MessageStyle, LabelsAreTheCurrentButtonTextsAndNoCanTakeTheFocus)
{
    zkx::texts::application::No.SetTranslation(L"&Nein");
    const MessageLayout layout = StandardLayout(0x2040018);
    zkx::texts::application::No.ClearTranslation();
    ASSERT_EQ(layout.buttons.size(), 2u);
    EXPECT_EQ(layout.buttons[0].label, L"&Yes");
    EXPECT_FALSE(layout.buttons[0].takesFocus);
    EXPECT_EQ(layout.buttons[1].label, L"&Nein");
    EXPECT_TRUE(layout.buttons[1].takesFocus);
    EXPECT_FALSE(StandardLayout(0x18).buttons[1].takesFocus);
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
    const Row rows[] = {
        {"second label empty", 0, {{{5100, L"Write"}, {5115, L""}, {}, {}}}, {5100}, false, 5100, 0},
        {"escape on button 2", 0x240000, {{{5100, L"Write"}, {5115, L"Discard"}, {}, {}}}, {5100, 5115}, true,
         5115, 5115},
        {"escape with the cancel bit", 0x200002, {{{5003, L"Save"}, {7, L"Keep"}, {5115, L"Abort"}, {}}},
         {5003, 7, 5115}, true, 7, 5101},
        {"a cancel id gives a close box", 0, {{{5101, L"Stop"}, {5100, L"Go"}, {}, {}}}, {5101, 5100}, true, 5101, 0},
        {"id 0 is no button", 0, {{{0, L"Ghost"}, {}, {}, {}}}, {}, false, 0, 0},
        {"two escape bits", 0x500000, {{{1, L"a"}, {2, L"b"}, {3, L"c"}, {}}}, {1, 2, 3}, true, 3, 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const MessageLayout layout = CallerButtonLayout(row.style, row.buttons);
        EXPECT_EQ(IdsOf(layout), row.shown);
        EXPECT_EQ(layout.hasCloseBox, row.closeBox);
        EXPECT_EQ(layout.escapeResult, row.escape);
        EXPECT_EQ(layout.cancelCommandResult, row.cancelCommand);
    }
    EXPECT_EQ(CallerButtonLayout(0x40000, {}).icon, MessageIcon::kQuestion);
}

TEST(MessageStyle, HelpPictureOnlyForTheSerialConnectionErrors)
{
    struct Row {
        std::wstring text;
        bool shown;
    };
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
    EXPECT_EQ(CopyTextOf(L"msg", &none), L"msg\n\n");
    const std::vector<std::wstring> three = {L"a", L"b", L"c"};
    EXPECT_EQ(CopyTextOf(L"msg", &three), L"msg\n\na\nb\nc\n");
}

} // namespace
} // namespace zk
