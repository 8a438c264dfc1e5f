/*
 * Exercises filling, refilling and clicking of the parameter entries with a sink that takes the
 * window's place. The sink keeps both the resulting entries and the order of calls, so a test can
 * check what would be shown and also that an unchanged picture is not set again. Small helpers
 * build the table texts from keys and names.
 */
#include "app/model/parameter_group_entries.h"

#include "app/model/task_table.h"

#include <gtest/gtest.h>

namespace app {
namespace {

// Keeps the entries the way the group would show them, and every call.
class RecordingSink : public ParameterEntrySink {
public:
    struct Entry {
        int id_;
        std::wstring text_;
        std::wstring picture_;
        bool operator==(const Entry&) const = default;
    };

    void AddEntry(int id, const std::wstring& text, const std::wstring& picture) override
    {
        entries_.push_back({id, text, picture});
        calls_.push_back(L"add " + std::to_wstring(id));
    }
    void SetEntryText(int index, const std::wstring& text) override
    {
        // at() throws for an index without an entry, so a wrong index from Fill fails the test
        // instead of writing outside the vector.
        entries_.at(static_cast<std::size_t>(index)).text_ = text;
        calls_.push_back(L"text " + std::to_wstring(index));
    }
    void SetEntryPicture(int index, const std::wstring& picture) override
    {
        entries_.at(static_cast<std::size_t>(index)).picture_ = picture;
        calls_.push_back(L"picture " + std::to_wstring(index));
    }
    void RemoveEntry(int index) override
    {
        entries_.erase(entries_.begin() + index);
        calls_.push_back(L"remove " + std::to_wstring(index));
    }
    // Kept apart from calls_, so a report does not show up in the call lists.
    void ReportTooHigh(std::int32_t key) override { tooHigh_.push_back(key); }

