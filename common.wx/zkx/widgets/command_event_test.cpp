/*
 * Checks that a cloned command event keeps its content, and compares SplitCommandArguments with
 * wxStringTokenizer on 5000 random texts.
 */
#include "zkx/widgets/command_event.h"
#include "zk/command/command_string.h"

#include <gtest/gtest.h>
#include <wx/tokenzr.h>

#include <memory>
#include <random>

namespace {

TEST(CommandEvent, CloneKeepsTextIdAndType)
{
    const zkxCommandEvent event("Open(5)");
    EXPECT_EQ(event.GetEventType(), zkxEVT_COMMAND);
    EXPECT_EQ(event.GetId(), 0);
    EXPECT_TRUE(event.IsCommandEvent());

    std::unique_ptr<wxEvent> clone(event.Clone());
    // The cast fails if Clone yields a plain wxCommandEvent, as the inherited version would.
    auto* copy = dynamic_cast<zkxCommandEvent*>(clone.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetString(), "Open(5)");
    EXPECT_EQ(copy->GetId(), 0);
    EXPECT_EQ(copy->GetEventType(), zkxEVT_COMMAND);
}

// The argument splitter must give what the toolkit's tokenizer gives for a
// "," delimiter, on texts dense in commas, blanks and empty pieces.
TEST(CommandEvent, ArgumentSplitterMatchesTheToolkitTokenizer)
{
    // The fixed seed repeats the same texts from run to run, so a failure can be reproduced.
    std::mt19937 random(29);
    const wchar_t alphabet[] = L",, a(b)\"";
    std::uniform_int_distribution<int> length(0, 9);
    // The array holds 8 characters and a closing null, so size minus 2 is 7, the last real
    // character. The comma stands in it twice and makes up about a quarter of the picks.
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 2);
    for (int round = 0; round < 5000; ++round) {
        std::wstring text;
        for (int n = length(random); n > 0; --n)
            text += alphabet[pick(random)];
        std::vector<std::wstring> expected;
        wxStringTokenizer tokenizer(text, ",");
        while (tokenizer.HasMoreTokens())
            expected.push_back(tokenizer.GetNextToken().ToStdWstring());
        ASSERT_EQ(zk::SplitCommandArguments(text), expected) << testing::PrintToString(text);
    }
}

} // namespace
