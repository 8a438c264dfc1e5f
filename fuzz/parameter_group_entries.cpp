// Filter-group tables come from documents and description tables. Two of
// them, split at the first line break, fill the Parameter group one after
// the other: whatever they hold, every call lands on an existing entry, the
// entries match the stored keys and never pass the last entry id.
#include "app/model/parameter_group_entries.h"
#include "app/model/task_table.h"
#include "zk/text_encoding/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

class CheckingSink : public app::ParameterEntrySink {
public:
    void AddEntry(int id, const std::wstring&, const std::wstring& picture) override
    {
        if (id != app::task_bar_id::kFirstParameterEntry + count_ || id > app::task_bar_id::kLastParameterEntry ||
            picture.empty())
            std::abort();
        ++count_;
    }
    void SetEntryText(int index, const std::wstring&) override { CheckIndex(index); }
    void SetEntryPicture(int index, const std::wstring& picture) override
    {
        CheckIndex(index);
        if (picture.empty())
            std::abort();
    }
    void RemoveEntry(int index) override
    {
        CheckIndex(index);
        --count_;
    }
    void ReportTooHigh(std::int32_t) override
    {
        if (count_ != app::task_bar_id::kMaxParameterEntries)
            std::abort();
    }

    int count_ = 0;

private:
    void CheckIndex(int index) const
    {
        if (index < 0 || index >= count_)
            std::abort();
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring input = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data), size));
    const std::size_t split = std::min(input.find(L'\n'), input.size());
    app::ParameterGroupEntries entries;
    CheckingSink sink;
    for (const std::wstring& table : {input.substr(0, split), input.substr(std::min(split + 1, input.size()))}) {
        entries.Fill(table, sink);
        const std::size_t rows = app::SplitFilterGroupTable(table).size();
        const std::size_t keys = entries.GetKeys().size();
        if (keys != static_cast<std::size_t>(sink.count_) || keys != std::min<std::size_t>(rows, 101))
            std::abort();
        for (int id = app::task_bar_id::kFirstParameterEntry - 1; id <= app::task_bar_id::kLastParameterEntry + 1;
             ++id) {
            const int index = id - app::task_bar_id::kFirstParameterEntry;
            const bool hasKey = index >= 0 && static_cast<std::size_t>(index) < keys;
            if (entries.EntryCommand(id).has_value() != hasKey)
                std::abort();
        }
    }
    return 0;
}