    std::vector<Entry> entries_;
    std::vector<std::wstring> calls_;
    std::vector<std::int32_t> tooHigh_;
};

// Joins the rows as "key:name" with the character 0x1F between them; an empty list gives an empty
// text.
std::wstring Table(const std::vector<std::pair<int, std::wstring>>& rows)
{
    std::wstring text;
    for (const auto& [key, name] : rows)
        text += (text.empty() ? L"" : L"\x1F") + std::to_wstring(key) + L":" + name;
    return text;
}

// Keys run from 1 to count, so the row at index i has key i + 1; the limit checks rely on this.
std::wstring Rows(int count)
{
    std::vector<std::pair<int, std::wstring>> rows;
    for (int key = 1; key <= count; ++key)
        rows.emplace_back(key, L"g" + std::to_wstring(key));
    return Table(rows);
}

TEST(ParameterGroupEntries, FirstFillAddsEntryPerRowWithItsPicture)
{
    ParameterGroupEntries entries;
    RecordingSink sink;
    // 0xFFFFFFD has seven digits and is 268435453, a positive key that fits std::int32_t.
    entries.Fill(Table({{-1, L"All"}, {3, L"03 : Motor"}, {0xFFFFFFD, L"Sets differ"}, {0xFFFFFFE, L"Compare"}}),
                 sink);
    const std::vector<RecordingSink::Entry> expected{
        {7061, L"All", L"parameter.png"},
        {7062, L"03 : Motor", L"group3.png"},
        {7063, L"Sets differ", L"groupdatasetdiff.png"},
        {7064, L"Compare", L"groupcomparediff.png"},
    };
    EXPECT_EQ(sink.entries_, expected);
    EXPECT_EQ(entries.GetKeys(), (std::vector<std::int32_t>{-1, 3, 0xFFFFFFD, 0xFFFFFFE}));
}

TEST(ParameterGroupEntries, RefillKeepsPictureOfUnchangedKeyAndRemovesSurplus)
{
    ParameterGroupEntries entries;
    RecordingSink sink;
    entries.Fill(Table({{-1, L"All"}, {3, L"Motor"}, {4, L"Ramps"}, {5, L"Limits"}}), sink);
    sink.calls_.clear();

    // Key -1 stays, so entry 0 gets its new text and keeps its picture. Key 3 becomes 7, so entry
    // 1 gets both. Entries 2 and 3 go, the latter having moved down to index 2 by then.
    entries.Fill(Table({{-1, L"Alle"}, {7, L"Brakes"}}), sink);
    const std::vector<std::wstring> calls{L"text 0", L"text 1", L"picture 1", L"remove 2", L"remove 2"};
    EXPECT_EQ(sink.calls_, calls);
    const std::vector<RecordingSink::Entry> expected{
        {7061, L"Alle", L"parameter.png"},
        {7062, L"Brakes", L"group7.png"},
    };
    EXPECT_EQ(sink.entries_, expected);

    sink.calls_.clear();
    entries.Fill(Table({{-1, L"Alle"}, {7, L"Brakes"}, {9, L"Bus"}}), sink);
    EXPECT_EQ(sink.calls_, (std::vector<std::wstring>{L"text 0", L"text 1", L"add 7063"}));

    sink.calls_.clear();
    entries.Fill(L"", sink);
    EXPECT_EQ(sink.calls_, (std::vector<std::wstring>{L"remove 0", L"remove 0", L"remove 0"}));
    EXPECT_TRUE(entries.GetKeys().empty());
}

TEST(ParameterGroupEntries, RowsBeyondLastIdAreReportedWithTheirKey)
{
    // The 102nd row is the first one refused and filling stops there, so 150 rows report key 102
    // alone and not the 48 keys after it.
    struct Case {
        int rows;
        std::size_t entries;
        std::vector<std::int32_t> tooHigh;
    } cases[] = {
        {101, 101, {}},
        {102, 101, {102}},
        {150, 101, {102}},
    };
    for (const Case& c : cases) {
        ParameterGroupEntries entries;
        RecordingSink sink;
        entries.Fill(Rows(c.rows), sink);
        ASSERT_EQ(sink.entries_.size(), c.entries) << c.rows;
        EXPECT_EQ(sink.entries_.front().id_, task_bar_id::kFirstParameterEntry);
        EXPECT_EQ(sink.entries_.back().id_, task_bar_id::kFirstParameterEntry + static_cast<int>(c.entries) - 1);
        EXPECT_EQ(sink.tooHigh_, c.tooHigh) << c.rows;
    }
    EXPECT_EQ(task_bar_id::kFirstParameterEntry + 100, task_bar_id::kLastParameterEntry);
}

TEST(ParameterGroupEntries, BadItemEndsTheRows)
{
    ParameterGroupEntries entries;
    RecordingSink sink;
    // The literals are split after \x1F because a hex escape takes in the hex digits that follow,
    // and "3" or "5" would become part of it. The third item has no key, which also drops the
    // well-formed item after it.
    entries.Fill(L"-1:All\x1F" L"3:Motor\x1Fnot a row\x1F" L"5:Limits", sink);
    EXPECT_EQ(entries.GetKeys(), (std::vector<std::int32_t>{-1, 3}));
}

TEST(ParameterGroupEntries, EntryCommandNeedsStoredKey)
{
    ParameterGroupEntries entries;
    RecordingSink sink;
    entries.Fill(Table({{-1, L"All"}, {33, L"Bus"}}), sink);
    using Answer = std::optional<std::wstring>;
    // Ids count from 7061: 7060 gives index -1, 7161 gives index 100, which is in range but has no
    // key here, and 7162 gives 101, past the range.
    const struct {
        int id;
        Answer command;
    } cases[] = {
        {7061, L"parameterpanel(-1)"},
        {7062, L"parameterpanel(33)"},
        {7063, std::nullopt},  // no third row
        {7060, std::nullopt},
        {7161, std::nullopt},
        {7162, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(entries.EntryCommand(c.id), c.command) << c.id;

    // With the list full, id 7161 gives index 100 and so key 101, while 7162 has no entry although
    // the table had 120 rows.
    ParameterGroupEntries full;
    full.Fill(Rows(120), sink);
    EXPECT_EQ(full.EntryCommand(7161), Answer(L"parameterpanel(101)"));
    EXPECT_EQ(full.EntryCommand(7162), std::nullopt);
}

} // namespace
} // namespace app
