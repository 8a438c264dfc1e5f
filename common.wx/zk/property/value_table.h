#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zk {

// Display texts of enumerated values, kept in ascending order of their ids.
// Its text form joins items "id:text" with U+001F; an item whose text is "-"
// removes its id when parsed.
class ValueTable {
public:
    static constexpr wchar_t kItemSeparator = L'\x1F';
    // "#" the id, "$" the text, "_" a blank only when the text is not empty.
    static constexpr std::wstring_view kDefaultPattern = L"#:_$";

    ValueTable() = default;
    explicit ValueTable(std::wstring_view textForm);
    // Every id from first to last, with empty texts.
    ValueTable(int32_t first, int32_t last);

    // Merges the items into the table; false (and ParseFailed) at the first
    // bad item, keeping the items before it.
    bool Parse(std::wstring_view textForm);
    bool ParseFailed() const { return parseFailed_; }
    static bool IsValidText(std::wstring_view textForm);
    std::wstring ToString() const;

    // True when the id was new; a present id gets the text and answers false.
    bool Set(int32_t id, std::wstring_view text);
    // True when the id was new; a present id keeps its text.
    bool Add(int32_t id, std::wstring_view text);
    void AddRange(int32_t first, int32_t last);
    bool Remove(int32_t id);
    // Removes the ids outside [lowest, highest]; none when highest < lowest.
    int RemoveOutside(int32_t lowest, int32_t highest);
    void Clear();

    bool Contains(int32_t id) const;
    bool ContainsText(std::wstring_view text) const;
    std::wstring GetText(int32_t id, std::wstring_view defaultText) const;
    std::wstring GetTextAt(int index, std::wstring_view defaultText) const;
    // 0 for an index past the end.
    int32_t GetIdAt(int index) const;
    // 0 for an absent id, the same as for the first entry.
    int IndexOf(int32_t id) const;
    int GetCount() const { return static_cast<int>(ids_.size()); }

    // An absent id is formatted with an empty text.
    std::wstring FormatEntry(int32_t id, std::wstring_view pattern) const;
    void AppendFormattedEntries(std::vector<std::wstring>& texts, std::wstring_view pattern) const;
    static std::wstring FormatItem(int32_t id, std::wstring_view text, std::wstring_view pattern);

private:
    // The position of the id, or of the first greater id, with found telling which.
    size_t Find(int32_t id, bool& found) const;

    std::vector<std::wstring> texts_;
    std::vector<int32_t> ids_;
    bool parseFailed_ = false;
};

} // namespace zk
