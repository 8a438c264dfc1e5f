// A choice's entries come from device description properties: any table,
// list, limits and start key must give entries whose selection is a
// position or the current value, and a confirmed value that is offered.
#include "zk/input/choice_entries.h"
#include "zk/text_encoding/utf8.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 10)
        return 0;
    int32_t lo = 0, hi = 0;
    std::memcpy(&lo, data, 4);
    std::memcpy(&hi, data + 4, 4);
    const bool asList = data[8] & 1;
    const wchar_t key = static_cast<wchar_t>(data[9]);
    const std::wstring text = zk::Utf8ToWide(std::string_view(reinterpret_cast<const char*>(data + 10), size - 10));

    zk::PropertyMap properties;
    properties.SetString(asList ? L"choice_list" : L"value_table", text);
    properties.SetLong(L"limit_lo", lo);
    properties.SetLong(L"limit_hi", hi);
    properties.SetLong(L"value", lo ^ hi);
    properties.SetString(L"choice_start_key", std::wstring(1, key));
    const zk::ChoiceEntries entries = zk::MakeChoiceEntries(properties);

    const int count = static_cast<int>(entries.texts.size());
    if (entries.usesValueTable) {
        // The current value is always offered and selected.
        if (count == 0 || entries.table.GetCount() != count || entries.selection < 0 || entries.selection >= count
            || entries.ValueAt(entries.selection) != entries.currentValue)
            std::abort();
    } else if (entries.selection != entries.currentValue && (entries.selection < 0 || entries.selection >= count)) {
        std::abort();
    }
    if (entries.ValueAt(-1) != entries.currentValue)
        std::abort();
    return 0;
}
