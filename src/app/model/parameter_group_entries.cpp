/*
 * Keeps a list of task-bar entries in step with a filter-group table and turns a clicked entry
 * back into a command. The table is split into rows, the rows are compared by position with the
 * stored keys, and the sink is told what to change. The keys must stay in the same order as the
 * sink's entries, because a position serves both as entry index and as offset from the first id.
 */
#include "app/model/parameter_group_entries.h"

#include "app/model/task_table.h"
#include "model/inverter_document_core.h"
#include "zk/property/value_table.h"
#include "zkx/command/command_format.h"

namespace app {

std::vector<FilterGroupRow> SplitFilterGroupTable(std::wstring_view table)
{
    zk::ValueTable values;
    values.Parse(table);
    std::vector<FilterGroupRow> rows;
    rows.reserve(static_cast<std::size_t>(values.GetCount()));
    for (int i = 0; i < values.GetCount(); ++i)
        rows.push_back({values.GetIdAt(i), values.GetTextAt(i, L"")});
    return rows;
}

void ParameterGroupEntries::Fill(std::wstring_view table, ParameterEntrySink& sink)
{
    const std::vector<FilterGroupRow> rows = SplitFilterGroupTable(table);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FilterGroupRow& row = rows[i];
        const int index = static_cast<int>(i);
        // Returning here leaves no surplus entries behind: keys_ holds at most
        // kMaxParameterEntries keys, and the table has more rows than that.
        if (index >= task_bar_id::kMaxParameterEntries) {
            sink.ReportTooHigh(row.key_);
            return;
        }
        const std::wstring picture = zkx::DocumentIdLists::GetFilterGroupImage(row.key_);
        if (i < keys_.size()) {
            sink.SetEntryText(index, row.text_);
            if (keys_[i] != row.key_) {
                keys_[i] = row.key_;
                sink.SetEntryPicture(index, picture);
            }
        } else {
            keys_.push_back(row.key_);
            sink.AddEntry(task_bar_id::kFirstParameterEntry + index, row.text_, picture);
        }
    }
    // Later entries move down after a removal, so the same index is removed repeatedly: going from
    // four rows to two removes index 2 twice.
    while (keys_.size() > rows.size()) {
        sink.RemoveEntry(static_cast<int>(rows.size()));
        keys_.erase(keys_.begin() + static_cast<std::ptrdiff_t>(rows.size()));
    }
}

std::optional<std::wstring> ParameterGroupEntries::EntryCommand(int entryId) const
{
    const int index = entryId - task_bar_id::kFirstParameterEntry;
    if (index < 0 || index >= task_bar_id::kMaxParameterEntries || static_cast<std::size_t>(index) >= keys_.size())
        return std::nullopt;
    return zkx::FormatCommandInt(L"%s(%d)", L"parameterpanel", keys_[static_cast<std::size_t>(index)]).ToStdWstring();
}

} // namespace app
