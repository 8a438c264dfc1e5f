/*
 * Checks the outcome of RefillList and also the steps it took. A list kept in memory writes each
 * change to a log, and each row compares both the final items and that log with what is expected.
 */
#include "zk/input/list_refill.h"

#include <gtest/gtest.h>

namespace {

// A list that records what was done to it: "+" insert, "-" delete, "=" rename.
class RecordingList : public zk::RefillableList {
public:
    explicit RecordingList(std::vector<std::wstring> items) : items(std::move(items)) {}
    int GetItemCount() const override { return static_cast<int>(items.size()); }
    std::wstring GetItemText(int p) const override { return items[static_cast<size_t>(p)]; }
    void InsertItem(int p, const std::wstring& text) override
    {
        items.insert(items.begin() + p, text);
        log += L"+" + text;
    }
    void DeleteItem(int p) override
    {
        // Logged before the erase, while the text is still there.
        log += L"-" + items[static_cast<size_t>(p)];
        items.erase(items.begin() + p);
    }
    void SetItemText(int p, const std::wstring& text) override
    {
        log += L"=" + text;
        items[static_cast<size_t>(p)] = text;
    }
    std::vector<std::wstring> items;
    std::wstring log;
};

TEST(ListRefill, KeepsItemsInPlaceAndTouchesOnlyWhatChanged)
{
    // For A, B, C refilled with "c", A and B are deleted and C, a match except for case, is
    // renamed: "-A-B=c".
    const struct {
        std::vector<std::wstring> before;
        std::vector<std::wstring> texts;
        const wchar_t* log;
    } cases[] = {
        {{}, {L"A", L"B", L"C"}, L"+A+B+C"},
        {{L"A", L"B", L"C"}, {L"A", L"B", L"C"}, L""},
        {{L"A", L"B", L"C"}, {L"B", L"C"}, L"-A"},
        {{L"A", L"B", L"C"}, {L"A", L"X", L"B", L"C"}, L"+X"},
        {{L"A", L"B", L"C"}, {L"c"}, L"-A-B=c"},
        {{L"A", L"B", L"C"}, {L"C", L"A"}, L"-A-B+A"},
        {{L"A", L"B"}, {}, L"-A-B"},
        {{L"a", L"a"}, {L"A", L"a"}, L"=A"},
    };
    for (const auto& c : cases) {
        RecordingList list(c.before);
        zk::RefillList(list, c.texts);
        EXPECT_EQ(list.items, c.texts);
        // The items alone would also match after a full rebuild; the log shows that unchanged
        // items were left untouched.
        EXPECT_EQ(list.log, c.log);
    }
}

} // namespace
