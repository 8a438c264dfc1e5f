#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// What the Parameter task group does with its entries; the window answers
// it, the rules stay here.
class ParameterEntrySink {
public:
    virtual ~ParameterEntrySink() = default;
    // The picture is a file name of the resources folder; the window falls
    // back to the default picture when it does not load.
    virtual void AddEntry(int id, const std::wstring& text, const std::wstring& picture) = 0;
    virtual void SetEntryText(int index, const std::wstring& text) = 0;
    virtual void SetEntryPicture(int index, const std::wstring& picture) = 0;
    virtual void RemoveEntry(int index) = 0;
    // A row beyond the last entry id: E1201 with the row's key.
    virtual void ReportTooHigh(std::int32_t key) = 0;
};

struct FilterGroupRow {
    std::int32_t key_ = 0;
    std::wstring text_;
};

// The rows of a filter-group table in its value-table text form; a bad
// item ends the rows.
std::vector<FilterGroupRow> SplitFilterGroupTable(std::wstring_view table);

// The Parameter group's entries, one per filter group, by entry index.
class ParameterGroupEntries {
public:
    // Brings the entries in line with the table: existing entries take the
    // row's text and, when their key changed, its picture; missing ones are
    // added, surplus ones removed. Rows past the last entry id stop the
    // filling with a report.
    void Fill(std::wstring_view table, ParameterEntrySink& sink);

    // "parameterpanel(<key>)" for a clicked entry that has a key.
    std::optional<std::wstring> EntryCommand(int entryId) const;

    const std::vector<std::int32_t>& GetKeys() const { return keys_; }

private:
    std::vector<std::int32_t> keys_;
};

} // namespace app
